#include "TOVRUnicodeStringServices.h"

#include "TOVRicuCConverter.h"
#include "TOVRicuCString.h"

#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>

using icu::UnicodeString;
using namespace tovricuc;

static_assert(sizeof(wchar_t) == sizeof(UChar32), "wide characters are UTF-32 on the platforms served");
static_assert(sizeof(unsigned short) == sizeof(char16_t), "UTF-16 units are 16-bit");

namespace {

// A size that leaves room for a terminator in an int, else -1.
int SizeOrNone(std::int64_t n) { return n > kMaxUnits ? -1 : static_cast<int>(n); }

std::int64_t UTF8Size(char16_t const* s, std::int32_t n) {
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        char16_t const c = s[i];
        if (c < 0x80) {
            total += 1;
        } else if (c < 0x800) {
            total += 2;
        } else if (U16_IS_LEAD(c) && i + 1 < n && U16_IS_TRAIL(s[i + 1])) {
            total += 4;
            ++i;
        } else {
            // Also an unpaired surrogate, which becomes U+FFFD.
            total += 3;
        }
    }
    return total;
}

std::int32_t CodePointCount(char16_t const* s, std::int32_t n) {
    std::int32_t count = n;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        if (U16_IS_LEAD(s[i]) && U16_IS_TRAIL(s[i + 1])) {
            --count;
            ++i;
        }
    }
    return count;
}

bool EncodeUTF8(char16_t const* src, std::int32_t len, char* buffer, int n, UChar32 subchar) {
    std::int32_t const ascii = NarrowAsciiPrefix(src, len < n ? len : n, buffer);
    if (ascii == len) {
        if (ascii >= n)
            return false;
        buffer[ascii] = '\0';
        return true;
    }
    std::int32_t written = 0;
    std::int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF8WithSub(buffer + ascii, n - ascii, &written, src + ascii, len - ascii, subchar, &subs, &err);
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

bool EncodeUTF32(void const* h, UChar32* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0)
        return false;
    UnicodeString const& s = *AsString(h);
    std::int32_t written = 0;
    std::int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF32WithSub(buffer, n, &written, reinterpret_cast<UChar const*>(s.getBuffer()), s.length(),
                        0xFFFD, &subs, &err);
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

// The converter that gives the caller's substitute byte: a clone of the code page's converter,
// made on first use, so the code page's own converter never carries a substitution of ours.
// Null when the code page cannot take the byte as a substitute. Called under the lock.
UConverter* WithSubstitute(Converter& cnv, char substitute) {
    UErrorCode err = U_ZERO_ERROR;
    if (cnv.custom.isNull()) {
        cnv.custom.adoptInstead(ucnv_clone(cnv.own.getAlias(), &err));
        if (U_FAILURE(err) || cnv.custom.isNull()) {
            cnv.custom.adoptInstead(nullptr);
            return nullptr;
        }
    }
    ucnv_setSubstChars(cnv.custom.getAlias(), &substitute, 1, &err);
    if (U_FAILURE(err)) {
        // A code page of two-byte units or more: the character, converted, is the substitute.
        err = U_ZERO_ERROR;
        UChar const u = static_cast<unsigned char>(substitute);
        ucnv_setSubstString(cnv.custom.getAlias(), &u, 1, &err);
        if (U_FAILURE(err))
            return nullptr;
    }
    return cnv.custom.getAlias();
}

}  // namespace

bool TOVRUnicodeStringServices::nullTerminateString(void* h) {
    return h != nullptr && AsString(h)->getTerminatedBuffer() != nullptr;
}

int TOVRUnicodeStringServices::length(void const* h) { return h == nullptr ? 0 : AsString(h)->length(); }

unsigned short TOVRUnicodeStringServices::charAt(void const* h, int index) {
    if (h == nullptr)
        return 0xFFFF;
    // UnicodeString::charAt answers 0xFFFF outside the text.
    return AsString(h)->charAt(index);
}

bool TOVRUnicodeStringServices::compareCodePointOrder(void const* h, void const* h2, int& result) {
    if (h == nullptr || h2 == nullptr)
        return false;
    result = AsString(h)->compareCodePointOrder(*AsString(h2));
    return true;
}

bool TOVRUnicodeStringServices::compareIgnoringCase(void const* h, void const* h2, int& result) {
    if (h == nullptr || h2 == nullptr)
        return false;
    result = AsString(h)->caseCompare(*AsString(h2), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER);
    return true;
}

bool TOVRUnicodeStringServices::convertToLower(void* h) {
    if (h == nullptr)
        return false;
    return !AsString(h)->toLower(icu::Locale::getRoot()).isBogus();
}

bool TOVRUnicodeStringServices::convertToUpper(void* h) {
    if (h == nullptr)
        return false;
    return !AsString(h)->toUpper(icu::Locale::getRoot()).isBogus();
}

bool TOVRUnicodeStringServices::append(void* h, void const* h2) {
    if (h == nullptr || h2 == nullptr)
        return false;
    // Appending a text to itself is safe: ICU copies a source that lies in its own buffer.
    return !AsString(h)->append(*AsString(h2)).isBogus();
}

bool TOVRUnicodeStringServices::replace(void* h, unsigned short from, unsigned short to) {
    if (h == nullptr)
        return false;
    UnicodeString& s = *AsString(h);
    std::int32_t const first = s.indexOf(static_cast<char16_t>(from));
    if (first < 0 || from == to)
        return true;
    std::int32_t const n = s.length();
    // Writing through the buffer unshares it first; a text without the unit keeps sharing.
    char16_t* units = s.getBuffer(-1);
    if (units == nullptr)
        return false;
    for (std::int32_t i = first; i < n; ++i) {
        if (units[i] == from)
            units[i] = to;
    }
    s.releaseBuffer(n);
    return true;
}

int TOVRUnicodeStringServices::indexOf(void const* h, unsigned short unit, int start) {
    if (h == nullptr)
        return -1;
    return AsString(h)->indexOf(static_cast<char16_t>(unit), start < 0 ? 0 : start);
}

int TOVRUnicodeStringServices::indexOf(void const* h, void const* needle, int start) {
    if (h == nullptr || needle == nullptr)
        return -1;
    return AsString(h)->indexOf(*AsString(needle), start < 0 ? 0 : start);
}

int TOVRUnicodeStringServices::lastIndexOf(void const* h, unsigned short unit, int start) {
    if (h == nullptr)
        return -1;
    return AsString(h)->lastIndexOf(static_cast<char16_t>(unit), start < 0 ? 0 : start);
}

int TOVRUnicodeStringServices::lastIndexOf(void const* h, void const* needle, int start) {
    if (h == nullptr || needle == nullptr)
        return -1;
    return AsString(h)->lastIndexOf(*AsString(needle), start < 0 ? 0 : start);
}

bool TOVRUnicodeStringServices::substring(void const* h, void*& out, int start, int count) {
    if (h == nullptr)
        return false;
    UnicodeString const& s = *AsString(h);
    std::int32_t const n = s.length();
    if (start < 0 || count < 0 || start > n)
        return false;
    std::int32_t const units = count < n - start ? count : n - start;
    UnicodeString* part = NewString(s.getBuffer() + start, units);
    if (part == nullptr)
        return false;
    out = part;
    return true;
}

bool TOVRUnicodeStringServices::concatenate(void const* h, void const* h2, void*& out) {
    if (h == nullptr || h2 == nullptr)
        return false;
    UnicodeString const& a = *AsString(h);
    UnicodeString const& b = *AsString(h2);
    std::int64_t const total = static_cast<std::int64_t>(a.length()) + b.length();
    if (total > kMaxUnits)
        return false;
    char16_t* buffer = nullptr;
    UnicodeString* joined = NewStringForUnits(static_cast<std::int32_t>(total), buffer);
    if (joined == nullptr)
        return false;
    std::memcpy(buffer, a.getBuffer(), static_cast<std::size_t>(a.length()) * sizeof(char16_t));
    std::memcpy(buffer + a.length(), b.getBuffer(), static_cast<std::size_t>(b.length()) * sizeof(char16_t));
    Commit(joined, static_cast<std::int32_t>(total));
    out = joined;
    return true;
}

int TOVRUnicodeStringServices::hashCode(void const* h) {
    if (h == nullptr)
        return 0;
    UnicodeString const& s = *AsString(h);
    // Every unit counts (ICU's own hash samples long texts, which makes paths that differ in the
    // middle collide); the two halves of the 64-bit hash are folded into one int.
    std::size_t const full = std::hash<std::u16string_view>()(std::u16string_view(s.getBuffer(), s.length()));
    std::uint64_t const wide = full;
    return static_cast<int>(static_cast<std::uint32_t>(wide ^ (wide >> 32)));
}

bool TOVRUnicodeStringServices::getAsMBCS(void const* h, void* converter, char* buffer, int n, char substitute) {
    if (h == nullptr || converter == nullptr || buffer == nullptr || n <= 0)
        return false;
    UnicodeString const& s = *AsString(h);
    Converter& cnv = *AsConverter(converter);
    unsigned char const sub = static_cast<unsigned char>(substitute);
    if (cnv.utf8 && sub < 0x80)
        return EncodeUTF8(s.getBuffer(), s.length(), buffer, n, sub == 0 ? 0xFFFD : sub);
    std::lock_guard<std::mutex> guard(cnv.lock);
    UConverter* u = cnv.own.getAlias();
    if (substitute != 0) {
        u = WithSubstitute(cnv, substitute);
        if (u == nullptr)
            u = cnv.own.getAlias();
    }
    UErrorCode err = U_ZERO_ERROR;
    // ucnv_fromUChars starts from a reset state.
    ucnv_fromUChars(u, buffer, n, s.getBuffer(), s.length(), &err);
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

bool TOVRUnicodeStringServices::getAsWCS(void const* h, wchar_t* buffer, int n) {
    return EncodeUTF32(h, reinterpret_cast<UChar32*>(buffer), n);
}

bool TOVRUnicodeStringServices::getAsUTF8(void const* h, char* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0)
        return false;
    UnicodeString const& s = *AsString(h);
    return EncodeUTF8(s.getBuffer(), s.length(), buffer, n, 0xFFFD);
}

bool TOVRUnicodeStringServices::getAsUTF16(void const* h, unsigned short* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0)
        return false;
    UnicodeString const& s = *AsString(h);
    std::int32_t const len = s.length();
    if (len >= n)
        return false;
    std::memcpy(buffer, s.getBuffer(), static_cast<std::size_t>(len) * sizeof(char16_t));
    buffer[len] = 0;
    return true;
}

bool TOVRUnicodeStringServices::getAsUTF32(void const* h, int* buffer, int n) {
    return EncodeUTF32(h, reinterpret_cast<UChar32*>(buffer), n);
}

int TOVRUnicodeStringServices::getAsMBCSsize(void const* h, void* converter) {
    if (h == nullptr || converter == nullptr)
        return -1;
    UnicodeString const& s = *AsString(h);
    Converter& cnv = *AsConverter(converter);
    if (cnv.utf8)
        return SizeOrNone(UTF8Size(s.getBuffer(), s.length()));
    std::lock_guard<std::mutex> guard(cnv.lock);
    UErrorCode err = U_ZERO_ERROR;
    std::int32_t const size = ucnv_fromUChars(cnv.own.getAlias(), nullptr, 0, s.getBuffer(), s.length(), &err);
    if (U_FAILURE(err) && err != U_BUFFER_OVERFLOW_ERROR)
        return -1;
    return SizeOrNone(size);
}

int TOVRUnicodeStringServices::getAsWCSsize(void const* h) { return getAsUTF32size(h); }

int TOVRUnicodeStringServices::getAsUTF8size(void const* h) {
    if (h == nullptr)
        return -1;
    UnicodeString const& s = *AsString(h);
    return SizeOrNone(UTF8Size(s.getBuffer(), s.length()));
}

int TOVRUnicodeStringServices::getAsUTF16size(void const* h) {
    if (h == nullptr)
        return -1;
    return SizeOrNone(static_cast<std::int64_t>(AsString(h)->length()) + 1);
}

int TOVRUnicodeStringServices::getAsUTF32size(void const* h) {
    if (h == nullptr)
        return -1;
    UnicodeString const& s = *AsString(h);
    return CodePointCount(s.getBuffer(), s.length());
}

char const* TOVRUnicodeStringServices::getDefaultCodepage() {
    char const* name = ucnv_getDefaultName();
    return name == nullptr ? "" : name;
}
