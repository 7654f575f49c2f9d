// The narrow and wide scope copies handed to interfaces that take zero-terminated strings.
#include "TOVRException.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringUnicodeWCharUtil.h"

#include <gtest/gtest.h>

#include <string>

TEST(TOVRStringAsciiCharUtil, SubstitutesWhatUsAsciiCannotHold) {
    TOVRString const text(L"r\u00e9sum\u00e9 \U0001F600");
    // With false the given '_' is not used and 0x1A stands in; with true the given character does.
    // The emoji costs one substitute, although it takes two UTF-16 units.
    EXPECT_STREQ(TOVRStringAsciiCharUtil(text, false, '_'), "r\x1asum\x1a \x1a");
    EXPECT_STREQ(TOVRStringAsciiCharUtil(text, true, '*'), "r*sum* *");
    EXPECT_STREQ(TOVRStringAsciiCharUtil(TOVRString(), true, '*'), "");
}

TEST(TOVRStringAsciiCharUtil, TextWithoutObjectThrows) {
    TOVRString const none(static_cast<void*>(nullptr));
    // A text without a string object is not treated as empty: the empty text above gives "".
    EXPECT_THROW(TOVRStringAsciiCharUtil(none, false, '_'), TOVRException);
}

TEST(TOVRStringUnicodeWCharUtil, GivesTheWideForm) {
    TOVRString const text(L"\u00e9t\u00e9 \U0001F600");
    TOVRStringUnicodeWCharUtil const wide(text);
    ASSERT_NE(static_cast<wchar_t const*>(wide), nullptr);
    EXPECT_EQ(std::wstring(wide), L"\u00e9t\u00e9 \U0001F600");
    // 0xD800 is half of a surrogate pair; standing alone, it comes out as U+FFFD.
    unsigned short const lone[] = {'a', 0xD800, 0};
    TOVRStringUnicodeWCharUtil const replaced{TOVRString(lone)};
    EXPECT_EQ(std::wstring(replaced), L"a\uFFFD");
}
