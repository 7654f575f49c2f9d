#include "TOVRUnicodeStringFactory.h"

#include "TOVRUnicodeCodepageConverter.h"
#include "TOVRicuCConverter.h"
#include "TOVRicuCString.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstring>
#include <mutex>

using icu::UnicodeString;
using namespace tovricuc;

namespace {

bool IsScalarValue(std::int64_t c) { return c >= 0 && c <= 0x10FFFF && !U_IS_SURROGATE(c); }

// Length of a zero-terminated text, or -1 when it is too long for one string object.
template <class T>
std::int32_t TerminatedLength(T const* text) {
    std::int64_t n = 0;
    while (text[n] != 0) {
        if (n == kMaxUnits)
            return -1;
        ++n;
    }
    return static_cast<std::int32_t>(n);
}

std::int32_t NarrowLength(char const* text) {
    std::size_t const n = std::strlen(text);
    return n > static_cast<std::size_t>(kMaxUnits) ? -1 : static_cast<std::int32_t>(n);
}

UnicodeString* DecodeThrough(Converter& cnv, char const* text, std::int32_t n, bool& substituted) {
    std::int32_t subs = 0;
    if (cnv.utf8) {
        UnicodeString* s = NewStringFromUTF8(text, n, subs);
        if (subs > 0)
            substituted = true;
        return s;
    }
    std::lock_guard<std::mutex> guard(cnv.lock);
    // Most code pages take at most one unit per byte; the others are measured and converted again.
    std::int32_t capacity = n;
    for (int attempt = 0; attempt < 2; ++attempt) {
        char16_t* buffer = nullptr;
        UnicodeString* s = NewStringForUnits(capacity, buffer);
        if (s == nullptr)
            return nullptr;
        cnv.toUSubstitutions = 0;
        UErrorCode err = U_ZERO_ERROR;
        std::int32_t const units = ucnv_toUChars(cnv.own.getAlias(), buffer, capacity + 1, text, n, &err);
        if (U_SUCCESS(err)) {
            Commit(s, units);
            if (cnv.toUSubstitutions > 0)
                substituted = true;
            return s;
        }
        Commit(s, 0);
        if (err != U_BUFFER_OVERFLOW_ERROR || units > kMaxUnits || attempt == 1) {
            substituted = true;
            return s;
        }
        delete s;
        capacity = units;
    }
    return nullptr;
}

}  // namespace

void* TOVRUnicodeStringFactory::make() { return new UnicodeString(); }

void* TOVRUnicodeStringFactory::make(int const* utf32, bool& bad) {
    if (utf32 == nullptr)
        return make();
    std::int32_t const n = TerminatedLength(utf32);
    if (n < 0) {
        bad = true;
        return make();
    }
    // Measure first: a code point may take two units.
    std::int32_t units = 0;
    std::int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF32WithSub(nullptr, 0, &units, reinterpret_cast<UChar32 const*>(utf32), n, 0xFFFD,
                          &subs, &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) {
        bad = true;
        return make();
    }
    char16_t* buffer = nullptr;
    UnicodeString* s = NewStringForUnits(units, buffer);
    if (s == nullptr)
        return nullptr;
    err = U_ZERO_ERROR;
    subs = 0;
    std::int32_t written = 0;
    u_strFromUTF32WithSub(buffer, units + 1, &written, reinterpret_cast<UChar32 const*>(utf32), n,
                          0xFFFD, &subs, &err);
    if (U_FAILURE(err)) {
        written = 0;
        subs = 1;
    }
    Commit(s, written);
    if (subs > 0)
        bad = true;
    return s;
}

void* TOVRUnicodeStringFactory::make(unsigned short const* utf16) {
    if (utf16 == nullptr)
        return make();
    std::int32_t const n = TerminatedLength(utf16);
    if (n < 0)
        return make();
    return NewString(reinterpret_cast<char16_t const*>(utf16), n);
}

void* TOVRUnicodeStringFactory::make(unsigned short unit) {
    return new UnicodeString(static_cast<char16_t>(unit));
}

void* TOVRUnicodeStringFactory::make(int codePoint) {
    if (!IsScalarValue(codePoint))
        return new UnicodeString(static_cast<char16_t>(0xFFFD));
    return new UnicodeString(static_cast<UChar32>(codePoint));
}

void* TOVRUnicodeStringFactory::make(char const* text, char const* codepage) {
    void* cnv = nullptr;
    if (!TOVRUnicodeCodepageConverter::open(codepage, cnv))
        TOVRUnicodeCodepageConverter::open(nullptr, cnv);
    bool substituted = false;
    void* s = nullptr;
    if (cnv != nullptr)
        s = makeWithConverter(text, cnv, substituted);
    else if (text == nullptr)
        s = make();
    else
        // No converter opens at all: ICU's own default decoding is all that is left.
        s = new UnicodeString(text);
    TOVRUnicodeCodepageConverter::close(cnv);
    return s;
}

void* TOVRUnicodeStringFactory::makeWithConverter(char const* text, void* converter, bool& substituted) {
    if (text == nullptr || *text == '\0')
        return make();
    std::int32_t const n = NarrowLength(text);
    if (n < 0 || converter == nullptr) {
        substituted = true;
        return make();
    }
    return DecodeThrough(*AsConverter(converter), text, n, substituted);
}

void* TOVRUnicodeStringFactory::makeCopy(void const* h) {
    if (h == nullptr)
        return nullptr;
    // Shares a long text's buffer until one side writes to it; ICU counts the sharing atomically.
    return new UnicodeString(*AsString(h));
}

void TOVRUnicodeStringFactory::destroy(void*& h) {
    delete AsString(h);
    h = nullptr;
}
