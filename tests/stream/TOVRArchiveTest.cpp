// TOVRArchive: numbers of each width, counts, narrow and wide strings with their length prefixes,
// class records, NaN doubles, short reads and missing streams, and lengths no archive holds.
#include "TOVRArchive.h"

#include "ByteStreamTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Takes ints so that values such as 0xFF can be listed without a cast each; the conversion to char
// keeps the low 8 bits. The tail adds readable text after the binary prefix.
std::string Bytes(std::initializer_list<int> bytes, std::string const& tail = "") {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s + tail;
}

std::string Utf8(TOVRString const& text) {
    // The size has to include the terminator, because the buffer is returned as a C string.
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

// Hands over one byte per call, as a slow stream may.
class TrickleStream : public ScriptedInputStream {
public:
    using ScriptedInputStream::ScriptedInputStream;
    // Requests for 0 bytes or fewer pass unchanged. Any larger request is answered with a single
    // byte at most, so a caller that needs n bytes has to ask repeatedly.
    int read(char* out, int n) override { return ScriptedInputStream::read(out, n > 1 ? 1 : n); }
};

// 0 means that nothing was thrown. An exception of another type is not caught here and fails the
// test.
int CodeOf(std::function<void()> const& f) {
    try {
        f();
    } catch (TOVRArchiveException const& e) {
        return e.code;
    }
    return 0;
}

} // namespace

TEST(TOVRArchive, ReadsNumbersInTheirWidths) {
    // 8 + 2 + 4 + 1 = 15 bytes, read with the lowest byte first: FF FE becomes 0xFEFF, and 10 20
    // 30 40 becomes 0x40302010.
    ScriptedInputStream in(Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFE, 0x10,
                                  0x20, 0x30, 0x40, 0xFF}));
    TOVRArchive archive(&in);
    long l = 0;
    short s = 0;
    int i = 0;
    char c = 0;
    archive >> l >> s >> i >> c;
    EXPECT_EQ(l, 0x0807060504030201L);
    EXPECT_EQ(s, static_cast<short>(0xFEFF));
    EXPECT_EQ(i, 0x40302010);
    EXPECT_EQ(c, static_cast<char>(0xFF));
    EXPECT_EQ(archive.GetBytesRead(), 15);
}

TEST(TOVRArchive, ReadsStringsOfEveryLengthPrefix) {
    // A length starts as one byte. 0xFF there passes on to a 16-bit length, and 0xFFFF there to a
    // 32-bit one. The 16-bit value 0xFFFE (bytes FE FF) instead marks wide text, after which the
    // length starts afresh. Wide characters take four bytes each, so in the fifth case 4 prefix
    // bytes and 2 x 4 text bytes make 12, and 00 F6 01 00 is U+1F600.
    struct Case {
        std::string bytes;
        std::string text;
    } const cases[] = {
        {Bytes({3}, "ABC"), "ABC"},
        {Bytes({0}), ""},
        {Bytes({0xFF, 4, 0}, "ABCD"), "ABCD"},
        {Bytes({0xFF, 0xFF, 0xFF, 5, 0, 0, 0}, "ABCDE"), "ABCDE"},
        {Bytes({0xFF, 0xFE, 0xFF, 2, 0xE9, 0, 0, 0, 0x00, 0xF6, 0x01, 0}), "\u00E9\U0001F600"},
        {Bytes({0xFF, 0xFE, 0xFF, 0xFF, 3, 0},
               Bytes({0x41, 0, 0, 0, 0x42, 0, 0, 0, 0x43, 0, 0, 0})),
         "ABC"},
    };
    for (Case const& c : cases) {
        ScriptedInputStream in(c.bytes);
        TOVRArchive archive(&in);
        TOVRString text;
        archive.RestoreCString(text);
        EXPECT_EQ(Utf8(text), c.text);
        EXPECT_EQ(archive.GetBytesRead(), static_cast<int>(c.bytes.size()));
        // Read piece by piece, the same.
        TrickleStream slow(c.bytes);
        TOVRArchive trickled(&slow);
        trickled.RestoreCString(text);
        EXPECT_EQ(Utf8(text), c.text);
    }
}

TEST(TOVRArchive, ReadsCountsAndLengths) {
    // A count starts with 16 bits: FE FF is 65534, while FF FF announces 32 bits, here 0x00010000
    // = 65536. In a string length the same 0xFFFE is the wide marker, and GetCStringLength reports
    // it as 0xFFFFFFFF, which is therefore not a length.
    ScriptedInputStream in(Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0, 0xFF, 0xFE, 0xFF}));
    TOVRArchive archive(&in);
    EXPECT_EQ(archive.RestoreCount(), 65534u);
    EXPECT_EQ(archive.RestoreCount(), 65536u);
    EXPECT_EQ(archive.GetCStringLength(), 0xFFFFFFFFu);
}

TEST(TOVRArchive, ReadsClassRecords) {
    // Tag 0xFFFF is followed by a 16-bit value, a 16-bit name length and the name: 2 + 2 + 2 + 3 =
    // 9 bytes. Tag 0x7FFF is followed by 32 bits, which make 6 bytes in all. Both there and in a
    // plain 16-bit tag, the highest bit decides: 0x8001 and 0x80000000 succeed, 0x0001 and
    // 0x7FFFFFFF fail.
    struct Case {
        std::string bytes;
        char const* expected;
        TOVRResult result;
        unsigned short tag;
        int consumed;
        char const* name; // what className holds afterwards
    } const cases[] = {
        {Bytes({0xFF, 0xFF, 1, 0, 3, 0}, "Abc"), "", TOVR_S_SUCCESS, 0xFFFF, 9, "Abc"},
        {Bytes({0xFF, 0xFF, 1, 0, 3, 0}, "Abc"), "Abc", TOVR_S_SUCCESS, 0xFFFF, 9, "Abc"},
        {Bytes({0xFF, 0xFF, 1, 0, 3, 0}, "Abc"), "Abd", TOVR_E_FAILURE, 0xFFFF, 9, "Abd"},
        {Bytes({0x01, 0x80, 0x55}), "X", TOVR_S_SUCCESS, 0x8001, 2, "X"},
        {Bytes({0x01, 0x00}), "", TOVR_E_FAILURE, 0x0001, 2, ""},
        {Bytes({0xFF, 0x7F, 0, 0, 0, 0x80}), "", TOVR_S_SUCCESS, 0x7FFF, 6, ""},
        {Bytes({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}), "", TOVR_E_FAILURE, 0x7FFF, 6, ""},
        // A name of 64 characters is refused before it is read.
        {Bytes({0xFF, 0xFF, 1, 0, 64, 0}, std::string(64, 'n')), "", TOVR_E_FAILURE, 0xFFFF, 6, ""},
    };
    for (Case const& c : cases) {
        ScriptedInputStream in(c.bytes);
        TOVRArchive archive(&in);
        // Goes in as the expected name and comes out as the one found. An empty name accepts
        // whatever the record holds and receives it; a name that differs makes the call fail and
        // stays as it was, though the record has been consumed.
        TOVRString name(c.expected, nullptr);
        unsigned short tag = 0;
        EXPECT_EQ(archive.RestoreClassObject(name, &tag), c.result) << c.expected;
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(archive.GetBytesRead(), c.consumed);
        EXPECT_EQ(Utf8(name), c.name);
    }
    ScriptedInputStream in(Bytes({0xFF, 0xFF, 1, 0, 3, 0}, "Abc"));
    TOVRArchive archive(&in);
    // Both arguments may be null: the name is then not compared and the tag not reported.
    EXPECT_EQ(archive.RestoreClassObject(static_cast<char const*>(nullptr), nullptr),
              TOVR_S_SUCCESS);
}

TEST(TOVRArchive, NaNDoublesThrowAndInfinitiesPass) {
    double const values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -2.5};
    // Three doubles in the byte order of the machine, 24 bytes in all.
    std::string bytes(reinterpret_cast<char const*>(values), sizeof values);
    ScriptedInputStream in(bytes);
    TOVRArchive archive(&in);
    double d = 1.0;
    EXPECT_EQ(CodeOf([&] { archive >> d; }), TOVRArchiveException::NotANumber);
    // The NaN's 8 bytes were consumed before the throw, so this read gets the infinity that
    // follows it.
    EXPECT_EQ(CodeOf([&] { archive >> d; }), 0);
    EXPECT_TRUE(std::isinf(d));
    archive >> d;
    EXPECT_EQ(d, -2.5);
}

TEST(TOVRArchive, ShortReadsThrowAndKeepTheText) {
    // The counter includes the bytes that did arrive before the input ended: 1 + 2 = 3 in the
    // first case, and 4 + 5 = 9 in the third, which breaks off one byte into the second wide
    // character. The target string is assigned only on success.
    struct Case {
        std::string bytes;
        int consumed;
    } const cases[] = {
        {Bytes({5}, "AB"), 3},
        {Bytes({0xFF, 4}), 2},
        {Bytes({0xFF, 0xFE, 0xFF, 2, 0x41, 0, 0, 0, 0x42}), 9},
        {Bytes({}), 0},
    };
    for (Case const& c : cases) {
        ScriptedInputStream in(c.bytes);
        TOVRArchive archive(&in);
        TOVRString text(L"kept");
        EXPECT_EQ(CodeOf([&] { archive.RestoreCString(text); }), TOVRArchiveException::ShortRead);
        EXPECT_EQ(Utf8(text), "kept");
        EXPECT_EQ(archive.GetBytesRead(), c.consumed);
    }
    ScriptedInputStream in(Bytes({1, 2, 3}));
    TOVRArchive archive(&in);
    // An int needs four bytes and the stream holds three; all three are counted.
    int i = 0;
    EXPECT_EQ(CodeOf([&] { archive >> i; }), TOVRArchiveException::ShortRead);
    EXPECT_EQ(archive.GetBytesRead(), 3);
}

TEST(TOVRArchive, RefusesLengthsNoArchiveHolds) {
    // The narrow lengths are 0x7FFFFFFF and 0xFFFFFFFE. The wide one is 0x10000000 = 2^28
    // characters, which at four bytes each make 2^30 bytes. In the last case a marker follows a
    // marker where a length is due. All of them are reported with the same code as a short read.
    struct Case {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"narrow beyond 2^30", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "AB")},
        {"narrow at 2^32 - 2", Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, "AB")},
        {"wide beyond 2^30 bytes", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x10})},
        {"second wide marker", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x41, 0, 0, 0})},
    };
    for (Case const& c : cases) {
        ScriptedInputStream in(c.bytes);
        TOVRArchive archive(&in);
        TOVRString text(L"kept");
        EXPECT_EQ(CodeOf([&] { archive.RestoreCString(text); }), TOVRArchiveException::ShortRead)
            << c.what;
        EXPECT_EQ(Utf8(text), "kept");
    }
    // A length within the bound that the stream does not hold fails once the bytes run out.
    ScriptedInputStream in(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}, "AB"));
    // 0x3FFFFFFF is 2^30 - 1 and passes the bound, so the text is read until the stream ends: 7
    // prefix bytes and the 2 of "AB" make 9.
    TOVRArchive archive(&in);
    TOVRString text;
    EXPECT_EQ(CodeOf([&] { archive.RestoreCString(text); }), TOVRArchiveException::ShortRead);
    EXPECT_EQ(archive.GetBytesRead(), 9);
}

TEST(TOVRArchive, WithoutAStreamEveryReadThrows) {
    TOVRArchive archive(nullptr);
    char bytes[4];
    // Asking for nothing succeeds even without a stream; the first byte wanted makes it throw.
    EXPECT_EQ(archive.Read(bytes, 0), 0);
    EXPECT_EQ(CodeOf([&] { archive.Read(bytes, 1); }), TOVRArchiveException::ShortRead);
    EXPECT_EQ(CodeOf([&] { archive.RestoreCount(); }), TOVRArchiveException::ShortRead);
    TOVRString name;
    EXPECT_EQ(CodeOf([&] { archive.RestoreClassObject(name, nullptr); }),
              TOVRArchiveException::ShortRead);
}

TEST(TOVRArchive, IsnanReportsEveryExponentBitSet) {
    // Infinities count as special too, despite the function's name, since their exponent bits are
    // all set. The largest float, 0x7F7FFFFF, has one of them clear and gives 0.
    struct Case {
        float value;
        bool special;
    } const cases[] = {{std::numeric_limits<float>::quiet_NaN(), true},
                       {std::numeric_limits<float>::infinity(), true},
                       {-std::numeric_limits<float>::infinity(), true},
                       {1.0f, false},
                       {0.0f, false},
                       {std::numeric_limits<float>::max(), false}};
    for (Case const& c : cases) {
        char bytes[4];
        std::memcpy(bytes, &c.value, 4);
        std::uint32_t bits = 0;
        std::memcpy(&bits, bytes, 4);
        int const r = TOVRIsnan(bytes);
        // For a special value the result is its bits with the whole fraction filled: infinity
        // 0x7F800000 gives 0x7FFFFFFF, and minus infinity gives 0xFFFFFFFF, which as an int is -1.
        // Comparing unsigned avoids the sign.
        if (c.special)
            EXPECT_EQ(static_cast<std::uint32_t>(r), bits | 0x007FFFFFu);
        else
            EXPECT_EQ(r, 0);
    }
}
