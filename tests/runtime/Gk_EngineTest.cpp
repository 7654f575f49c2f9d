// The engine registry: engines enter it when made and leave it when destroyed, in order; the
// process engine is there from load.
#include "Gk_Engine.h"
#include "Gk_System.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

std::vector<Gk_Engine*> Registered() {
    TOVRDynamicArray<Gk_Engine*>& engines = Gk_Engine::_engines();
    return std::vector<Gk_Engine*>(engines.begin(), engines.end());
}

class NamedEngine : public Gk_Engine {
public:
    explicit NamedEngine(char const* name, long value = 0) : Gk_Engine(Gk_Marker(name, value)) {}
};

} // namespace

TEST(Gk_Engine, RegistryHoldsTheProcessEngineFromLoad) {
    EXPECT_EQ(Registered(), std::vector<Gk_Engine*>{&Gk_System::Instance});
    EXPECT_EQ(&Gk_Engine::fetchStack(), &Gk_Engine::_engines());
    EXPECT_STREQ(Gk_System::Instance.name(), "Varnex");
    EXPECT_EQ(Gk_System::Instance.value(), 0);
}

TEST(Gk_Engine, EnginesEnterAndLeaveInOrder) {
    auto* first = new NamedEngine("first", 7);
    auto* second = new NamedEngine("second");
    auto* third = new NamedEngine("third");
    EXPECT_EQ(Registered(), (std::vector<Gk_Engine*>{&Gk_System::Instance, first, second, third}));
    EXPECT_STREQ(first->name(), "first");
    EXPECT_EQ(first->value(), 7);
    delete second;
    EXPECT_EQ(Registered(), (std::vector<Gk_Engine*>{&Gk_System::Instance, first, third}));
    delete first;
    delete third;
    EXPECT_EQ(Registered(), std::vector<Gk_Engine*>{&Gk_System::Instance});
}

TEST(Gk_Engine, SameNameTwiceIsTwoEntries) {
    {
        NamedEngine a("twin");
        NamedEngine b("twin");
        EXPECT_EQ(Registered(), (std::vector<Gk_Engine*>{&Gk_System::Instance, &a, &b}));
    }
    EXPECT_EQ(Registered(), std::vector<Gk_Engine*>{&Gk_System::Instance});
    static_assert(!std::is_copy_constructible<Gk_Engine>::value, "copies would be unregistered");
    static_assert(!std::is_copy_assignable<Gk_Engine>::value, "copies would be unregistered");
}

TEST(Gk_Engine, OrderIsTheByteOrderOfTheNames) {
    NamedEngine lower("abc");
    NamedEngine upper("ABD");
    NamedEngine longer("abcd");
    EXPECT_TRUE(upper < lower);
    EXPECT_FALSE(lower < upper);
    EXPECT_TRUE(lower < longer);
    EXPECT_FALSE(lower < lower);
}

TEST(Gk_Engine, DefaultOperationsDoNothing) {
    NamedEngine engine("plain");
    engine.setAmbient(true);
    engine.startEngine();
    engine.stopEngine();
    EXPECT_EQ(engine.shortName(), nullptr);
    EXPECT_EQ(engine.exportExtn(), nullptr);
    TOVRDynamicArray<Gk_Engine::SlctDes> const selector = engine.fileSelector();
    EXPECT_EQ(selector.size(), 0);
    EXPECT_EQ(selector.capacity(), 4);
}

TEST(Gk_Engine, ProgramArgumentsAreKeptNotCopied) {
    char first[] = "prog";
    char second[] = "--x";
    char* arguments[] = {first, second, nullptr};
    Gk_Engine::setProgArgs(2, arguments);
    EXPECT_EQ(Gk_Engine::argc, 2);
    EXPECT_EQ(Gk_Engine::argv, arguments);
    Gk_Engine::setProgArgs(0, nullptr);
    EXPECT_EQ(Gk_Engine::argv, nullptr);
}

TEST(Gk_System, StartCountFollowsStartsAndStops) {
    Gk_System& system = Gk_System::Instance;
    int const count = system.startCount();
    system.startEngine();
    system.startEngine();
    system.stopEngine();
    EXPECT_EQ(system.startCount(), count + 1);
    system.stopEngine();
    system.stopEngine();
    EXPECT_EQ(system.startCount(), count - 1);
    system.startEngine();
    // Through the engine's interface as well.
    Gk_Engine& engine = system;
    engine.startEngine();
    EXPECT_EQ(system.startCount(), count + 1);
    engine.stopEngine();
    EXPECT_EQ(system.shortName(), nullptr);
}

TEST(Gk_System, DumpWritesNothing) {
    TOVRStringOutputStream stream;
    {
        TOVRStreamFormatter formatter(&stream);
        Gk_System::Instance.dumpMemStat(formatter);
    }
    EXPECT_STREQ(stream.contents(), "");
}
