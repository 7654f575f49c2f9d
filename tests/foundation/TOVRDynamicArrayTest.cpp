#include "TOVRDynamicArray.h"
#include "TOVRAllocException.h"
#include "TOVRArrayHeader.h"
#include "TOVREventRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An element that owns heap storage and counts its lives: leaks, double destructions and reads of
// freed storage show up as wrong counts or sanitizer reports. It holds no pointer into itself, so
// it stays valid when the array moves its bytes.
struct Tracked {
    static int alive;
    static int copies;
    int* value;

    Tracked() : value(new int(0)) { ++alive; }
    explicit Tracked(int v) : value(new int(v)) { ++alive; }
    Tracked(Tracked const& other) : value(new int(*other.value)) {
        ++alive;
        ++copies;
    }
    Tracked& operator=(Tracked const& other) {
        *value = *other.value;
        return *this;
    }
    ~Tracked() {
        delete value;
        --alive;
    }
    int get() const { return *value; }
};
int Tracked::alive = 0;
int Tracked::copies = 0;

class DynamicArray : public testing::Test {
protected:
    void SetUp() override { Tracked::alive = Tracked::copies = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0); }
};

TEST(ArrayCore, AllocateRefusesNonPositiveArguments) {
    EXPECT_EQ(tovrArrayAllocate(0, 8), nullptr);
    EXPECT_EQ(tovrArrayAllocate(4, 0), nullptr);
    EXPECT_EQ(tovrArrayAllocate(-1, 8), nullptr);
    EXPECT_EQ(tovrArrayAllocate(4, -8), nullptr);
    EXPECT_EQ(tovrArrayCount(nullptr), 0);
    EXPECT_EQ(tovrArrayCopy(nullptr), nullptr);
}

TEST(ArrayCore, GrowthRule) {
    TOVRDynamicArray<int> a;
    EXPECT_EQ(a.capacity(), 4);
    std::vector<int> seen;
    for (int i = 0; i < 110000; ++i) {
        a.add(i);
        if (seen.empty() || seen.back() != a.capacity()) seen.push_back(a.capacity());
    }
    std::vector<int> const expected = {4,     8,     16,    32,    64,     128,   256,
                                       512,   1024,  2048,  4096,  6144,   9216,  13824,
                                       20736, 31104, 46656, 69984, 104976, 157464};
    EXPECT_EQ(seen, expected);
    for (int i = 0; i < 110000; ++i)
        ASSERT_EQ(a[i], i);
}

TEST(ArrayCore, BulkAddReservesFifteenPercent) {
    TOVRArrayHeader* h = tovrArrayAllocate(4, sizeof(int));
    int values[100];
    for (int i = 0; i < 100; ++i)
        values[i] = i;
    void* src = values;
    ASSERT_EQ(tovrArrayAddElements(h, src, 4), 1);
    EXPECT_EQ(h->capacity, 4u);
    ASSERT_EQ(tovrArrayAddElements(h, src, 1), 1);
    EXPECT_EQ(h->capacity, 5u);
    ASSERT_EQ(tovrArrayAddElements(h, src, 95), 1);
    EXPECT_EQ(h->capacity, 115u);
    EXPECT_EQ(h->count, 100u);
    EXPECT_EQ(tovrArrayAddElements(h, src, 0), 1);
    EXPECT_EQ(tovrArrayAddElements(h, src, -1), 0);
    EXPECT_EQ(h->count, 100u);
    tovrArrayFree(h, nullptr);
    EXPECT_EQ(h, nullptr);
}

// The source lies in the storage that the growth frees.
TEST(ArrayCore, BulkAddFromOwnStorage) {
    TOVRArrayHeader* h = tovrArrayAllocate(4, sizeof(int));
    int const first[4] = {1, 2, 3, 4};
    void* src = const_cast<int*>(first);
    tovrArrayAddElements(h, src, 4);
    void* own = h->data;
    ASSERT_EQ(tovrArrayAddElements(h, own, 4), 1);
    int const* data = reinterpret_cast<int const*>(h->data);
    EXPECT_EQ(std::vector<int>(data, data + 8), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    tovrArrayFree(h, nullptr);
}

TEST(ArrayCore, IndexChecks) {
    TOVRArrayHeader* h = tovrArrayAllocate(4, sizeof(int));
    int v = 5;
    EXPECT_EQ(tovrArraySetAt(h, 0, &v), 0) << "set at count";
    EXPECT_EQ(tovrArrayRemoveAt(h, 0), 0) << "remove at count";
    EXPECT_EQ(tovrArraySetAt(h, -1, &v), 0);
    EXPECT_EQ(tovrArrayRemoveAt(h, -1), 0);
    EXPECT_EQ(tovrArrayInsertAt(h, -1, &v), 0);
    TOVRArrayHeader* none = nullptr;
    EXPECT_EQ(tovrArrayAdd(none, &v), 0);
    EXPECT_EQ(tovrArrayClear(none), 0);
    EXPECT_EQ(tovrArrayRealloc(none), 0);
    EXPECT_EQ(tovrArrayReallocSize(none, 8), 0);
    EXPECT_EQ(tovrArrayFree(none, nullptr), 0);
    // Inserting at count or beyond adds one slot at the end.
    EXPECT_EQ(tovrArrayInsertAt(h, 0, &v), 1);
    EXPECT_EQ(tovrArrayInsertAt(h, 6, &v), 1);
    EXPECT_EQ(h->count, 2u);
    EXPECT_EQ(h->capacity, 4u);
    tovrArrayFree(h, nullptr);
}

TEST(ArrayCore, InsertGrowsOneSlotEarlierThanAdd) {
    TOVRArrayHeader* h = tovrArrayAllocate(4, 1);
    for (int i = 0; i < 3; ++i)
        tovrArrayAdd(h, nullptr);
    tovrArrayInsertAt(h, 0, nullptr);
    EXPECT_EQ(h->capacity, 8u);
    tovrArrayFree(h, nullptr);
}

TEST(ArrayCore, AppendChecksAndSelfAppend) {
    TOVRDynamicArray<int> a;
    TOVRDynamicArray<double> d;
    TOVRDynamicArray<int> empty;
    for (int i = 0; i < 5; ++i)
        a.add(i);
    TOVRArrayHeader* h = a.header();
    EXPECT_EQ(tovrArrayAppend(h, d.header()), 0) << "element sizes differ";
    EXPECT_EQ(tovrArrayAppend(h, nullptr), 0);
    EXPECT_EQ(tovrArrayAppend(h, empty.header()), 1);
    EXPECT_EQ(a.size(), 5);
    EXPECT_EQ(tovrArrayAppend(h, a.header()), 1);
    ASSERT_EQ(a.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a[i], i % 5);
    EXPECT_EQ(a.capacity(), 16);
}

TEST(ArrayCore, FreeOfSharedHeaderOnlyDropsOneHolder) {
    TOVRArrayHeader* h = tovrArrayAllocate(4, 4);
    TOVRArrayHeader* other = tovrArrayCopy(h);
    EXPECT_EQ(other, h);
    EXPECT_EQ(tovrArrayFree(h, nullptr), 1);
    EXPECT_EQ(h, other) << "the caller's pointer stays when holders remain";
    EXPECT_EQ(other->refCount.Load(), 1);
    tovrArrayFree(other, nullptr);
    EXPECT_EQ(other, nullptr);
}

TEST(ArrayCore, StorageLimitRaisesOneMessageAndKeepsArray) {
    TOVRDynamicArray<double> a;
    a.add(1.5);
    TOVREventRecorder recorder;
    TOVRArrayHeader* h = a.header();
    EXPECT_THROW(tovrArrayReallocSize(h, 300000000u), TOVRAllocException);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Level(0), TOVREventLevel::Message);
    EXPECT_EQ(recorder.Name(0), "TOVRMessageEvent");
    EXPECT_EQ(recorder.Report(0),
              "Message : Error: Input file is corrupted, hence aborting the translation.\n\n");
    EXPECT_EQ(a.capacity(), 4);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0], 1.5);
    // Exactly at the limit is refused as well.
    EXPECT_THROW(tovrArrayReallocSize(h, 262500000u), TOVRAllocException);
}

TEST_F(DynamicArray, CopyConstructionSharesStorage) {
    TOVRDynamicArray<Tracked> a;
    TOVRDynamicArray<Tracked> b(a);
    a.add(Tracked(1));
    EXPECT_EQ(b.size(), 1);
    EXPECT_TRUE(a.sharesStorageWith(b));
}

TEST_F(DynamicArray, CopyIsIndependent) {
    TOVRDynamicArray<Tracked> a;
    for (int i = 0; i < 6; ++i)
        a.add(Tracked(i));
    TOVRDynamicArray<Tracked> b;
    b = a.copy();
    EXPECT_EQ(b.capacity(), 6);
    a.add(Tracked(9));
    *a[0].value = 42;
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b[0].get(), 0);
    EXPECT_EQ(a.copy().capacity(), 7);
    EXPECT_EQ(TOVRDynamicArray<Tracked>().copy().capacity(), 4);
}

TEST_F(DynamicArray, AssignmentSharesAndLastHolderDestroys) {
    auto a = std::make_unique<TOVRDynamicArray<Tracked>>();
    a->add(Tracked(1));
    a->add(Tracked(2));
    TOVRDynamicArray<Tracked> b;
    b.add(Tracked(7));
    b = *a;
    EXPECT_EQ(Tracked::alive, 2) << "b's old element is destroyed with its storage";
    a.reset();
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(b[1].get(), 2);
    TOVRDynamicArray<Tracked>& self = b;
    b = self;
    EXPECT_EQ(b.size(), 2);
}

TEST_F(DynamicArray, ClearThroughOneSharerEmptiesAll) {
    TOVRDynamicArray<Tracked> a;
    a.add(Tracked(1));
    TOVRDynamicArray<Tracked> b(a);
    b.clear();
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(DynamicArray, AddOwnElementToFullArray) {
    TOVRDynamicArray<Tracked> a;
    for (int i = 0; i < 4; ++i)
        a.add(Tracked(i + 10));
    ASSERT_EQ(a.size(), a.capacity());
    a.add(a[0]);
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a[4].get(), 10);
    TOVRDynamicArray<int> ints;
    for (int i = 0; i < 4; ++i)
        ints.add(i + 1);
    ints.add(ints[3]);
    EXPECT_EQ(ints[4], 4);
}

TEST_F(DynamicArray, InsertAtShiftsAndPastEndAppends) {
    TOVRDynamicArray<Tracked> a;
    a.add(Tracked(1));
    a.add(Tracked(3));
    EXPECT_TRUE(a.insertAt(1, Tracked(2)));
    EXPECT_TRUE(a.insertAt(0, a[2]));
    EXPECT_TRUE(a.insertAt(40, Tracked(4)));
    EXPECT_FALSE(a.insertAt(-1, Tracked(0)));
    ASSERT_EQ(a.size(), 5);
    int const expected[] = {3, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i].get(), expected[i]) << i;
}

TEST_F(DynamicArray, RemoveAtDestroysOne) {
    TOVRDynamicArray<Tracked> a;
    for (int i = 0; i < 3; ++i)
        a.add(Tracked(i));
    EXPECT_TRUE(a.removeAt(0));
    EXPECT_FALSE(a.removeAt(2));
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(a[0].get(), 1);
}

TEST_F(DynamicArray, ResizeGrowsShrinksAndTreatsNegativeAsZero) {
    TOVRDynamicArray<Tracked> a;
    EXPECT_TRUE(a.resize(5));
    EXPECT_EQ(a.size(), 5);
    EXPECT_EQ(a[4].get(), 0);
    EXPECT_TRUE(a.resize(2));
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_TRUE(a.resize(-3));
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(Tracked::alive, 0);

    TOVRDynamicArray<int> zeros;
    zeros.resize(3);
    EXPECT_EQ(zeros[0] + zeros[1] + zeros[2], 0);
    EXPECT_TRUE(zeros.endGrow(2));
    EXPECT_TRUE(zeros.endGrow(-1));
    EXPECT_EQ(zeros.size(), 5);
}

TEST_F(DynamicArray, FillConstruction) {
    TOVRDynamicArray<Tracked> a(3, Tracked(8));
    EXPECT_EQ(a.capacity(), 3);
    EXPECT_EQ(a.size(), 3);
    EXPECT_EQ(a[2].get(), 8);
    TOVRDynamicArray<Tracked> none(0, Tracked(8));
    EXPECT_EQ(none.capacity(), 4);
    EXPECT_EQ(none.size(), 0);
}

TEST_F(DynamicArray, PassingByValueShares) {
    TOVRDynamicArray<int> a;
    auto append = [](TOVRDynamicArray<int> byValue) { byValue.add(5); };
    append(a);
    EXPECT_EQ(a.size(), 1);
}

struct TreeNode {
    Tracked label;
    TOVRDynamicArray<TreeNode> children;
};

// The old storage owns the source of the assignment: it must be shared before the old one goes.
TEST_F(DynamicArray, AssignFromOwnGrandchildren) {
    TreeNode root;
    TreeNode child;
    TreeNode grandchild;
    *grandchild.label.value = 3;
    child.children.add(grandchild);
    root.children.add(child);
    child.children = TOVRDynamicArray<TreeNode>();
    root.children = root.children[0].children;
    ASSERT_EQ(root.children.size(), 1);
    EXPECT_EQ(root.children[0].label.get(), 3);
}

} // namespace

#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRTeskThreadPoolImpl.h"

namespace {

// The pools size their per-thread failure records with resize: new records read as no failure.
template <class Pool>
void CheckFailureRecords() {
    TOVRDynamicArray<typename Pool::UncaughtException_t> records;
    records.resize(3);
    records[1] = Pool::UNCAUGHT_ABORT;
    records.resize(5);
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0], Pool::UNCAUGHT_NONE);
    EXPECT_EQ(records[1], Pool::UNCAUGHT_ABORT);
    EXPECT_EQ(records[4], Pool::UNCAUGHT_NONE);
    records.resize(1);
    EXPECT_EQ(records.size(), 1);
}

TEST(DynamicArrayRecords, ThreadFailureRecordsStartAsNone) {
    CheckFailureRecords<TOVRTeskThreadPoolImpl>();
    CheckFailureRecords<TOVRStandardThreadPoolImpl>();
}

} // namespace
