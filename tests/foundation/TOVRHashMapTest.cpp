#include "TOVRHashMap.h"

#include "HashTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TrackedMap = TOVRHashMap<Tracked, Tracked>;

// Every entry of a map, by key value, as its iterator yields them; fails on a key seen twice.
std::map<int, int> Entries(TrackedMap const& map) {
    std::map<int, int> entries;
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair;
    while (it.GetNext(pair))
        EXPECT_TRUE(entries.emplace(pair.first.value, pair.second.value).second)
            << pair.first.value;
    return entries;
}

// ---------------------------------------------------------------------------------------------
// Behaviour both back ends share.

template <class BackEnd>
class HashMapBackEnd : public TrackedFixture {
protected:
    static TrackedMap Make() { return TrackedMap(12, BackEnd::kAllowStd); }
};
TYPED_TEST_SUITE(HashMapBackEnd, HashBackEnds);

TYPED_TEST(HashMapBackEnd, AddInsertsAbsentKeysAndNeverReplaces) {
    TrackedMap map = this->Make();
    EXPECT_TRUE(map.Add(1, 10));
    EXPECT_TRUE(map.Add(2, 20));
    EXPECT_FALSE(map.Add(1, 99));
    EXPECT_EQ(map.Count(), 2);
    Tracked value;
    ASSERT_TRUE(map.Get(1, value));
    EXPECT_EQ(value.value, 10);
    ASSERT_TRUE(map.Get(2, value));
    EXPECT_EQ(value.value, 20);
}

TYPED_TEST(HashMapBackEnd, PutReplacesPresentKeysAndAddsAbsentOnes) {
    TrackedMap map = this->Make();
    EXPECT_TRUE(map.Put(1, 10));
    EXPECT_TRUE(map.Put(1, 11));
    EXPECT_TRUE(map.Put(2, 20));
    EXPECT_EQ(map.Count(), 2);
    Tracked value;
    ASSERT_TRUE(map.Get(1, value));
    EXPECT_EQ(value.value, 11);
}

TYPED_TEST(HashMapBackEnd, AbsentKeyLeavesOutputUntouched) {
    TrackedMap map = this->Make();
    Tracked value(-7);
    EXPECT_FALSE(map.Get(3, value));
    EXPECT_EQ(map.FindKey(3), -1);
    map.Add(1, 10);
    EXPECT_FALSE(map.Get(3, value));
    EXPECT_EQ(value.value, -7);
    EXPECT_EQ(map.FindKey(3), -1);
    EXPECT_GE(map.FindKey(1), 0);
}

TYPED_TEST(HashMapBackEnd, EntriesSurviveManyGrowths) {
    TrackedMap map = this->Make();
    constexpr int kEntries = 3000;
    for (int i = 0; i < kEntries; ++i)
        ASSERT_TRUE(map.Add(i * 7 - 5000, i));
    EXPECT_EQ(map.Count(), kEntries);
    for (int i = 0; i < kEntries; ++i) {
        Tracked value;
        ASSERT_TRUE(map.Get(i * 7 - 5000, value)) << i;
        EXPECT_EQ(value.value, i);
    }
    std::map<int, int> const entries = Entries(map);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(kEntries));
}

TYPED_TEST(HashMapBackEnd, CopiesSeeEachOthersEntriesAndCounts) {
    TrackedMap source = this->Make();
    TrackedMap copy(source);
    // Enough entries through each to grow the table several times.
    for (int i = 0; i < 100; ++i)
        source.Add(i, i);
    EXPECT_EQ(copy.Count(), 100);
    for (int i = 100; i < 200; ++i)
        copy.Add(i, i);
    TrackedMap assigned = this->Make();
    assigned.Add(-1, -1);
    assigned = copy;
    for (TrackedMap const* map : {&source, &copy, &assigned}) {
        EXPECT_EQ(map->Count(), 200);
        Tracked value;
        EXPECT_TRUE(map->Get(0, value));
        EXPECT_TRUE(map->Get(199, value));
        EXPECT_FALSE(map->Get(-1, value));
        EXPECT_EQ(Entries(*map).size(), 200u);
    }
    assigned.Put(5, 55);
    Tracked value;
    ASSERT_TRUE(source.Get(5, value));
    EXPECT_EQ(value.value, 55);
}

TYPED_TEST(HashMapBackEnd, CopiesAddingInTurnNeverFillTheTable) {
    TrackedMap a = this->Make();
    TrackedMap b(a);
    TrackedMap c(b);
    TrackedMap* maps[] = {&a, &b, &c};
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(maps[i % 3]->Add(i, i));
    for (TrackedMap* map : maps)
        EXPECT_EQ(map->Count(), 2000);
    Tracked value;
    EXPECT_TRUE(c.Get(0, value));
    EXPECT_TRUE(a.Get(1999, value));
}

TYPED_TEST(HashMapBackEnd, ClearThroughACopyEmptiesEveryCopy) {
    TrackedMap map = this->Make();
    for (int i = 0; i < 50; ++i)
        map.Add(i, i);
    TrackedMap copy(map);
    copy.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(copy.Count(), 0);
    Tracked value(-1);
    EXPECT_FALSE(map.Get(3, value));
    EXPECT_EQ(map.FindKey(3), -1);
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair;
    EXPECT_FALSE(it.GetNext(pair));
    // Both go on working together after the clear.
    EXPECT_TRUE(map.Add(3, 30));
    EXPECT_EQ(copy.Count(), 1);
    ASSERT_TRUE(copy.Get(3, value));
    EXPECT_EQ(value.value, 30);
}

TYPED_TEST(HashMapBackEnd, ClearReleasesEveryElement) {
    TrackedMap map = this->Make();
    int const emptyLive = Tracked::live;
    for (int i = 0; i < 40; ++i)
        map.Add(i, i);
    map.Clear();
    // Only the 17 default keys and values of the empty own slots are left.
    EXPECT_EQ(Tracked::live, 2 * 17);
    EXPECT_EQ(emptyLive, 2 * 17);
}

TYPED_TEST(HashMapBackEnd, SelfAssignmentKeepsTheEntries) {
    TrackedMap map = this->Make();
    map.Add(1, 10);
    TrackedMap& same = map;
    map = same;
    EXPECT_EQ(map.Count(), 1);
    Tracked value;
    EXPECT_TRUE(map.Get(1, value));
}

TYPED_TEST(HashMapBackEnd, LastCopyDestroyedReleasesTheEntries) {
    auto* first = new TrackedMap(this->Make());
    first->Add(1, 10);
    auto* second = new TrackedMap(*first);
    delete first;
    Tracked value;
    EXPECT_TRUE(second->Get(1, value));
    delete second;
    EXPECT_EQ(Tracked::live, 1); // value
}

TYPED_TEST(HashMapBackEnd, IteratorYieldsEveryEntryOnceThenStaysDone) {
    TrackedMap map = this->Make();
    for (int i = 0; i < 20; ++i)
        map.Add(i, 100 + i);
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair;
    std::map<int, int> seen;
    while (it.GetNext(pair))
        seen.emplace(pair.first.value, pair.second.value);
    ASSERT_EQ(seen.size(), 20u);
    for (auto const& [key, value] : seen)
        EXPECT_EQ(value, 100 + key);
    EXPECT_FALSE(it.GetNext(pair));
    EXPECT_FALSE(it.GetNext(pair));
    // A fresh iterator restarts the walk.
    it = TrackedMap::Iterator_t(map);
    EXPECT_TRUE(it.GetNext(pair));
}

TYPED_TEST(HashMapBackEnd, IteratorOverAnEmptyMapEndsAtOnce) {
    TrackedMap map = this->Make();
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair(5, 6);
    EXPECT_FALSE(it.GetNext(pair));
    EXPECT_EQ(pair.first.value, 5);
    TrackedMap::Iterator_t unbound;
    EXPECT_FALSE(unbound.GetNext(pair));
}

TYPED_TEST(HashMapBackEnd, RehashKeepsEveryEntry) {
    TrackedMap map = this->Make();
    for (int i = 0; i < 30; ++i)
        map.Add(i, i);
    // Asking for fewer slots than entries must not lose any.
    int entries = 30;
    for (int slots : {500, 0, -3, 31, 7}) {
        map.Rehash(slots);
        EXPECT_EQ(map.Count(), entries);
        EXPECT_EQ(Entries(map).size(), static_cast<std::size_t>(entries)) << slots;
        EXPECT_TRUE(map.Add(1000 + slots, 0));
        ++entries;
        EXPECT_GE(map.FindKey(1000 + slots), 0);
        Tracked value;
        EXPECT_TRUE(map.Get(29, value));
    }
}

TYPED_TEST(HashMapBackEnd, DroppingTheStandardTableLeavesAUsableMap) {
    TrackedMap map = this->Make();
    map.Add(1, 10);
    TrackedMap copy(map);
    copy.DecrementDataRefCount();
    copy.DecrementDataRefCount();
    Tracked value;
    EXPECT_TRUE(copy.Add(2, 20));
    EXPECT_TRUE(copy.Get(2, value));
    EXPECT_TRUE(map.Get(1, value));
    if (TypeParam::IsStandard()) {
        EXPECT_EQ(map.Count(), 1);
    }
}

TYPED_TEST(HashMapBackEnd, PutKeepsTheKeyEachBackEndIsKnownToKeep) {
    TrackedMap map = this->Make();
    map.Put(Tracked(5, 1), 1);
    map.Put(Tracked(5, 2), 2);
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair;
    ASSERT_TRUE(it.GetNext(pair));
    EXPECT_EQ(pair.second.value, 2);
    // The standard table re-inserts, the own one assigns the value in place.
    EXPECT_EQ(pair.first.tag, TypeParam::IsStandard() ? 2 : 1);
}

TYPED_TEST(HashMapBackEnd, TextKeysCompareByContentAndNullIsNotEmpty) {
    TOVRHashMap<char const*, void*> map(12, TypeParam::kAllowStd);
    int a = 0, b = 0, c = 0;
    std::string const text = "name";
    std::string const same = text;
    EXPECT_TRUE(map.Add(text.c_str(), &a));
    EXPECT_FALSE(map.Add(same.c_str(), &b));
    EXPECT_TRUE(map.Add("", &b));
    EXPECT_TRUE(map.Add(nullptr, &c));
    EXPECT_EQ(map.Count(), 3);
    void* value = nullptr;
    ASSERT_TRUE(map.Get("name", value));
    EXPECT_EQ(value, &a);
    ASSERT_TRUE(map.Get(nullptr, value));
    EXPECT_EQ(value, &c);
    ASSERT_TRUE(map.Get("", value));
    EXPECT_EQ(value, &b);
    EXPECT_EQ(map.FindKey("nam"), -1);
}

TYPED_TEST(HashMapBackEnd, PointerKeysCompareByAddress) {
    std::vector<int> objects(500);
    TOVRHashMap<void*, int> map(12, TypeParam::kAllowStd);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(map.Add(&objects[i], i));
    EXPECT_FALSE(map.Add(&objects[7], 0));
    for (int i = 0; i < 500; ++i) {
        int value = -1;
        ASSERT_TRUE(map.Get(&objects[i], value));
        EXPECT_EQ(value, i);
    }
    int value = -1;
    EXPECT_FALSE(map.Get(nullptr, value));
}

// ---------------------------------------------------------------------------------------------
// The own back end's table: slot counts, growth and probing, observed through FindKey (the slot of
// a key). Tracked keys hash to their value, so a key's home slot is its value modulo the slot
// count.

class HashMapOwn : public TrackedFixture {};

constexpr int kMarker = 1000003;

int SlotOf(TrackedMap const& map, int key) {
    return map.FindKey(Tracked(key));
}
int Home(int key, int slots) {
    return static_cast<int>(static_cast<std::uint32_t>(key) % slots);
}

TEST_F(HashMapOwn, SlotCountIsFourThirdsOfTheExpectedSizePlusOne) {
    struct Case {
        int expected;
        int slots;
    } const cases[] = {{1, 2}, {3, 5}, {12, 17}, {48, 65}, {100, 134}};
    for (Case const c : cases) {
        for (int marker : {kMarker, kMarker + 1, kMarker + 2}) {
            TrackedMap map(c.expected, false);
            map.Add(marker, 0);
            EXPECT_EQ(SlotOf(map, marker), Home(marker, c.slots)) << c.expected;
        }
    }
}

TEST_F(HashMapOwn, EmptyExpectedSizeGrowsBeforeEachOfTheFirstTwoEntries) {
    TrackedMap map(0, false);
    map.Add(5, 0); // 1 slot doubles to 2 first
    EXPECT_EQ(SlotOf(map, 5), 1);
    map.Add(6, 0); // 2 slots double to 4
    EXPECT_EQ(SlotOf(map, 6), 2);
    EXPECT_EQ(SlotOf(map, 5), 1);
    map.Add(7, 0); // 3 entries fit in 4 slots
    EXPECT_EQ(SlotOf(map, 7), 3);
}

TEST_F(HashMapOwn, TableDoublesOnceThreeQuartersAreTaken) {
    // (slots, entries they hold): the Add after the last entry doubles the table first.
    struct Step {
        int slots;
        int holds;
    } const steps[] = {{17, 12}, {34, 25}, {68, 51}, {136, 102}, {272, 204}};
    TrackedMap map(12, false);
    map.Add(kMarker, 0);
    int key = 0;
    for (Step const step : steps) {
        while (map.Count() < step.holds) {
            map.Add(key++, 0);
            ASSERT_EQ(SlotOf(map, kMarker), Home(kMarker, step.slots)) << map.Count();
        }
    }
}

TEST_F(HashMapOwn, GrowthTestRunsBeforeThePresenceTest) {
    TrackedMap map(12, false);
    for (int key = 17; key < 29; ++key)
        map.Add(key, key);
    EXPECT_EQ(SlotOf(map, 17), 0);
    EXPECT_FALSE(map.Add(17, 99)); // present, yet the table doubles
    EXPECT_EQ(SlotOf(map, 17), 17);
    EXPECT_EQ(map.Count(), 12);
    Tracked value;
    ASSERT_TRUE(map.Get(17, value));
    EXPECT_EQ(value.value, 17);
}

TEST_F(HashMapOwn, ClearAfterGrowthLeavesSeventeenEmptySlots) {
    TrackedMap map(12, false);
    for (int key = 0; key < 100; ++key)
        map.Add(key, key);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    map.Add(kMarker, 0);
    EXPECT_EQ(SlotOf(map, kMarker), Home(kMarker, 17));
    for (int key = 0; key < 11; ++key)
        map.Add(key, key);
    EXPECT_EQ(SlotOf(map, kMarker), Home(kMarker, 17)); // 12 entries: no growth yet
}

TEST_F(HashMapOwn, ProbingWrapsFromTheLastSlotToTheFirst) {
    TrackedMap map(12, false);
    map.Add(16, 0); // home 16, the last slot
    map.Add(33, 0); // home 16: wraps to 0
    map.Add(50, 0); // home 16: 1
    map.Add(17, 0); // home 0, taken by 33: 2
    EXPECT_EQ(SlotOf(map, 16), 16);
    EXPECT_EQ(SlotOf(map, 33), 0);
    EXPECT_EQ(SlotOf(map, 50), 1);
    EXPECT_EQ(SlotOf(map, 17), 2);
    EXPECT_EQ(SlotOf(map, 67), -1); // home 16: scans 16, 0, 1, 2, stops at free 3
    Tracked value;
    EXPECT_TRUE(map.Get(50, value));
}

TEST_F(HashMapOwn, LookupWithAFreeHomeSlotComparesNothing) {
    TrackedMap map(12, false);
    map.Add(1, 0);
    map.Add(2, 0);
    Tracked::equalCalls = 0;
    EXPECT_EQ(SlotOf(map, 5), -1);
    Tracked value;
    EXPECT_FALSE(map.Get(18 + 4, value));
    EXPECT_EQ(Tracked::equalCalls, 0);
    EXPECT_EQ(SlotOf(map, 18), -1); // home 1 taken, then 2, then free 3
    EXPECT_EQ(Tracked::equalCalls, 2);
}

TEST_F(HashMapOwn, NegativeHashesTakeTheirUnsignedHome) {
    TrackedMap map(12, false);
    map.Add(-1, 0);
    EXPECT_EQ(SlotOf(map, -1), Home(-1, 17));
}

TEST_F(HashMapOwn, IterationFollowsAscendingSlots) {
    TrackedMap map(12, false);
    for (int key : {16, 5, 33, 9})
        map.Add(key, 0);
    TrackedMap::Iterator_t it(map);
    TOVRPair<Tracked, Tracked> pair;
    std::vector<int> order;
    while (it.GetNext(pair))
        order.push_back(pair.first.value);
    EXPECT_EQ(order, (std::vector<int>{33, 5, 9, 16}));
}

TEST_F(HashMapOwn, RehashSettlesCollisionsInOldSlotOrder) {
    TrackedMap map(12, false);
    map.Add(33, 0); // slot 16 in 17
    map.Add(67, 0); // home 16: slot 0
    map.Rehash(34); // old slot 0 (67, home 33) goes first, then 33 (home 33): wraps to 0
    EXPECT_EQ(SlotOf(map, 67), 33);
    EXPECT_EQ(SlotOf(map, 33), 0);
}

TEST_F(HashMapOwn, ProbingInsertionIntoGivenArrays) {
    TrackedMap map(12, false);
    TOVRDynamicArray<Tracked> keys(4, Tracked());
    TOVRDynamicArray<Tracked> values(4, Tracked());
    TOVRDynamicArray<bool> used(4, false);
    EXPECT_TRUE(map.Add(keys, values, used, 6, 60)); // home 2
    EXPECT_TRUE(map.Add(keys, values, used, 2, 20)); // home 2: 3
    EXPECT_FALSE(map.Add(keys, values, used, 6, 61));
    EXPECT_TRUE(used[2] && used[3]);
    EXPECT_EQ(keys[3].value, 2);
    EXPECT_EQ(values[2].value, 60);
    EXPECT_TRUE(map.Add(keys, values, used, 3, 30)); // home 3: wraps to 0
    EXPECT_EQ(keys[0].value, 3);
    EXPECT_TRUE(map.Add(keys, values, used, 9, 90));
    // Full: refused, not probed forever.
    EXPECT_FALSE(map.Add(keys, values, used, 11, 0));
    EXPECT_EQ(map.Count(), 0); // the map's own table is not involved
    // Arrays whose lengths disagree are refused.
    TOVRDynamicArray<Tracked> shortValues(2, Tracked());
    TOVRDynamicArray<bool> fresh(4, false);
    EXPECT_FALSE(map.Add(keys, shortValues, fresh, 1, 0));
    TOVRDynamicArray<bool> none(0, false);
    EXPECT_FALSE(map.Add(keys, values, none, 1, 0));
}

// The default key (0, null) is an entry like any other, though free slots hold it too.
template <class K>
void CheckDefaultKeyIsAnEntry(K const& other) {
    TOVRHashMap<K, int> map(12, false);
    int value = -1;
    EXPECT_EQ(map.FindKey(K()), -1);
    EXPECT_FALSE(map.Get(K(), value));
    EXPECT_TRUE(map.Add(K(), 7));
    EXPECT_FALSE(map.Add(K(), 8));
    EXPECT_GE(map.FindKey(K()), 0);
    EXPECT_TRUE(map.Add(other, 9));
    ASSERT_TRUE(map.Get(K(), value));
    EXPECT_EQ(value, 7);
    map.Put(K(), 70);
    ASSERT_TRUE(map.Get(K(), value));
    EXPECT_EQ(value, 70);
    map.Rehash(3);
    ASSERT_TRUE(map.Get(K(), value));
    EXPECT_EQ(value, 70);
    ASSERT_TRUE(map.Get(other, value));
    EXPECT_EQ(value, 9);
    int seen = 0;
    typename TOVRHashMap<K, int>::Iterator_t it(map);
    TOVRPair<K, int> pair;
    while (it.GetNext(pair))
        seen += pair.first == K() ? 1 : 0;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(map.Count(), 2);
    map.Clear();
    EXPECT_EQ(map.FindKey(K()), -1);
    EXPECT_TRUE(map.Add(K(), 1));
}

TEST_F(HashMapOwn, DefaultKeysAreEntriesThroughGrowthAndClear) {
    CheckDefaultKeyIsAnEntry<int>(5);
    int object = 0;
    CheckDefaultKeyIsAnEntry<void*>(&object);
    CheckDefaultKeyIsAnEntry<char const*>("name");
}

TEST_F(HashMapOwn, DefaultKeyAmongCollidingKeys) {
    // Keys that share the default key's home slot: the free slots after the entry must still end
    // the probes, and the entry must not end them.
    TOVRHashMap<int, int> map(12, false);
    std::vector<int> keys;
    for (int key = 1; keys.size() < 6; ++key)
        if (static_cast<std::uint32_t>(TOVRHashList<int>::GetHashValue(key)) % 17 == 0)
            keys.push_back(key);
    map.Add(keys[0], 0);
    map.Add(0, 100);
    for (std::size_t i = 1; i < 4; ++i)
        map.Add(keys[i], static_cast<int>(i));
    for (std::size_t i = 0; i < 4; ++i) {
        int value = -1;
        ASSERT_TRUE(map.Get(keys[i], value)) << i;
        EXPECT_EQ(value, static_cast<int>(i));
    }
    EXPECT_EQ(map.FindKey(keys[4]), -1);
    EXPECT_EQ(map.FindKey(0), 1);
    int value = -1;
    ASSERT_TRUE(map.Get(0, value));
    EXPECT_EQ(value, 100);
}

// The own table's slots as the definition places them: home slot hash mod slots, linear probing
// with wrap-around, growth to twice the slots when (float)(count + 1) > slots * 0.75 before each
// insertion, old slots re-inserted in ascending order.
template <class K>
class ProbingModel {
public:
    explicit ProbingModel(int slots) : _keys(slots), _used(slots, false) {}

    void Add(K key) {
        if (static_cast<float>(_count + 1) > static_cast<float>(_keys.size()) * 0.75f) Grow();
        if (Find(key) >= 0) return;
        Place(_keys, _used, key);
        ++_count;
    }

    int Find(K key) const {
        std::size_t i = Home(key, _keys.size());
        while (_used[i]) {
            if (_keys[i] == key) return static_cast<int>(i);
            i = (i + 1) % _keys.size();
        }
        return -1;
    }

private:
    static std::size_t Home(K key, std::size_t slots) {
        return static_cast<std::uint32_t>(TOVRHashList<K>::GetHashValue(key)) % slots;
    }
    static void Place(std::vector<K>& keys, std::vector<bool>& used, K key) {
        std::size_t i = Home(key, keys.size());
        while (used[i])
            i = (i + 1) % keys.size();
        keys[i] = key;
        used[i] = true;
    }
    void Grow() {
        std::vector<K> keys(2 * _keys.size());
        std::vector<bool> used(keys.size(), false);
        for (std::size_t i = 0; i < _keys.size(); ++i)
            if (_used[i]) Place(keys, used, _keys[i]);
        _keys.swap(keys);
        _used.swap(used);
    }

    std::vector<K> _keys;
    std::vector<bool> _used;
    int _count = 0;
};

TEST_F(HashMapOwn, SlotsOfLargeTablesFollowTheProbingDefinition) {
    // Keys crowded onto a few home slots, the default key among them and runs that wrap past the
    // last slot, in tables large enough for every probe path.
    TOVRHashMap<int, int> map(12, false);
    ProbingModel<int> model(17);
    std::vector<int> keys;
    std::uint32_t x = 12345;
    for (int i = 0; i < 9000; ++i) {
        x = x * 1664525u + 1013904223u;
        int const key = i % 3 == 0 ? static_cast<int>(x) : static_cast<int>(x % 64) - 32;
        keys.push_back(key);
        map.Add(key, key ^ 0x5a5a);
        model.Add(key);
        if (i % 997 == 0 || i == 8999) {
            for (int k : keys)
                ASSERT_EQ(map.FindKey(k), model.Find(k)) << "key " << k << " after " << i + 1;
        }
    }
    for (int k : keys) {
        int value = 0;
        ASSERT_TRUE(map.Get(k, value));
        EXPECT_EQ(value, k ^ 0x5a5a);
    }
    for (int absent : {-33, 32, 1 << 30}) {
        EXPECT_EQ(map.FindKey(absent), model.Find(absent));
        EXPECT_EQ(map.FindKey(absent), -1);
    }
}

// A value whose assignment throws on demand.
struct Fragile {
    static inline bool fail = false;
    Fragile() = default;
    Fragile(int v) : value(v) {}
    Fragile(Fragile const&) = default;
    Fragile& operator=(Fragile const& other) {
        if (fail) throw std::runtime_error("assignment");
        value = other.value;
        return *this;
    }
    int value = 0;
};

TEST_F(HashMapOwn, FailedValueCopyLeavesNoEntryBehind) {
    TOVRHashMap<int, Fragile> map(12, false);
    map.Add(1, Fragile(10));
    Fragile::fail = true;
    EXPECT_THROW(map.Add(2, Fragile(20)), std::runtime_error);
    Fragile::fail = false;
    Fragile out(-1);
    EXPECT_FALSE(map.Get(2, out));
    EXPECT_EQ(out.value, -1);
    EXPECT_EQ(map.FindKey(2), -1);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_TRUE(map.Add(2, Fragile(20)));
    ASSERT_TRUE(map.Get(2, out));
    EXPECT_EQ(out.value, 20);
}

// ---------------------------------------------------------------------------------------------
// The standard back end's own contract; only meaningful when the switch lets maps use it.

class HashMapStandard : public TrackedFixture {
protected:
    void SetUp() override {
        TrackedFixture::SetUp();
        if (!TOVRHashOption::GetUseStdHash())
            GTEST_SKIP() << "TOVR_USE_STD_HASH keeps every map on the own back end";
    }
};

TEST_F(HashMapStandard, GetOnAnEmptyMapDoesNotHash) {
    TrackedMap map(12, true);
    Tracked value;
    Tracked::hashCalls = 0;
    EXPECT_FALSE(map.Get(3, value));
    EXPECT_EQ(Tracked::hashCalls, 0);
    map.Add(1, 1);
    map.Clear();
    Tracked::hashCalls = 0;
    EXPECT_FALSE(map.Get(3, value));
    EXPECT_EQ(Tracked::hashCalls, 0);
}

TEST_F(HashMapStandard, FindKeyGivesABucketForPresentKeys) {
    TrackedMap map(12, true);
    for (int key = 0; key < 100; ++key)
        map.Add(key * 1000, key);
    for (int key = 0; key < 100; ++key)
        EXPECT_GE(map.FindKey(key * 1000), 0);
    EXPECT_EQ(map.FindKey(1), -1);
}

TEST_F(HashMapStandard, IteratorBuiltOnAnEmptyMapIgnoresLaterEntries) {
    TrackedMap map(12, true);
    TrackedMap::Iterator_t it(map);
    map.Add(1, 1);
    TOVRPair<Tracked, Tracked> pair;
    EXPECT_FALSE(it.GetNext(pair));
}

} // namespace
