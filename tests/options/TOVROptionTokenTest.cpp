// The option-name key: a text whose hash and equality ignore letter case, in both hash back ends.
#include "TOVROptionToken.h"
#include "TOVRHashMap.h"

#include "../foundation/HashTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using OptionString = TOVROptionToken::OptionString;
using ChildMap = TOVRHashMap<OptionString, TOVROptionToken*>;

// Distinct addresses to stand for child nodes; never dereferenced.
TOVROptionToken* Node(int i) {
    static TOVROptionToken nodes[8];
    return &nodes[i];
}

template <class BackEnd>
class OptionNameMap : public ::testing::Test {
protected:
    static ChildMap Make() { return ChildMap(12, BackEnd::kAllowStd); }
};
TYPED_TEST_SUITE(OptionNameMap, HashBackEnds);

TYPED_TEST(OptionNameMap, NamesDifferingInCaseAreOneKey) {
    ChildMap map = TestFixture::Make();
    EXPECT_TRUE(map.Add(OptionString("AcceptBadData"), Node(0)));
    EXPECT_FALSE(map.Add(OptionString("ACCEPTBADDATA"), Node(1)));
    EXPECT_FALSE(map.Add(OptionString(L"acceptbaddata"), Node(2)));
    EXPECT_TRUE(map.Add(OptionString("AcceptBadDat"), Node(3)));
    EXPECT_EQ(map.Count(), 2);
    TOVROptionToken* child = nullptr;
    ASSERT_TRUE(map.Get(OptionString("aCcEpTbAdDaTa"), child));
    EXPECT_EQ(child, Node(0));
    EXPECT_GE(map.FindKey(OptionString("ACCEPTBADDATA")), 0);
    EXPECT_EQ(map.FindKey(OptionString("AcceptBadData2")), -1);
}

TYPED_TEST(OptionNameMap, PutReplacesTheChildOfANameInAnyCase) {
    ChildMap map = TestFixture::Make();
    EXPECT_TRUE(map.Put(OptionString("XTesk"), Node(0)));
    EXPECT_TRUE(map.Put(OptionString("xtesk"), Node(1)));
    EXPECT_EQ(map.Count(), 1);
    TOVROptionToken* child = nullptr;
    ASSERT_TRUE(map.Get(OptionString("XTESK"), child));
    EXPECT_EQ(child, Node(1));
}

TYPED_TEST(OptionNameMap, NonAsciiNamesEqualIgnoringCaseAreOneKey) {
    // Letters whose upper case is not their folded form: the Kelvin sign folds to 'k', capital
    // sharp s to "ss".
    ChildMap map = TestFixture::Make();
    EXPECT_TRUE(map.Add(OptionString(L"kelvin"), Node(0)));
    EXPECT_FALSE(map.Add(OptionString(L"\u212Aelvin"), Node(1)));
    EXPECT_TRUE(map.Add(OptionString(L"Stra\u00dfe"), Node(2)));
    EXPECT_FALSE(map.Add(OptionString(L"STRASSE"), Node(3)));
    EXPECT_FALSE(map.Add(OptionString(L"stra\u1E9Ee"), Node(4)));
    EXPECT_TRUE(map.Add(OptionString(L"\u00e9T\u00e9"), Node(5)));
    EXPECT_FALSE(map.Add(OptionString(L"\u00c9t\u00c9"), Node(6)));
    EXPECT_EQ(map.Count(), 3);
    TOVROptionToken* child = nullptr;
    ASSERT_TRUE(map.Get(OptionString(L"\u212AELVIN"), child));
    EXPECT_EQ(child, Node(0));
    ASSERT_TRUE(map.Get(OptionString(L"strasse"), child));
    EXPECT_EQ(child, Node(2));
}

TYPED_TEST(OptionNameMap, ClearRefillsTheKeysAndTheMapGoesOn) {
    ChildMap map = TestFixture::Make();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(map.Add(OptionString(("Option" + std::to_string(i)).c_str()), Node(i % 8)));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    TOVROptionToken* child = nullptr;
    EXPECT_FALSE(map.Get(OptionString("OPTION7"), child));
    ChildMap::Iterator_t empty(map);
    TOVRPair<OptionString, TOVROptionToken*> pair;
    EXPECT_FALSE(empty.GetNext(pair));
    EXPECT_TRUE(map.Add(OptionString("OPTION7"), Node(7)));
    EXPECT_FALSE(map.Add(OptionString("option7"), Node(6)));
    ASSERT_TRUE(map.Get(OptionString("Option7"), child));
    EXPECT_EQ(child, Node(7));
    EXPECT_EQ(map.Count(), 1);
}

TYPED_TEST(OptionNameMap, ManyNamesSurviveGrowthAndRehash) {
    ChildMap map = TestFixture::Make();
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(
            map.Add(OptionString(("/XTesk/Option" + std::to_string(i)).c_str()), Node(i % 8)));
    map.Rehash(4001);
    for (int i = 0; i < 1000; ++i) {
        TOVROptionToken* child = nullptr;
        ASSERT_TRUE(map.Get(OptionString(("/XTESK/OPTION" + std::to_string(i)).c_str()), child))
            << i;
        EXPECT_EQ(child, Node(i % 8));
    }
    EXPECT_EQ(map.Count(), 1000);
}

TYPED_TEST(OptionNameMap, IteratorYieldsEachNameOnceInItsFirstSpelling) {
    ChildMap map = TestFixture::Make();
    map.Add(OptionString("Alpha"), Node(0));
    map.Add(OptionString("ALPHA"), Node(1));
    map.Add(OptionString("beta"), Node(2));
    ChildMap::Iterator_t it(map);
    TOVRPair<OptionString, TOVROptionToken*> pair;
    std::set<std::string> names;
    while (it.GetNext(pair)) {
        char buffer[16];
        ASSERT_EQ(pair.first.convertToUTF8(buffer, sizeof buffer), TOVR_S_SUCCESS);
        EXPECT_TRUE(names.insert(buffer).second) << buffer;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Alpha", "beta"}));
}

TEST(OptionString, IsATextInValueAndLayout) {
    static_assert(sizeof(OptionString) == sizeof(TOVRString), "no field of its own");
    OptionString const empty;
    EXPECT_EQ(empty.length(), 0);
    OptionString name("Name");
    OptionString const copy(name);
    name = OptionString(L"Other");
    EXPECT_EQ(copy, TOVRString("Name"));
    EXPECT_EQ(name, TOVRString("Other"));
    TOVRString const& text = copy;
    EXPECT_EQ(text.length(), 4);
    // Letter case still counts where the key is used as the text it is.
    EXPECT_NE(copy, OptionString("NAME"));
}

TEST(OptionString, HashIsThatOfTheUpperCasedText) {
    EXPECT_EQ(TOVRHashList<OptionString>::GetHashValue(OptionString("AcceptBadData")),
              TOVRString("ACCEPTBADDATA").hashCode());
    EXPECT_EQ(TOVRHashList<OptionString>::GetHashValue(OptionString("/xtesk/a")),
              TOVRHashList<OptionString>::GetHashValue(OptionString("/XTesk/A")));
    EXPECT_TRUE(
        TOVRHashList<OptionString>::HashEqualFunction(OptionString("abc"), OptionString("ABC")));
    EXPECT_FALSE(
        TOVRHashList<OptionString>::HashEqualFunction(OptionString("abc"), OptionString("abd")));
}

TEST(OptionString, KeyArrayGrowsWithEmptyNames) {
    TOVRDynamicArray<OptionString> keys;
    EXPECT_TRUE(keys.endGrow(17));
    ASSERT_EQ(keys.size(), 17);
    for (OptionString const& key : keys)
        EXPECT_EQ(key.length(), 0);
    keys[3] = OptionString("Set");
    keys.clear();
    EXPECT_EQ(keys.size(), 0);
    EXPECT_TRUE(keys.endGrow(0));
    EXPECT_EQ(keys.size(), 0);
}

} // namespace
