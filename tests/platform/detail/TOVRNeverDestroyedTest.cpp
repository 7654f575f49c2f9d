// The never-destroyed object: made with the arguments given, or by a function for classes whose
// constructors are their own, and its destructor never runs, not even when the holder goes.
#include "TOVRNeverDestroyed.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

struct Counted {
    static int made;
    static int destroyed;
    Counted(std::string n, int v) : name(std::move(n)), value(v) { ++made; }
    ~Counted() { ++destroyed; }
    std::string name;
    int value;
};
int Counted::made = 0;
int Counted::destroyed = 0;

class OwnConstructor {
public:
    static OwnConstructor& Instance() {
        static TOVRNeverDestroyed<OwnConstructor> instance(TOVRMadeBy(),
                                                           [] { return OwnConstructor(7); });
        return *instance;
    }
    OwnConstructor(OwnConstructor const&) = delete;
    OwnConstructor& operator=(OwnConstructor const&) = delete;

    int value() const { return _value; }

private:
    explicit OwnConstructor(int value) : _value(value) {}
    int _value;
};

} // namespace

static_assert(std::is_trivially_destructible<TOVRNeverDestroyed<std::string>>::value,
              "no exit-time destruction is registered");

TEST(NeverDestroyed, MakesTheObjectOnceAndNeverDestroysIt) {
    Counted::made = Counted::destroyed = 0;
    {
        TOVRNeverDestroyed<Counted> held(std::string(40, 'n'), 3);
        EXPECT_EQ(held->name, std::string(40, 'n'));
        EXPECT_EQ((*held).value, 3);
        held->value = 4;
        EXPECT_EQ(held.get()->value, 4);
        // The text goes back by hand: unlike a static holder, one that goes out of scope leaves
        // what its object holds unreachable, which the leak checker would report.
        held->name.clear();
        held->name.shrink_to_fit();
    }
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(Counted::destroyed, 0);
}

TEST(NeverDestroyed, MakesAClassWithItsOwnConstructorThroughItsFunction) {
    OwnConstructor& first = OwnConstructor::Instance();
    EXPECT_EQ(first.value(), 7);
    EXPECT_EQ(&OwnConstructor::Instance(), &first);
}

TEST(NeverDestroyed, ConstHolderGivesAConstObject) {
    static TOVRNeverDestroyed<std::string> const text("fixed");
    static_assert(std::is_same<decltype(*text), std::string const&>::value, "const access");
    EXPECT_EQ(*text, "fixed");
    EXPECT_EQ(text->size(), 5u);
}
