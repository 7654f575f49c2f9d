// Texts as hash keys, on whichever back end the process runs (the suite runs on both).
#include "TOVRStringHash.h"
#include "TOVRHashMap.h"

#include <gtest/gtest.h>

#include <string>

// Add refuses a key that is already there and keeps the first value. Of the six calls the third
// and fifth are refused, so the values 3 and 5 never show up and the count ends at 4.
TEST(TOVRStringHash, KeysAreEqualByExactCodePoints) {
    TOVRHashMap<TOVRString, int> map(12, true);
    EXPECT_TRUE(map.Add(TOVRString("AcceptBadData"), 1));
    EXPECT_TRUE(map.Add(TOVRString("acceptbaddata"), 2));
    EXPECT_FALSE(map.Add(TOVRString(L"AcceptBadData"), 3));
    // The same text from another form is the same key; a decomposed form is not.
    EXPECT_TRUE(map.Add(TOVRString("caf\xc3\xa9"), 4));
    // Byte E9 in ISO-8859-1 and the bytes C3 A9 in UTF-8 are both U+00E9. The match relies on the
    // one-argument constructor having read its bytes as UTF-8.
    EXPECT_FALSE(map.Add(TOVRString("caf\xe9", "ISO-8859-1"), 5));
    EXPECT_TRUE(map.Add(TOVRString(L"cafe\u0301"), 6));
    int value = 0;
    ASSERT_TRUE(map.Get(TOVRString("AcceptBadData"), value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(map.Get(TOVRString("acceptbaddata"), value));
    EXPECT_EQ(value, 2);
    ASSERT_TRUE(map.Get(TOVRString(L"caf\u00e9"), value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(map.Get(TOVRString("ACCEPTBADDATA"), value));
    EXPECT_EQ(map.Count(), 4);
}

TEST(TOVRStringHash, ManyKeysSurviveGrowth) {
    TOVRHashMap<TOVRString, int> map(12, true);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(map.Put(TOVRString(("/XTesk/Option" + std::to_string(i)).c_str()), i));
    EXPECT_EQ(map.Count(), 500);
    // Each lookup builds a new text object, so keys are found by their content.
    for (int i = 0; i < 500; ++i) {
        int value = -1;
        ASSERT_TRUE(map.Get(TOVRString(("/XTesk/Option" + std::to_string(i)).c_str()), value));
        EXPECT_EQ(value, i);
    }
    TOVRHashList<TOVRString> set(12, true);
    EXPECT_TRUE(set.Add(TOVRString("x")));
    EXPECT_FALSE(set.Add(TOVRString(L"x")));
    // Find gives a position of zero or more, and -1 for a missing key.
    EXPECT_GE(set.Find(TOVRString("x")), 0);
    EXPECT_EQ(set.Find(TOVRString("y")), -1);
}

TEST(TOVRStringHash, HashFollowsTheTextType) {
    TOVRString const key("key");
    EXPECT_EQ(TOVRHashList<TOVRString>::GetHashValue(key), key.hashCode());
    // Keys that compare equal must also hash alike, whichever form they were built from.
    EXPECT_TRUE(TOVRHashList<TOVRString>::HashEqualFunction(key, TOVRString(L"key")));
    EXPECT_FALSE(TOVRHashList<TOVRString>::HashEqualFunction(key, TOVRString("Key")));
}
