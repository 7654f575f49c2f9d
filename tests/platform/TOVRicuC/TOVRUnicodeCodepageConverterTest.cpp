// Code-page converters: opening, substitution that never sticks, and threads sharing one.
#include "TOVRUnicodeCodepageConverter.h"
#include "TOVRUnicodeStringFactory.h"
#include "TOVRUnicodeStringServices.h"

#include "IcuTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Converter = TOVRUnicodeCodepageConverter;
using Factory = TOVRUnicodeStringFactory;
using Services = TOVRUnicodeStringServices;

namespace {

// Opens a converter for one test and closes it at the end of the scope. The default values of h
// and ok are in place before the constructor body runs, so open works on a null handle. The
// destructor closes even after a failed open, when h is null. Copying is deleted because two
// owners would close one handle twice.
struct Cnv {
    explicit Cnv(char const* name) { ok = Converter::open(name, h); }
    ~Cnv() { Converter::close(h); }
    Cnv(Cnv const&) = delete;
    Cnv& operator=(Cnv const&) = delete;
    void* h = nullptr;
    bool ok = false;
};

// The size is measured with the code page's own substitution, which may be longer than a
// caller's: the result holds size bytes, the conversion's terminator and padding included.
std::string Encode(void const* text, void* cnv, char substitute) {
    // The checks here are EXPECT, since gtest's ASSERT can only return from a void function. The
    // spare byte beyond size leaves room for a terminator and keeps the buffer from being empty
    // for an empty text.
    int const size = Services::getAsMBCSsize(text, cnv);
    EXPECT_GE(size, 0);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    EXPECT_TRUE(Services::getAsMBCS(text, cnv, buffer.data(), size + 1, substitute));
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

} // namespace

// Both spellings of "no name" have to open, and each open must give a converter of its own, as
// each Cnv closes its handle separately. The names are compared as text, so the two only have to
// agree on the code page.
TEST(TOVRUnicodeCodepageConverter, NullAndEmptyNamesOpenTheDefault) {
    Cnv byNull(nullptr);
    Cnv byEmpty("");
    ASSERT_TRUE(byNull.ok);
    ASSERT_TRUE(byEmpty.ok);
    EXPECT_NE(byNull.h, byEmpty.h);
    EXPECT_STREQ(Converter::getName(byNull.h), Converter::getName(byEmpty.h));
    EXPECT_STREQ(Services::getDefaultCodepage(), "UTF-8");
}

TEST(TOVRUnicodeCodepageConverter, UnknownNameGivesNoConverter) {
    // The handle starts as a made-up non-null value, so the null check below passes only if the
    // failed open itself cleared it.
    void* h = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(Converter::open("no-such-code-page", h));
    EXPECT_EQ(h, nullptr);
    // Resetting and closing a null converter must do nothing, and its name is the empty text
    // rather than a null pointer. The destructor of Cnv relies on this after a failed open.
    Converter::reset(nullptr);
    Converter::close(h);
    EXPECT_STREQ(Converter::getName(nullptr), "");
}

TEST(TOVRUnicodeCodepageConverter, CallerSubstituteNeverSticks) {
    Cnv ascii("US-ASCII");
    ASSERT_TRUE(ascii.ok);
    Str text(Factory::make("caf\xc3\xa9!", nullptr));
    // Substitute 0 means the converter's own replacement, the byte 0x1A for US-ASCII. The same
    // call is repeated after each caller's substitute: had '*' or '_' stayed in the converter, it
    // would turn up here instead.
    EXPECT_EQ(Encode(text.h, ascii.h, 0), "caf\x1a!");
    EXPECT_STREQ(Encode(text.h, ascii.h, '*').c_str(), "caf*!");
    EXPECT_EQ(Encode(text.h, ascii.h, 0), "caf\x1a!");
    Converter::reset(ascii.h);
    EXPECT_STREQ(Encode(text.h, ascii.h, '_').c_str(), "caf_!");
    EXPECT_EQ(Encode(text.h, ascii.h, 0), "caf\x1a!");
}

TEST(TOVRUnicodeCodepageConverter, Utf8SubstitutesLoneSurrogatesLikeItsConverter) {
    Cnv utf8("UTF-8");
    // 0xD800 is a high surrogate with no low one after it, so it has no encoding and must be
    // substituted. The final 0 ends the array, because make gets no length.
    unsigned short const units[] = {'a', 0xD800, 'b', 0};
    Str text(Factory::make(units));
    // The converter's own substitute is U+FFFD, three bytes in UTF-8. The literal is split because
    // "\xbdb" would be read as one longer hex escape.
    EXPECT_EQ(Encode(text.h, utf8.h, 0), "a\xef\xbf\xbd"
                                         "b");
    // Measuring gives 5 bytes, 1 + 3 + 1, while "a*b" fills only 3. c_str() ends the comparison at
    // the first zero, so the unused tail does not count.
    EXPECT_STREQ(Encode(text.h, utf8.h, '*').c_str(), "a*b");
}

TEST(TOVRUnicodeCodepageConverter, WideCodePageTakesTheSubstituteAsACharacter) {
    Cnv utf16("UTF-16LE");
    ASSERT_TRUE(utf16.ok);
    unsigned short const units[] = {'a', 0xDC00, 0};
    Str text(Factory::make(units));
    std::string const bytes = Encode(text.h, utf16.h, '*');
    ASSERT_GE(bytes.size(), 4u);
    // In UTF-16LE the substitute '*' has to become the two bytes 2A 00, not a lone 2A that would
    // shift what follows. The length 4 is given because the expected bytes contain zeros.
    EXPECT_EQ(bytes.substr(0, 4), std::string("a\0*\0", 4));
}

TEST(TOVRUnicodeCodepageConverter, StatefulCodePageMeasuresWhatItWrites) {
    Cnv jis("ISO-2022-JP");
    ASSERT_TRUE(jis.ok);
    // The two kanji between ASCII letters make the encoder switch character sets and back. With
    // three-byte escapes that is 1 + 3 + 4 + 3 + 1 = 12 bytes, so a size that left out the escapes
    // would be too small.
    unsigned short const units[] = {'a', 0x65E5, 0x672C, 'b', 0};
    Str text(Factory::make(units));
    int const size = Services::getAsMBCSsize(text.h, jis.h);
    std::string const bytes = Encode(text.h, jis.h, 0);
    EXPECT_EQ(static_cast<int>(bytes.size()), size);
    // Decoding gives the text back.
    bool substituted = false;
    Str back(Factory::makeWithConverter(bytes.c_str(), jis.h, substituted));
    EXPECT_FALSE(substituted);
    // Starts at a value other than 0, so equality has to be reported by the comparison.
    int result = 1;
    ASSERT_TRUE(Services::compareCodePointOrder(text.h, back.h, result));
    EXPECT_EQ(result, 0);
}

TEST(TOVRUnicodeCodepageConverter, ThreadsConvertingThroughOneConverterStayApart) {
    Cnv jis("ISO-2022-JP");
    ASSERT_TRUE(jis.ok);
    unsigned short const a[] = {0x65E5, 'x', 0x672C, 0x8A9E, 0};
    unsigned short const b[] = {'p', 'l', 'a', 'i', 'n', 0x30AB, 0};
    Str ta(Factory::make(a));
    Str tb(Factory::make(b));
    // The expected bytes are made before any thread starts, while nothing else uses the converter.
    std::string const ea = Encode(ta.h, jis.h, 0);
    std::string const eb = Encode(tb.h, jis.h, 0);
    std::vector<std::thread> threads;
    // One counter per thread, so no lock is needed; the main thread reads them only after the
    // joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // The parity of i + t gives neighbouring threads different texts in the same
                // round, so state leaking from one conversion to another would show as wrong
                // bytes.
                bool const first = (i + t) % 2 == 0;
                void const* text = first ? ta.h : tb.h;
                char buffer[64];
                // Both texts can be encoded in full, so the '*' passed on every third round must
                // not change the result. It only makes the threads disagree about the substitute
                // while they share the converter.
                bool const ok =
                    Services::getAsMBCS(text, jis.h, buffer, 64, (i % 3 == 0) ? '*' : 0);
                if (!ok || std::string(buffer) != (first ? ea : eb))
                    ++mismatches[static_cast<std::size_t>(t)];
                bool substituted = false;
                Str back(Factory::makeWithConverter(first ? ea.c_str() : eb.c_str(), jis.h,
                                                    substituted));
                int result = 1;
                Services::compareCodePointOrder(text, back.h, result);
                if (substituted || result != 0) ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}
