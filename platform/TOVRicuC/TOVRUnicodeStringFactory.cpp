/*
 * Turns UTF-32, UTF-16, single units, code points and code-page bytes into newly allocated Text
 * objects and hands them out as untyped handles. Input is measured first, so that a text of more
 * than kMaxUnits units never reaches an allocation. Bytes take one path: make opens a converter,
 * makeWithConverter checks the input, and DecodeThrough decodes, directly for UTF-8 and through
 * ICU under the converter's lock otherwise. Where input cannot be used, the methods fall back to
 * an empty text, and those with a flag parameter set it.
 */
#include "TOVRUnicodeStringFactory.h"

#include "TOVRUnicodeCodepageConverter.h"
#include "TOVRicuCConverter.h"
#include "TOVRicuCString.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <cstring>
#include <mutex>

using namespace tovricuc;

namespace {

bool IsScalarValue(std::int64_t c) {
    return c >= 0 && c <= 0x10FFFF && !U_IS_SURROGATE(c);
}

// Length of a zero-terminated text, or -1 when it is too long for one string object.
template <class T>
std::int32_t TerminatedLength(T const* text) {
    // The limit is tested only after a non-zero value is seen, so exactly kMaxUnits values
    // followed by the terminator still pass.
    std::int64_t n = 0;
    while (text[n] != 0) {
        if (n == kMaxUnits) return -1;
        ++n;
    }
    return static_cast<std::int32_t>(n);
}

std::int32_t NarrowLength(char const* text) {
    std::size_t const n = std::strlen(text);
    return n > static_cast<std::size_t>(kMaxUnits) ? -1 : static_cast<std::int32_t>(n);
}

// The UTF-16 form of one value, U+FFFD for a value that is no scalar value; returns the units.
int EncodeCodePoint(std::int64_t c, char16_t* out) {
    if (!IsScalarValue(c)) {
        out[0] = 0xFFFD;
        return 1;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char16_t>(c);
        return 1;
    }
    // U+1F600 becomes the pair 0xD83D 0xDE00.
    out[0] = U16_LEAD(c);
    out[1] = U16_TRAIL(c);
    return 2;
}

Text* DecodeThrough(Converter& cnv, char const* text, std::int32_t n, bool& substituted) {
    std::int32_t subs = 0;
    if (cnv.utf8) {
        Text* t = NewTextFromUTF8(text, n, subs);
        if (subs > 0) substituted = true;
        return t;
    }
    // The lock covers the ICU converter's state and the substitution counter, both shared by all
    // users of this converter.
    std::lock_guard<std::mutex> guard(cnv.lock);
    // Most code pages take at most one unit per byte; the others are measured and converted again.
    std::int32_t capacity = n;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Reset for each attempt, or substitutions counted before an overflow would be reported
        // again with the second one.
        cnv.toUSubstitutions = 0;
        UErrorCode err = U_ZERO_ERROR;
        std::int32_t needed = 0;
        // The decoding may fill the room, unterminated: the text adds its own terminator.
        Text* t = NewDecodedText(capacity, [&](char16_t* dst, std::int32_t room) {
            needed = ucnv_toUChars(cnv.own.getAlias(), dst, room, text, n, &err);
            return U_SUCCESS(err) ? needed : 0;
        });
        if (t == nullptr) break;
        if (U_SUCCESS(err)) {
            if (cnv.toUSubstitutions > 0) substituted = true;
            return t;
        }
        // The text of a failed attempt is still owned here and must go before the retry allocates
        // another.
        Text::Delete(t);
        if (err != U_BUFFER_OVERFLOW_ERROR || needed > kMaxUnits) break;
        capacity = needed;
    }
    // Reached when memory runs out, on an ICU error or when the result is too long: the caller
    // gets an empty text, flagged as a loss.
    substituted = true;
    return Text::New(0);
}

} // namespace

void* TOVRUnicodeStringFactory::make() {
    return Text::New(0);
}

void* TOVRUnicodeStringFactory::make(int const* utf32, bool& bad) {
    if (utf32 == nullptr) return make();
    std::int32_t const n = TerminatedLength(utf32);
    if (n < 0) {
        bad = true;
        return make();
    }
    // The first pass only counts, in 64 bits because n values can need 2n units. It must agree
    // with EncodeCodePoint, which writes without a bound: a bad value counts as one unit, for
    // U+FFFD.
    std::int64_t units = 0;
    for (std::int32_t i = 0; i < n; ++i)
        units += (IsScalarValue(utf32[i]) && utf32[i] >= 0x10000) ? 2 : 1;
    Text* t = units > kMaxUnits ? nullptr : Text::New(static_cast<std::int32_t>(units));
    if (t == nullptr) {
        bad = true;
        return make();
    }
    char16_t* out = t->Reserve(static_cast<std::int32_t>(units));
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!IsScalarValue(utf32[i])) bad = true;
        k += EncodeCodePoint(utf32[i], out + k);
    }
    t->SetLength(k);
    return t;
}

void* TOVRUnicodeStringFactory::make(unsigned short const* utf16) {
    if (utf16 == nullptr) return make();
    std::int32_t const n = TerminatedLength(utf16);
    // This overload has no flag, so an overlong text just comes out empty.
    if (n < 0) return make();
    return Text::Copy(reinterpret_cast<char16_t const*>(utf16), n);
}

void* TOVRUnicodeStringFactory::make(unsigned short unit) {
    char16_t const u = static_cast<char16_t>(unit);
    return Text::Copy(&u, 1);
}

void* TOVRUnicodeStringFactory::make(int codePoint) {
    char16_t units[2];
    return Text::Copy(units, EncodeCodePoint(codePoint, units));
}

void* TOVRUnicodeStringFactory::make(char const* text, char const* codepage) {
    void* cnv = nullptr;
    // An unknown code page name falls back to the default converter, without telling the caller.
    if (!TOVRUnicodeCodepageConverter::open(codepage, cnv))
        TOVRUnicodeCodepageConverter::open(nullptr, cnv);
    bool substituted = false;
    void* s = nullptr;
    if (cnv != nullptr) {
        s = makeWithConverter(text, cnv, substituted);
    } else if (text != nullptr) {
        // No converter opens at all: the bytes are taken as UTF-8, which the default is here.
        std::int32_t subs = 0;
        std::int32_t const n = NarrowLength(text);
        s = n < 0 ? make() : NewTextFromUTF8(text, n, subs);
    } else {
        s = make();
    }
    TOVRUnicodeCodepageConverter::close(cnv);
    return s;
}

void* TOVRUnicodeStringFactory::makeWithConverter(char const* text, void* converter,
                                                  bool& substituted) {
    // Null or empty text returns before the converter is looked at, so a null converter is no loss
    // here and substituted stays as it was.
    if (text == nullptr || *text == '\0') return make();
    std::int32_t const n = NarrowLength(text);
    if (n < 0 || converter == nullptr) {
        substituted = true;
        return make();
    }
    return DecodeThrough(*AsConverter(converter), text, n, substituted);
}

void* TOVRUnicodeStringFactory::makeCopy(void const* h) {
    if (h == nullptr) return nullptr;
    Text const& t = *AsText(h);
    return Text::Copy(t.units(), t.length());
}

void TOVRUnicodeStringFactory::destroy(void*& h) {
    Text::Delete(AsText(h));
    h = nullptr;
}
