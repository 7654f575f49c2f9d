/*
 * Exercises intrusive reference counting and single-owner pointers with objects that count their
 * own live instances. Handles and holders share a count stored in the object itself, so the tests
 * compare that count with the number alive: a leak leaves too many, a double release too few. The
 * riskiest path is assignment, where the source may live inside the object about to be released.
 * The later tests cover type names held by an object, and deleters, which must travel with the
 * pointer they belong to.
 */
#include "TOVRReferenceHandle.h"
#include "TOVRAtomicCounter.h"
#include "TOVRObject.h"
#include "TOVRParamName.h"
#include "TOVRSmartPointer.h"
#include "TOVRUseCounted.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace {

// Counts how many of its kind are alive, so a leak or a double delete shows.
class Node : public TOVRReferenceCount {
public:
    Node() { ++alive; }
    // Written out because the destructor lowers the counter for copies too; a defaulted copy
    // constructor would not raise it. Only the base is initialised from the other node, so the
    // copy starts with an empty child.
    Node(Node const& other) : TOVRReferenceCount(other) { ++alive; }
    // Assignment creates no object, so it leaves the live counter alone.
    Node& operator=(Node const&) = default;
    ~Node() override { --alive; }
    static int alive;
    // Lets one node own another, which the own-child test uses to build a chain.
    TOVRTypedHandle<Node> child;
};
int Node::alive = 0;

TOVR_DECLARE_HANDLE(Node);

class Handle : public testing::Test {
protected:
    void SetUp() override { Node::alive = 0; }
    // Runs after the locals of the test body are destroyed, so every handle of the test has
    // already released its node.
    void TearDown() override { EXPECT_EQ(Node::alive, 0); }
};

TEST_F(Handle, EmptyHandle) {
    NodeHandle h(nullptr);
    EXPECT_FALSE(h.IsValid());
    // An empty handle has no count to read and must not claim to be the last holder.
    EXPECT_FALSE(h.IsLastCall());
    EXPECT_EQ(h.GetInstance(), nullptr);
    // Called by name, so the null pointer is returned without being dereferenced.
    EXPECT_EQ(h.operator->(), nullptr);
}

TEST_F(Handle, TwoHandlesOnOneObjectShareTheCount) {
    Node* n = new Node;
    // Kept on the heap so this handle can be released before the end of the scope, while the
    // second one still holds the node.
    auto first = std::make_unique<NodeHandle>(n);
    NodeHandle second(n);
    EXPECT_EQ(n->GetReferenceCount(), 2);
    first.reset();
    EXPECT_EQ(Node::alive, 1);
    // The count went from 2 to 1: the node stays alive, and the remaining handle is its last
    // holder.
    EXPECT_TRUE(second.IsLastCall());
    EXPECT_TRUE(second == n);
    EXPECT_TRUE(second != nullptr);
}

// Callers test handles against every spelling of a null pointer, and against plain pointers of
// either constness.
TEST_F(Handle, ComparesWithNullPointerConstantsAndPointers) {
    NodeHandle empty;
    Node* n = new Node;
    NodeHandle held(n);
    Node const* constN = n;

    // Compiling is part of the test: 0 and NULL are null pointer constants that may convert to
    // several parameter types, so an ambiguous set of overloads would stop the build here.
    EXPECT_TRUE(empty == NULL);
    EXPECT_TRUE(empty == 0);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty != NULL);
    EXPECT_FALSE(empty != 0);
    EXPECT_TRUE(NULL == empty);
    EXPECT_TRUE(0 == empty);

    EXPECT_FALSE(held == NULL);
    EXPECT_TRUE(held != NULL);
    EXPECT_TRUE(held != 0);
    EXPECT_TRUE(held != nullptr);
    EXPECT_TRUE(held == n);
    EXPECT_TRUE(held == constN);
    EXPECT_FALSE(held != constN);
    EXPECT_FALSE(empty == n);

    // Built from the raw pointer rather than from held. Two handles are equal when they refer to
    // the same object, however each was made.
    NodeHandle same(n);
    EXPECT_TRUE(held == same);
    EXPECT_FALSE(held != same);
    EXPECT_TRUE(held != empty);
}

TEST_F(Handle, AssignmentBetweenHoldersOfOneObjectChangesNoCount) {
    Node* n = new Node;
    NodeHandle a(n);
    NodeHandle b(n);
    a = b;
    NodeHandle& self = a;
    a = self;
    EXPECT_EQ(n->GetReferenceCount(), 2);
}

TEST_F(Handle, AssigningEmptyToLastHolderDeletesObject) {
    NodeHandle a(new Node);
    NodeHandle empty;
    // Taking an empty value still releases the old one. The count drops from 1 to 0 and the node
    // is deleted.
    a = empty;
    EXPECT_EQ(Node::alive, 0);
    EXPECT_FALSE(a.IsValid());
    empty = NodeHandle(new Node);
    // The temporary handle is gone by the end of the assignment, which leaves one holder.
    EXPECT_EQ(empty->GetReferenceCount(), 1);
}

// The old object owns the new one: the new one must be taken before the old one goes.
TEST_F(Handle, AssignFromOwnChildKeepsChildAlive) {
    NodeHandle h(new Node);
    h->child = new Node;
    h->child->child = new Node;
    // The source handle is a member of the node that h holds. Releasing that node first would
    // destroy the source and, with it, the last hold on the child. Of the three nodes only the
    // root goes, leaving two, and h becomes the child's only holder.
    h = h->child;
    ASSERT_TRUE(h.IsValid());
    EXPECT_EQ(Node::alive, 2);
    EXPECT_TRUE(h.IsLastCall());
    h = h->child;
    EXPECT_EQ(Node::alive, 1);
}

TEST_F(Handle, CopyOfCountedObjectStartsAtZero) {
    Node a;
    NodeHandle h(&a);
    // The count belongs to the object's own holders, not to its value. The copy has none, so it
    // starts at 0 although the original is at 1. The assignment below likewise leaves both counts
    // as they were.
    Node b(a);
    EXPECT_EQ(b.GetReferenceCount(), 0);
    b = a;
    EXPECT_EQ(a.GetReferenceCount(), 1);
    EXPECT_EQ(b.GetReferenceCount(), 0);
    // Keep the stack object from being deleted by the handle.
    a.RaiseReference();
}

TEST_F(Handle, OrderIsByAddress) {
    Node* nodes = new Node[2];
    for (int i = 0; i < 2; ++i)
        nodes[i].RaiseReference(); // held by the array, never deleted through a handle
    {
        NodeHandle a(&nodes[0]);
        NodeHandle b(&nodes[1]);
        // Elements of one array have a defined address order. Two separate allocations would give
        // no known order to test.
        EXPECT_TRUE(a < b);
        EXPECT_FALSE(b < a);
    }
    // Must come after the handles have left their scope, since they still lower the counts stored
    // in these nodes.
    delete[] nodes;
}

TEST_F(Handle, ConcurrentCopiesReleaseExactlyOnce) {
    NodeHandle shared(new Node);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 10000; ++i) {
                // Each pass raises and lowers the same count. With 80000 passes over eight
                // threads, a lost update would leave a wrong final count or delete the shared node
                // early.
                NodeHandle copy(shared);
                EXPECT_TRUE(copy.IsValid());
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->GetReferenceCount(), 1);
}

TEST(AtomicCounter, ReturnsNewValue) {
    TOVRAtomicCounter c(0);
    EXPECT_EQ(c.AtomicIncrement(), 1);
    EXPECT_EQ(c.AtomicDecrement(), 0);
    // The counter has no floor at zero and goes on into negative values.
    EXPECT_EQ(c.AtomicDecrement(), -1);
}

class Shared : public TOVRUseCounted {
public:
    Shared() { ++alive; }
    ~Shared() override { --alive; }
    // No fixture resets this counter, so each test that checks it sets it to zero first.
    static int alive;
    TOVRUseCountedHolder inner;
};
int Shared::alive = 0;

TEST(UseCountedHolder, SelfAndSameObjectAssignmentChangeNoCount) {
    Shared::alive = 0;
    {
        TOVRUseCountedHolder a(new Shared);
        TOVRUseCountedHolder b(a);
        a = b;
        a = a;
        EXPECT_EQ(a.GetImpl()->GetRefCount(), 2);
        // Only this holder moves to the new object. The old one drops from 2 to 1 and stays with
        // b, so two objects are alive.
        a.SetImpl(new Shared);
        EXPECT_EQ(b.GetImpl()->GetRefCount(), 1);
        EXPECT_EQ(Shared::alive, 2);
    }
    EXPECT_EQ(Shared::alive, 0);
}

TEST(UseCountedHolder, AssignFromOwnInnerKeepsItAlive) {
    Shared::alive = 0;
    {
        auto* outer = new Shared;
        outer->inner = new Shared;
        TOVRUseCountedHolder h(outer);
        // The holder hands out the base type, so a cast is needed to reach the inner holder. As
        // with the nodes above, the source lies inside the object being released, so the inner
        // object must be held before the outer one goes.
        h = static_cast<Shared const*>(h.GetImpl())->inner;
        ASSERT_FALSE(h.IsEmpty());
        EXPECT_EQ(Shared::alive, 1);
        EXPECT_EQ(h.GetImpl()->GetRefCount(), 1);
    }
    EXPECT_EQ(Shared::alive, 0);
}

TEST(UseCounted, CopyStartsAtZero) {
    Shared a;
    // Stands in for a holder and is never released, so the stack object is not deleted through its
    // count.
    a.AddRef();
    Shared b(a);
    EXPECT_EQ(b.GetRefCount(), 0);
}

struct ObjectCase {
    char const* typeName;
    char const* asked;
    bool expected;
};

// A match needs the same spelling and case. A missing name matches nothing, not even another
// missing name, as the case with two null pointers shows.
class ObjectKind : public testing::TestWithParam<ObjectCase> {};
TEST_P(ObjectKind, ExactNameMatch) {
    TOVRObject o(GetParam().typeName);
    EXPECT_EQ(o.IsKindOf(GetParam().asked), GetParam().expected);
    EXPECT_EQ(o.GetReferenceCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Names, ObjectKind,
    testing::Values(ObjectCase{"Point", "Point", true}, ObjectCase{"Point", "point", false},
                    ObjectCase{"Point", nullptr, false}, ObjectCase{"", "x", false},
                    ObjectCase{nullptr, "x", false}, ObjectCase{nullptr, nullptr, false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.typeName, c.asked); }));

TEST(Object, EmptyNameIsNull) {
    EXPECT_EQ(TOVRObject("").GetTypeName(), nullptr);
    EXPECT_EQ(TOVRObject(nullptr).GetTypeName(), nullptr);
    EXPECT_STREQ(TOVRObject("Point").GetTypeName(), "Point");
    static_assert(!std::is_copy_constructible<TOVRObject>::value,
                  "a copy would free the name twice");
}

TEST(SmartPointer, AppliesDeleterOnce) {
    int calls = 0;
    auto deleter = [&calls](int* p) {
        ++calls;
        delete p;
    };
    {
        TOVRSmartPointer<int, decltype(deleter)> p(new int(3), deleter);
        EXPECT_EQ(*p, 3);
        // The move empties the source, so only the destination calls the deleter and the count
        // ends at 1.
        TOVRSmartPointer<int, decltype(deleter)> moved(std::move(p));
        EXPECT_EQ(p.get(), nullptr);
    }
    EXPECT_EQ(calls, 1);
    static_assert(!std::is_copy_constructible<TOVRSmartPointer<int>>::value, "one owner only");
    static_assert(!std::is_copy_assignable<TOVRSmartArrayPointer<int>>::value, "one owner only");
    TOVRSmartArrayPointer<int> array(new int[3]{1, 2, 3});
    EXPECT_EQ(array[2], 3);
}

// Remembers which of several deleters gave an object back.
struct TaggedDelete {
    // Null by default, so a default-built deleter must not be called: it would write through this
    // pointer.
    std::vector<int>* log = nullptr;
    int tag = 0;
    template <class T>
    void operator()(T* p) const {
        log->push_back(tag);
        delete p;
    }
};

// Its call operator hides the inherited one, so arrays go through delete[]. The base is a nested
// aggregate, hence the double braces where this type is initialised.
struct TaggedArrayDelete : TaggedDelete {
    template <class T>
    void operator()(T* p) const {
        log->push_back(tag);
        delete[] p;
    }
};

TEST(SmartPointer, MoveAssignmentTakesTheDeleterAlong) {
    std::vector<int> log;
    {
        TOVRSmartPointer<int, TaggedDelete> target(new int(1), TaggedDelete{&log, 1});
        TOVRSmartPointer<int, TaggedDelete> source(new int(2), TaggedDelete{&log, 2});
        target = std::move(source);
        // The target's old object went back through the target's own deleter.
        EXPECT_EQ(log, std::vector<int>{1});
        EXPECT_EQ(*target, 2);
        EXPECT_EQ(source.get(), nullptr);
    }
    // The moved object went back through the deleter it came with.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    log.clear();
    {
        // This target's deleter has a null log. The assignment must neither call it for the empty
        // target nor keep it for the array moved in.
        TOVRSmartArrayPointer<int, TaggedArrayDelete> target;
        target = TOVRSmartArrayPointer<int, TaggedArrayDelete>(new int[2]{7, 8},
                                                               TaggedArrayDelete{{&log, 3}});
        EXPECT_EQ(target[1], 8);
        // The emptied temporary is already destroyed here and must not have called its deleter.
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, std::vector<int>{3});
}

// A global, because a plain function pointer cannot carry a captured counter.
int g_functionDeletes = 0;
void CountingDelete(int* p) {
    ++g_functionDeletes;
    delete p;
}

// A default-built pointer with a function-pointer deleter holds a null deleter: it must never be
// the one that frees what is moved into it.
TEST(SmartPointer, MoveIntoDefaultBuiltFunctionPointerDeleter) {
    g_functionDeletes = 0;
    {
        TOVRSmartPointer<int, void (*)(int*)> target;
        target = TOVRSmartPointer<int, void (*)(int*)>(new int(5), &CountingDelete);
        EXPECT_EQ(*target, 5);
    }
    EXPECT_EQ(g_functionDeletes, 1);
}

} // namespace
