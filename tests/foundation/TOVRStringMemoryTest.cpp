// What a short text costs: the object and its one allocation, at most 64 bytes for up to 16 UTF-16
// units, however it was made. Measured with the C library's own count of the bytes it has handed
// out (chunk headers included), so only where that count is glibc's.
#include "TOVRNumFormatter.h"
#include "TOVRString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOVR_TEST_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define TOVR_TEST_OWN_ALLOCATOR 1
#endif
#endif

namespace {

constexpr int kTexts = 4096;

// The bytes each text holds: its object and what the heap gained while the texts were made.
double BytesPerText(std::function<TOVRString()> const& make) {
#if defined(__GLIBC__) && !defined(TOVR_TEST_OWN_ALLOCATOR)
    std::vector<TOVRString> texts;
    texts.reserve(kTexts);
    std::size_t const before = mallinfo2().uordblks;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(make());
    std::size_t const after = mallinfo2().uordblks;
    return sizeof(TOVRString) + static_cast<double>(after - before) / kTexts;
#else
    (void)make;
    return 0;
#endif
}

} // namespace

TEST(TOVRStringMemory, ShortTextsCostAtMost64BytesEach) {
#if !defined(__GLIBC__) || defined(TOVR_TEST_OWN_ALLOCATOR)
    GTEST_SKIP() << "the heap's byte count is glibc's, and a sanitizer brings its own heap";
#endif
    std::u16string const sixteen = u"Dimension_Lengt1";
    ASSERT_EQ(sixteen.size(), 16u);
    TOVRString const longer(L"Dimension_Lengt1 and more than that");
    TOVRString const half(L"Dimensio");
    TOVRNumFormatter const c("C");
    struct Case {
        char const* how;
        std::function<TOVRString()> make;
    };
    std::vector<Case> const cases = {
        {"empty", [] { return TOVRString(); }},
        {"UTF-16",
         [&] { return TOVRString(reinterpret_cast<unsigned short const*>(sixteen.c_str())); }},
        {"ASCII as UTF-8", [] { return TOVRString("Dimension_Lengt1", "UTF-8"); }},
        {"beyond ASCII in the default code page",
         [] {
             return TOVRString("\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xbc\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xbc"
                               "\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xbc\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xbc");
         }},
        {"ISO-8859-1", [] { return TOVRString("\xe9t\xe9 1234567890ab", "ISO-8859-1"); }},
        {"wide", [] { return TOVRString(L"\u00e9t\u00e9 \U0001F600 12345678"); }},
        {"one code point", [] { return TOVRString(0x1F600); }},
        {"substring", [&] { return longer.substring(0, 16); }},
        {"concatenation", [&] { return half + half; }},
        {"upper case", [&] { return longer.substring(0, 16).toUpper(); }},
        {"number", [&] { return c.FormatDouble(-0.1234567890123); }},
    };
    for (Case const& k : cases) {
        TOVRString const sample = k.make();
        ASSERT_LE(sample.length(), 16) << k.how;
        EXPECT_LE(BytesPerText(k.make), 64.0) << k.how;
    }
}
