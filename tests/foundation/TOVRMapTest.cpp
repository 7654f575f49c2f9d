/*
 * Exercises a doubly linked list of nodes that each hold an integer key and a pointer value. Keys
 * may repeat and nodes keep the order in which they were pushed, so nothing is sorted by key. Most
 * tests push the addresses of a few ints, change the map and compare a walk over its nodes with
 * the expected values; that walk also checks the back links and the stored size.
 */
#include "TOVRMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the addresses are used, as distinct values that are not null.
int a, b, c, d;

// The values from the front, and from the back reversed: the two walks must agree, so no link is
// left pointing at a deleted node (the sanitizer build catches those).
std::vector<void*> Values(TOVRMap const& map) {
    std::vector<void*> forward;
    for (TOVRMap::TOVRMapNode* node = map.GetFirst(); node != nullptr; node = node->GetNext())
        forward.push_back(node->GetValue());
    std::vector<void*> backward;
    // Inserting at the front undoes the reversed walk: nodes read as c, b, a end up as a, b, c.
    for (TOVRMap::TOVRMapNode* node = map.GetLast(); node != nullptr; node = node->GetPrevious())
        backward.insert(backward.begin(), node->GetValue());
    EXPECT_EQ(forward, backward);
    // The map's own count must match the nodes reached, so a removal that unlinks a node without
    // counting it shows here.
    EXPECT_EQ(static_cast<int>(forward.size()), map.GetSize());
    return forward;
}

// Pushes the values at the back with the keys 1, 2, 3, ...
void Fill(TOVRMap& map, std::vector<void*> const& values) {
    long key = 1;
    for (void* value : values)
        map.PushBack(key++, value);
}

} // namespace

TEST(Map, EmptyMapAnswersNullAndZero) {
    TOVRMap map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetSize(), 0);
    EXPECT_EQ(map.GetFront(), nullptr);
    EXPECT_EQ(map.GetBack(), nullptr);
    EXPECT_EQ(map.GetTop(), nullptr);
    // 0 is also a usable key, so a caller cannot tell an empty map by this answer alone and has to
    // ask IsEmpty.
    EXPECT_EQ(map.GetFrontKey(), 0);
    EXPECT_EQ(map.GetBackKey(), 0);
    EXPECT_EQ(map.GetTopKey(), 0);
    EXPECT_EQ(map.FindByKey(1), nullptr);
    EXPECT_EQ(map.GetValueByKey(1), nullptr);
    // Every removal must accept an empty map, including an erase through an iterator that holds no
    // node.
    map.PopBack();
    map.PopFront();
    map.Erase(TOVRMap::TOVRMapNode::TOVRMapIterator());
    map.Remove(nullptr);
    map.Unique();
    EXPECT_TRUE(map.IsEmpty());
}

TEST(Map, PushesAtBothEnds) {
    TOVRMap map;
    TOVRMap::TOVRMapNode* first = map.PushFront(1, &a);
    EXPECT_EQ(map.GetFirst(), first);
    EXPECT_EQ(map.GetLast(), first);
    map.PushBack(2, &b);
    EXPECT_EQ(map.GetFront(), &a);
    EXPECT_EQ(map.GetBack(), &b);
    EXPECT_EQ(map.GetFrontKey(), 1);
    EXPECT_EQ(map.GetBackKey(), 2);
    EXPECT_EQ(map.GetSize(), 2);
    map.Push(3, &c);
    map.Append(4, &d);
    // A null value is stored like any other, so a null from GetFront does not prove that the map
    // is empty.
    map.PushFront(0, nullptr);
    EXPECT_EQ(Values(map), (std::vector<void*>{nullptr, &a, &b, &c, &d}));
    EXPECT_EQ(map.GetTop(), &d);
    EXPECT_EQ(map.GetTopKey(), 4);
}

TEST(Map, SearchesFromEitherEnd) {
    TOVRMap map;
    map.PushBack(1, &a);
    map.PushBack(1, &b);
    map.PushBack(2, &a);
    // With a repeated key the two lookups differ: FindByKey searches from the front and meets &a,
    // GetValueByKey searches from the back and meets &b.
    EXPECT_EQ(map.FindByKey(1)->GetValue(), &a);
    EXPECT_EQ(map.GetValueByKey(1), &b);
    void* const target = &a;
    EXPECT_EQ(map.Find(target), map.GetFirst());
    void* const missing = &d;
    EXPECT_EQ(map.Find(missing), nullptr);
    EXPECT_EQ(map.GetValueByKey(3), nullptr);
}

TEST(Map, RemovingTheFirstNodeClearsTheBackLink) {
    TOVRMap map;
    Fill(map, {&a, &b, &c});
    map.PopFront();
    ASSERT_NE(map.GetFirst(), nullptr);
    // The old first node is deleted. If the new one still pointed to it, a walk from the back
    // would run on into freed memory.
    EXPECT_EQ(map.GetFirst()->GetPrevious(), nullptr);
    // Searching from the back walks the back links to the front.
    EXPECT_EQ(map.GetValueByKey(1), nullptr);
    // Key 2 is at the front by now, so this unlinks the first node by a different route than
    // PopFront.
    map.RemoveByKey(2);
    EXPECT_EQ(map.GetFirst()->GetPrevious(), nullptr);
    EXPECT_EQ(map.GetValueByKey(7), nullptr);
    void* const value = &c;
    map.Remove(value);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetLast(), nullptr);
}

TEST(Map, RemovalsInTheMiddleAndAtTheEnd) {
    TOVRMap map;
    Fill(map, {&a, &b, &c, &d});
    map.RemoveByKey(3);
    EXPECT_EQ(Values(map), (std::vector<void*>{&a, &b, &d}));
    map.PopBack();
    // Pop takes from the back like PopBack: &d goes first, then &b, and &a stays.
    map.Pop();
    EXPECT_EQ(Values(map), (std::vector<void*>{&a}));
    map.Erase(TOVRMap::TOVRMapNode::TOVRMapIterator(map.GetFirst()));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(Values(map), std::vector<void*>{});
}

TEST(Map, RemoveTakesTheFirstMatchOnly) {
    TOVRMap map;
    Fill(map, {&a, &b, &a});
    void* const value = &a;
    map.Remove(value);
    EXPECT_EQ(Values(map), (std::vector<void*>{&b, &a}));
    EXPECT_EQ(map.GetFrontKey(), 2);
    // The keys are now 2, 3, 2. Removing key 2 takes the node nearest the front, which leaves &a
    // under 3 and &c under 2.
    map.PushBack(2, &c);
    map.RemoveByKey(2);
    EXPECT_EQ(Values(map), (std::vector<void*>{&a, &c}));
}

TEST(Map, RemoveByAReferenceIntoTheMap) {
    TOVRMap map;
    TOVRMap::TOVRMapNode* node = map.PushBack(1, &a);
    map.PushBack(2, &b);
    struct Holder {
        void* value;
    } holder{node->GetValue()};
    map.Remove(holder.value);
    EXPECT_EQ(Values(map), (std::vector<void*>{&b}));
}

TEST(Map, EraseIgnoresANodeOfAnotherMap) {
    TOVRMap map;
    TOVRMap other;
    map.PushBack(1, &a);
    TOVRMap::TOVRMapNode* foreign = other.PushBack(1, &b);
    // Both nodes have key 1, so only the node's owner tells them apart. Unlinking it here would
    // upset the links of one map and the count of the other.
    map.Erase(TOVRMap::TOVRMapNode::TOVRMapIterator(foreign));
    EXPECT_EQ(Values(map), (std::vector<void*>{&a}));
    EXPECT_EQ(Values(other), (std::vector<void*>{&b}));
}

TEST(Map, UniqueDropsRepeatedNeighbours) {
    TOVRMap map;
    Fill(map, {&a, &a, &b, &a});
    map.Unique();
    // Only neighbours are compared, so the last &a survives behind &b. The first node of a run is
    // the one kept, hence front key 1 here and key 0 for the run of five below.
    EXPECT_EQ(Values(map), (std::vector<void*>{&a, &b, &a}));
    EXPECT_EQ(map.GetFrontKey(), 1);
    TOVRMap run;
    for (int i = 0; i < 5; ++i)
        run.PushBack(i, &c);
    run.Unique();
    EXPECT_EQ(Values(run), (std::vector<void*>{&c}));
    EXPECT_EQ(run.GetBackKey(), 0);
}

TEST(Map, CopiesHaveNodesOfTheirOwn) {
    TOVRMap map;
    map.PushBack(1, &a);
    map.PushBack(2, &b);
    TOVRMap copy(map);
    EXPECT_NE(copy.GetFirst(), map.GetFirst());
    // Had the copy shared nodes with its source, clearing the source would leave it pointing at
    // deleted ones.
    map.Clear();
    EXPECT_EQ(Values(copy), (std::vector<void*>{&a, &b}));
    TOVRMap assigned;
    assigned.PushBack(9, &d);
    // Assignment replaces the old contents, so the node with key 9 must be gone.
    assigned = copy;
    copy.PopFront();
    EXPECT_EQ(Values(assigned), (std::vector<void*>{&a, &b}));
    TOVRMap& self = assigned;
    // Self-assignment must keep the nodes; clearing the target before copying would empty the
    // source too.
    assigned = self;
    EXPECT_EQ(Values(assigned), (std::vector<void*>{&a, &b}));
}

TEST(Map, IteratorWalksTheNodes) {
    TOVRMap map;
    map.PushBack(1, &a);
    map.PushBack(2, &b);
    TOVRMap::TOVRMapNode::TOVRMapIterator it(map.GetFirst());
    EXPECT_TRUE(it.IsValid());
    EXPECT_EQ((++it).GetNode()->GetKey(), 2);
    EXPECT_FALSE((++it).IsValid());
    // Advancing an iterator that is already past the end must leave it invalid and not follow a
    // null node.
    EXPECT_FALSE((++it).IsValid());
}
