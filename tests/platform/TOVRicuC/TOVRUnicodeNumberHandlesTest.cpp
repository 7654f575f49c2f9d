// The "C" number handles are ready for threads when they are made: ICU has built what it builds
// on a formatter's first uses. The formatting into new texts gives the texts of FormatInt and
// FormatDouble.
#include "TOVRUnicodeNumFormatterFactory.h"
#include "TOVRUnicodeNumFormatterServices.h"
#include "TOVRUnicodeStringFactory.h"
#include "TOVRUnicodeStringServices.h"
#include "TOVRicuCNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Factory = TOVRUnicodeNumFormatterFactory;
using Services = TOVRUnicodeNumFormatterServices;
using StringFactory = TOVRUnicodeStringFactory;
using StringServices = TOVRUnicodeStringServices;

namespace {

// Collects the raw UTF-16 units, so two texts are compared exactly, without a conversion to UTF-8
// that could hide a difference.
std::u16string Units(void* text) {
    std::u16string out;
    for (int i = 0; i < StringServices::length(text); ++i)
        out.push_back(static_cast<char16_t>(StringServices::charAt(text, i)));
    return out;
}

} // namespace

TEST(TOVRUnicodeNumberHandles, CFormatterIsCompiledWhenMade) {
    void* h = Factory::make("C");
    ASSERT_NE(h, nullptr);
    // Looks behind the handle at the formatters it holds. The reference points into the handle's
    // own object and is valid only until destroy.
    tovricuc::NumFormat const& format = *tovricuc::AsNumFormat(h);
    // getCompiled returns null as long as ICU has not built its compiled form. No number has been
    // formatted yet, so a non-null result must come from make. All three formatters are checked,
    // because each would otherwise be built on its own first uses.
    EXPECT_NE(format.full.getCompiled(), nullptr);
    EXPECT_NE(format.asSet.getCompiled(), nullptr);
    EXPECT_NE(format.halfEven.getCompiled(), nullptr);
    Factory::destroy(h);
}

TEST(TOVRUnicodeNumberHandles, NewTextsHoldWhatFormattingIntoATextWrites) {
    // "C" and a real locale are both tried, as the two may be formatted in different ways.
    for (char const* locale : {"C", "de_DE"}) {
        void* h = Factory::make(locale);
        ASSERT_NE(h, nullptr);
        // NAN and INFINITY are float constants, and the braced list needs one common type, hence
        // the casts to double.
        for (double v : {0.1, -1234.5, 1e21, 5e-324, double(NAN), -double(INFINITY)}) {
            void* into = StringFactory::make();
            ASSERT_TRUE(Services::FormatDouble(h, into, v, false, false));
            // This call returns a string object of its own, which the caller must destroy just
            // like the one from make.
            void* made = Services::FormatDoubleAsNewText(h, v, false, false);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(Units(made), Units(into)) << locale << " " << v;
            StringFactory::destroy(made);
            StringFactory::destroy(into);
        }
        // The smallest long long is written as a subtraction because 9223372036854775808 does not
        // fit the type before the minus is applied.
        for (long long v : {0LL, -9223372036854775807LL - 1, 1234567LL}) {
            void* into = StringFactory::make();
            ASSERT_TRUE(Services::FormatInt(h, into, v));
            void* made = Services::FormatIntAsNewText(h, v);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(Units(made), Units(into)) << locale << " " << v;
            StringFactory::destroy(made);
            StringFactory::destroy(into);
        }
        Factory::destroy(h);
    }
    // With no handle there is no text either: the result is null, not an empty string object that
    // would have to be destroyed.
    EXPECT_EQ(Services::FormatIntAsNewText(nullptr, 1), nullptr);
    EXPECT_EQ(Services::FormatDoubleAsNewText(nullptr, 1.0, false, false), nullptr);
}
