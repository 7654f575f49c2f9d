// A map keyed by texts needs no header but the map's and the text's: the text's hash and equality
// come with it (a table built without them would not compile).
#include "TOVRHashMap.h"
#include "TOVRString.h"

#include <gtest/gtest.h>

TEST(TOVRStringKeyHeaders, MapOfTextsNeedsOnlyTheMapAndTheText) {
    TOVRHashMap<TOVRString, int> map(12, true);
    EXPECT_TRUE(map.Add(TOVRString("Units"), 1));
    EXPECT_TRUE(map.Add(TOVRString("units"), 2));
    EXPECT_FALSE(map.Add(TOVRString(L"Units"), 3));
    int value = 0;
    ASSERT_TRUE(map.Get(TOVRString("Units"), value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(map.Count(), 2);
    TOVRHashList<TOVRString> set(12, true);
    EXPECT_TRUE(set.Add(TOVRString("a")));
    EXPECT_FALSE(set.Add(TOVRString(L"a")));
}
