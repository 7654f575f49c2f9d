#include "TOVRHashList.h"

#include "HashTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using TrackedSet = TOVRHashList<Tracked>;

// ---------------------------------------------------------------------------------------------
// Behaviour both back ends share.

template <class BackEnd>
class HashListBackEnd : public TrackedFixture {
protected:
    static TrackedSet Make() { return TrackedSet(12, BackEnd::kAllowStd); }
};
TYPED_TEST_SUITE(HashListBackEnd, HashBackEnds);

TYPED_TEST(HashListBackEnd, AddsAnElementOnceAndGetsTheStoredOne) {
    TrackedSet set = this->Make();
    EXPECT_TRUE(set.Add(Tracked(4, 1)));
    EXPECT_FALSE(set.Add(Tracked(4, 2)));
    EXPECT_EQ(set.Count(), 1);
    Tracked out(0, 0);
    ASSERT_TRUE(set.Get(Tracked(4, 3), out));
    EXPECT_EQ(out.tag, 1);
    EXPECT_GE(set.Find(4), 0);
    Tracked untouched(-1, -1);
    EXPECT_FALSE(set.Get(5, untouched));
    EXPECT_EQ(untouched.value, -1);
    EXPECT_EQ(set.Find(5), -1);
}

TYPED_TEST(HashListBackEnd, ManyElementsSurviveGrowth) {
    TrackedSet set = this->Make();
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(set.Add(i * 31));
    EXPECT_EQ(set.Count(), 2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_GE(set.Find(i * 31), 0) << i;
    EXPECT_EQ(set.Find(1), -1);
}

TYPED_TEST(HashListBackEnd, AssignmentSharesTheStorage) {
    TrackedSet source = this->Make();
    source.Add(1);
    TrackedSet target = this->Make();
    for (int i = 100; i < 140; ++i)
        target.Add(i);
    target = source;
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(target.Find(100), -1);
    for (int i = 2; i < 60; ++i)
        target.Add(i);
    EXPECT_EQ(source.Count(), 59);
    EXPECT_GE(source.Find(59), 0);
    source.Clear();
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.Find(1), -1);
}

TYPED_TEST(HashListBackEnd, AssignmentAcrossBackEndsTakesTheSourcesBackEnd) {
    TrackedSet own(12, false);
    own.Add(1);
    TrackedSet other = this->Make();
    other.Add(2);
    other = own;
    EXPECT_EQ(other.Count(), 1);
    EXPECT_TRUE(other.Add(3));
    EXPECT_EQ(own.Count(), 2);
    EXPECT_GE(own.Find(3), 0);
}

TYPED_TEST(HashListBackEnd, SelfAssignmentKeepsTheElements) {
    TrackedSet set = this->Make();
    set.Add(1);
    TrackedSet& same = set;
    set = same;
    EXPECT_EQ(set.Count(), 1);
    EXPECT_GE(set.Find(1), 0);
}

TYPED_TEST(HashListBackEnd, PointerElementsComeBackAsTheSamePointer) {
    std::vector<double> objects(1000);
    TOVRHashList<void*> set(12, TypeParam::kAllowStd);
    for (double& object : objects)
        ASSERT_TRUE(set.Add(&object));
    EXPECT_FALSE(set.Add(&objects[10]));
    EXPECT_EQ(set.Count(), 1000);
    for (double& object : objects) {
        void* out = nullptr;
        ASSERT_TRUE(set.Get(&object, out));
        EXPECT_EQ(out, &object);
    }
    void* out = &objects[0];
    EXPECT_FALSE(set.Get(nullptr, out));
    EXPECT_TRUE(set.Add(nullptr));
    EXPECT_GE(set.Find(nullptr), 0);
}

TYPED_TEST(HashListBackEnd, DroppingTheStandardTableTwiceIsHarmless) {
    TrackedSet set = this->Make();
    set.Add(1);
    TrackedSet other = this->Make();
    other = set;
    other.DecrementDataRefCount();
    other.DecrementDataRefCount();
    EXPECT_GE(set.Find(1), 0);
    EXPECT_TRUE(other.Add(2));
    EXPECT_GE(other.Find(2), 0);
}

class HashListOwn : public TrackedFixture {};

TEST_F(HashListOwn, ProbingInsertionIntoGivenArraysEnds) {
    TrackedSet set(12, false);
    TOVRDynamicArray<Tracked> elements(2, Tracked());
    TOVRDynamicArray<bool> used(2, false);
    EXPECT_TRUE(set.Add(elements, used, 3));
    EXPECT_TRUE(set.Add(elements, used, 5));
    EXPECT_EQ(elements[1].value, 3);
    EXPECT_EQ(elements[0].value, 5);
    EXPECT_FALSE(set.Add(elements, used, 5));
    EXPECT_FALSE(set.Add(elements, used, 7)); // full
    TOVRDynamicArray<bool> longer(3, false);
    EXPECT_FALSE(set.Add(elements, longer, 7));
    EXPECT_EQ(set.Count(), 0);
}

TEST(HashSlotReducer, MatchesTheRemainder) {
    std::uint32_t const slots[] = {1, 2, 5, 17, 34, 65, 2228224, 0x7fffffffu, 0xfffffffbu};
    std::uint32_t const hashes[] = {0,          1,           16,          17,         108966,
                                    1495226024, 0x7fffffffu, 0x80000000u, 0xffffffffu};
    for (std::uint32_t s : slots) {
        TOVRHashSlotReducer const reduce(s);
        for (std::uint32_t h : hashes)
            EXPECT_EQ(reduce(h), h % s) << h << " mod " << s;
        std::uint32_t h = 12345;
        for (int i = 0; i < 10000; ++i, h = h * 1664525u + 1013904223u)
            ASSERT_EQ(reduce(h), h % s) << h << " mod " << s;
    }
}

TEST(HashKeys, IntegersSpreadOverTheSlots) {
    // Keys that step by the table's power of two must not share a few home slots.
    TOVRHashList<int> set(12, false);
    for (int i = 0; i < 1000; ++i)
        set.Add(i * 2048);
    std::vector<int> slots;
    for (int i = 0; i < 1000; ++i)
        slots.push_back(set.Find(i * 2048));
    EXPECT_EQ(TOVRHashList<int>::GetHashValue(0), 0);
    EXPECT_NE(TOVRHashList<int>::GetHashValue(1), 1);
    EXPECT_TRUE(TOVRHashList<int>::HashEqualFunction(-3, -3));
    EXPECT_FALSE(TOVRHashList<int>::HashEqualFunction(3, -3));
    int displaced = 0;
    TOVRHashSlotReducer const home(2176); // 1000 entries: 17 doubled seven times
    for (int i = 0; i < 1000; ++i)
        displaced += slots[i] != static_cast<int>(home(static_cast<std::uint32_t>(
                                     TOVRHashList<int>::GetHashValue(i * 2048))));
    EXPECT_LT(displaced, 500);
}

// ---------------------------------------------------------------------------------------------
// The key hashes and equalities; stored tables and iteration orders depend on the exact values.

TEST(HashKeys, TextHashIsTimes33PlusSignedByte) {
    struct Case {
        char const* text;
        int hash;
    } const cases[] = {
        {nullptr, 0},
        {"", 0},
        {"abc", 108966},
        {"\x80", -128},
        {"\xff\xff", -34},
        {"\xe9t\xe9", -21242},
        {"abcd", 3595978},
        {"abcde", 118667375},
        {"UTF-8", 103899764},
        {"ISO-8859-1", -497177324},
        {"\xff\xfe\xfd\xfc\xfb", -1261199},
        {"/XTesk/AcceptBadData", -141697698},
        {"The quick brown fox jumps over the lazy dog", 623123705}, // wraps at 32 bits
    };
    for (Case const c : cases) {
        EXPECT_EQ(TOVRHashList<char const*>::GetHashValue(c.text), c.hash)
            << (c.text ? c.text : "null");
        EXPECT_EQ(TOVRHashFunctions::CharString(c.text), c.hash);
    }
}

TEST(HashKeys, TextHashMatchesTheByteByByteDefinitionAtEveryLengthAndByte) {
    // The hash reads several bytes a step; every length and tail and every byte value, signed
    // ones included, must give what one byte a step gives.
    auto const reference = [](char const* text) {
        std::uint32_t h = 0;
        for (; *text != '\0'; ++text)
            h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(*text));
        return static_cast<int>(h);
    };
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    for (std::size_t start = 0; start < bytes.size(); start += 7) {
        for (std::size_t length = 0; length <= 40 && start + length <= bytes.size(); ++length) {
            std::string const text = bytes.substr(start, length);
            ASSERT_EQ(TOVRHashFunctions::CharString(text.c_str()), reference(text.c_str()))
                << "start " << start << " length " << length;
        }
    }
}

TEST(HashKeys, TextEqualityComparesContentAndKeepsNullApart) {
    char const first[] = "key";
    char const second[] = "key";
    struct Case {
        char const* a;
        char const* b;
        bool equal;
    } const cases[] = {
        {first, second, true},    {first, "kez", false}, {"", "", true},
        {nullptr, nullptr, true}, {nullptr, "", false},  {"", nullptr, false},
        {first, nullptr, false},
    };
    for (Case const c : cases)
        EXPECT_EQ(TOVRHashList<char const*>::HashEqualFunction(c.a, c.b), c.equal);
}

TEST(HashKeys, TextKeyAbcLandsInSlot13Of17) {
    TOVRHashList<char const*> set(12, false);
    set.Add("abc");
    EXPECT_EQ(set.Find("abc"), 13);
}

TEST(HashKeys, PointerMixGivesItsKnownValues) {
    struct Case {
        std::uint64_t pointer;
        int hash;
    } const cases[] = {{0, 0}, {1, 1495226024}, {std::uint64_t(1) << 32, 1551186270}};
    for (Case const c : cases)
        EXPECT_EQ(TOVRHashFunctions::PointerMix(c.pointer), c.hash) << c.pointer;
}

TEST(HashKeys, PointerHashFollowsTheSwitch) {
    for (std::uintptr_t bits :
         {std::uintptr_t(0), std::uintptr_t(1), std::uintptr_t(0x7f00deadbeef)}) {
        void const* p = reinterpret_cast<void const*>(bits);
        int const expected =
            TOVRHashOption::GetUseStdHash()
                ? static_cast<int>(static_cast<std::uint32_t>(std::hash<void const*>()(p)))
                : TOVRHashFunctions::PointerMix(bits);
        EXPECT_EQ(TOVRHashList<void const*>::GetHashValue(p), expected);
        EXPECT_EQ(TOVRHashList<void*>::GetHashValue(const_cast<void*>(p)), expected);
    }
    if (!TOVRHashOption::GetUseStdHash()) {
        EXPECT_EQ(TOVRHashList<void*>::GetHashValue(reinterpret_cast<void*>(1)), 1495226024);
        EXPECT_EQ(TOVRHashList<void*>::GetHashValue(nullptr), 0);
    }
}

TEST(HashKeys, PointerEqualityIsAddressEquality) {
    int a = 0, b = 0;
    EXPECT_TRUE(TOVRHashList<void*>::HashEqualFunction(&a, &a));
    EXPECT_FALSE(TOVRHashList<void*>::HashEqualFunction(&a, &b));
    EXPECT_TRUE(TOVRHashList<void const*>::HashEqualFunction(nullptr, nullptr));
}

} // namespace
