/*
 * Checks a guard that puts the process into the "C" locale for its lifetime and brings back the
 * locale it found. The tests compare the full name reported by setlocale before, during and after
 * a guard, also with mixed categories and with nested guards. Those that need a decimal comma are
 * skipped where no such locale is installed.
 */
#include "TOVRLocalNumericLocaleOverride.h"

#include "TOVRCommaLocale.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

std::string Current() {
    // A null name only asks for the current locale. The answer is copied because a later setlocale
    // call may overwrite it.
    return std::setlocale(LC_ALL, nullptr);
}

std::string Ascii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '*');
    return static_cast<char const*>(ascii);
}

} // namespace

TEST(NumericLocaleOverride, SwitchesToCAndRestoresTheLocaleBefore) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    // Taken while the comma locale is in force, so a guard that merely left "C" behind would fail
    // the comparison at the end.
    std::string const before = Current();
    {
        TOVRLocalNumericLocaleOverride const guard;
        EXPECT_EQ(Current(), "C");
        EXPECT_EQ(std::localeconv()->decimal_point[0], '.');
        EXPECT_EQ(Ascii(guard.GetSavedLocale()), before);
    }
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(std::localeconv()->decimal_point[0], ',');
}

TEST(NumericLocaleOverride, RestoresACompositeLocaleExactly) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    // Only the numbers in the comma locale: the whole name lists every category.
    std::setlocale(LC_ALL, "C");
    ASSERT_NE(std::setlocale(LC_NUMERIC, TOVRCommaLocale::Name()), nullptr);
    std::string const composite = Current();
    // A semicolon shows that the name lists its categories one by one, so the mixture really is in
    // place.
    ASSERT_NE(composite.find(';'), std::string::npos) << composite;
    {
        TOVRLocalNumericLocaleOverride guard;
        EXPECT_EQ(Current(), "C");
        // Restoring early must not use up the guard: it is initialized again below and still
        // restores the composite name when its scope ends.
        EXPECT_EQ(guard.RestoreNumericLocale(), TOVR_S_SUCCESS);
        EXPECT_EQ(Current(), composite);
        EXPECT_EQ(Ascii(guard.InitializeNumericLocale()), "C");
    }
    EXPECT_EQ(Current(), composite);
}

TEST(NumericLocaleOverride, GuardsNest) {
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    std::string const before = Current();
    {
        TOVRLocalNumericLocaleOverride const outer;
        {
            TOVRLocalNumericLocaleOverride const inner;
            // The outer guard has already switched, so the inner one saves "C" and goes back to
            // "C". Only the end of the outer guard brings back the first locale.
            EXPECT_EQ(Ascii(inner.GetSavedLocale()), "C");
        }
        EXPECT_EQ(Current(), "C");
    }
    EXPECT_EQ(Current(), before);
}

TEST(NumericLocaleOverride, InitializeReportsTheNewLocale) {
    std::string const before = Current();
    TOVRLocalNumericLocaleOverride guard;
    EXPECT_EQ(Ascii(guard.InitializeNumericLocale()), "C");
    EXPECT_EQ(guard.SaveCurrentNumericLocale(), TOVR_S_SUCCESS);
    EXPECT_EQ(guard.RestoreNumericLocale(), TOVR_S_SUCCESS);
    std::setlocale(LC_ALL, before.c_str());
}
