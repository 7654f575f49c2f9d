/*
 * Answers queries on Text handles, edits them in place and encodes them into caller buffers. The
 * public methods check for null handles and pass the units to the helpers above them, which search
 * with SSE2 where available, compare, hash, measure and encode. Searches refuse a match that would
 * cut a surrogate pair in half. Encoders succeed only if the whole text and its terminator fit, so
 * a caller asks the matching size method first. Work on an ICU converter holds that converter's
 * lock, while UTF-8 mostly goes round the converter.
 */
#include "TOVRUnicodeStringServices.h"

#include "TOVRScratchBuffer.h"
#include "TOVRicuCConverter.h"
#include "TOVRicuCString.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace tovricuc;

// getAsWCS hands its wchar_t buffer to the UTF-32 encoder through a cast, which needs equal sizes.
static_assert(sizeof(wchar_t) == sizeof(UChar32),
              "wide characters are UTF-32 on the platforms served");
// getAsUTF16 copies units as raw bytes into an unsigned short buffer.
static_assert(sizeof(unsigned short) == sizeof(char16_t), "UTF-16 units are 16-bit");

namespace {

// A size that leaves room for a terminator in an int, else -1.
int SizeOrNone(std::int64_t n) {
    return n > kMaxUnits ? -1 : static_cast<int>(n);
}

// --- search and comparison on units ------------------------------------------------------------

// The first position in [from, to) holding unit, else -1.
std::int32_t FindUnit(char16_t const* s, std::int32_t from, std::int32_t to, char16_t unit) {
    std::int32_t i = from;
#if defined(__SSE2__)
    // With eight units or more, the last block, which ends at to, cannot begin before from.
    // Shorter ranges use the plain loop at the end.
    if (to - from >= 8) {
        __m128i const wanted = _mm_set1_epi16(static_cast<short>(unit));
        for (; i + 8 <= to; i += 8) {
            __m128i const block = _mm_loadu_si128(reinterpret_cast<__m128i const*>(s + i));
            int const mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted));
            // The mask has two bits per unit, hence the division: a hit in unit 2 sets bits 4 and
            // 5, and 4 / 2 gives 2.
            if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        }
        if (i == to) return -1;
        // The last units: one block ending at to, less the units already searched.
        std::int32_t const base = to - 8;
        __m128i const block = _mm_loadu_si128(reinterpret_cast<__m128i const*>(s + base));
        // For the range [0, 11) the loop searched 0 to 7, so i is 8 and base is 3. The low 2 * 5 =
        // 10 bits are cleared, which drops units 3 to 7 and leaves 8 to 10.
        int const mask =
            _mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)) & ~((1 << (2 * (i - base))) - 1);
        return mask != 0 ? base + __builtin_ctz(static_cast<unsigned>(mask)) / 2 : -1;
    }
#endif
    for (; i < to; ++i) {
        if (s[i] == unit) return i;
    }
    return -1;
}

// The first position where a and b differ within n units, or n.
std::int32_t Mismatch(char16_t const* a, char16_t const* b, std::int32_t n) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const*>(a + i));
        __m128i const y = _mm_loadu_si128(reinterpret_cast<__m128i const*>(b + i));
        int const equal = _mm_movemask_epi8(_mm_cmpeq_epi16(x, y));
        // The bits above the low 16 are all set in ~equal, but a mismatch always leaves a lower
        // one for the count to find.
        if (equal != 0xFFFF) return i + __builtin_ctz(static_cast<unsigned>(~equal)) / 2;
    }
#endif
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Whether the n units at a and b are equal; short runs in one or two loads.
bool SameUnits(char16_t const* a, char16_t const* b, std::int32_t n) {
    // The size is in bytes: 4 for two units, 8 for four. No case reads past unit n.
    auto same = [&](std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; };
    switch (n) {
    case 0:
        return true;
    case 1:
        return a[0] == b[0];
    case 2:
        return same(4);
    case 3:
        return same(4) && a[2] == b[2];
    case 4:
        return same(8);
    default:
        return Mismatch(a, b, n) == n;
    }
}

// Whether a match of the needle at [at, at + m) in s[0, n) leaves every surrogate pair whole.
bool KeepsPairsWhole(char16_t const* s, std::int32_t n, std::int32_t at, std::int32_t m) {
    // In the text D83D DE00, a search for DE00 alone is refused here, and one for D83D alone by
    // the check at the end. Needs m of at least 1.
    if (U16_IS_TRAIL(s[at]) && at > 0 && U16_IS_LEAD(s[at - 1])) return false;
    std::int32_t const end = at + m;
    return !(U16_IS_LEAD(s[end - 1]) && end < n && U16_IS_TRAIL(s[end]));
}

std::int32_t IndexOf(Text const& t, char16_t const* needle, std::int32_t m, std::int32_t start) {
    std::int32_t const n = t.length();
    // An empty needle is never found. A needle longer than the text makes n - m negative and fails
    // the second test, given that callers have clamped start to 0 or more.
    if (m <= 0 || start > n - m) return -1;
    char16_t const* s = t.units();
    std::int32_t const candidates = n - m + 1;
    // Only first positions that leave room for the whole needle are searched, so the comparison
    // stays inside the text: with n = 5 and m = 2 there are 4 candidates, 0 to 3. After a rejected
    // candidate the search resumes one unit on.
    for (std::int32_t at = start; (at = FindUnit(s, at, candidates, needle[0])) >= 0; ++at) {
        if (SameUnits(s + at + 1, needle + 1, m - 1) && KeepsPairsWhole(s, n, at, m)) return at;
    }
    return -1;
}

std::int32_t LastIndexOf(Text const& t, char16_t const* needle, std::int32_t m,
                         std::int32_t start) {
    std::int32_t const n = t.length();
    if (m <= 0 || start > n - m) return -1;
    char16_t const* s = t.units();
    // The scan runs down from the last possible position. Here start is the lowest position
    // accepted, not the place where the scan begins.
    for (std::int32_t at = n - m; at >= start; --at) {
        if (s[at] == needle[0] && Mismatch(s + at + 1, needle + 1, m - 1) == m - 1 &&
            KeepsPairsWhole(s, n, at, m))
            return at;
    }
    return -1;
}

// ICU's code-point order: a unit from a surrogate pair sorts above every BMP unit.
int CompareInCodePointOrder(Text const& a, Text const& b) {
    std::int32_t const na = a.length();
    std::int32_t const nb = b.length();
    std::int32_t const n = na < nb ? na : nb;
    char16_t const* x = a.units();
    char16_t const* y = b.units();
    // A text compared with itself shares its units, so the scan is skipped.
    std::int32_t const i = x == y ? n : Mismatch(x, y, n);
    if (i == n) return na < nb ? -1 : (na > nb ? 1 : 0);
    std::int32_t c1 = x[i];
    std::int32_t c2 = y[i];
    // Plain unit order is already right when either unit is below 0xD800. Above that, surrogates
    // (D800 to DFFF) stand for code points beyond those of the units E000 to FFFF.
    if (c1 >= 0xD800 && c2 >= 0xD800) {
        // The first difference can fall on the second half of a pair whose lead is the same in
        // both texts, so the unit before is looked at too.
        bool const pair1 = (U16_IS_LEAD(c1) && i + 1 < na && U16_IS_TRAIL(x[i + 1])) ||
                           (U16_IS_TRAIL(c1) && i > 0 && U16_IS_LEAD(x[i - 1]));
        bool const pair2 = (U16_IS_LEAD(c2) && i + 1 < nb && U16_IS_TRAIL(y[i + 1])) ||
                           (U16_IS_TRAIL(c2) && i > 0 && U16_IS_LEAD(y[i - 1]));
        // Whatever is not half of a pair moves below the surrogates. U+FF5E becomes 0xD75E and so
        // sorts before a pair beginning with 0xD83D. An unpaired surrogate moves as well and sorts
        // as a BMP value.
        if (!pair1) c1 -= 0x2800;
        if (!pair2) c2 -= 0x2800;
    }
    return c1 < c2 ? -1 : 1;
}

// --- hashing ---------------------------------------------------------------------------------

// A multiply-fold hash over every byte (ICU's own hash samples long texts, which makes paths
// that differ in the middle collide), three independent lanes for long texts.
std::uint64_t Read64(unsigned char const* p) {
    std::uint64_t v;
    // The copy allows any alignment. The value follows the machine's byte order, and so does the
    // hash.
    std::memcpy(&v, p, 8);
    return v;
}

std::uint64_t Read32(unsigned char const* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    // Both halves of the 128-bit product count: 2^63 times 4 is 2^65, whose low half is 0 and high
    // half 2, so the result is 2.
    unsigned __int128 const r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

std::uint64_t HashBytes(unsigned char const* p, std::size_t len) {
    constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
    constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
    constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
    constexpr std::uint64_t k3 = 0x589965cc75374cc3ULL;
    std::uint64_t seed = k0;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (len <= 16) {
        if (len >= 4) {
            // Four reads cover 4 to 16 bytes, overlapping as needed. For 10 bytes step is 4 and
            // the reads start at 0, 4, 6 and 2; for 4 to 7 bytes step is 0 and each read happens
            // twice.
            std::size_t const step = (len >> 3) << 2;
            a = (Read32(p) << 32) | Read32(p + step);
            b = (Read32(p + len - 4) << 32) | Read32(p + len - 4 - step);
        } else if (len > 0) {
            // First, middle and last byte cover one to three bytes; for two bytes the last one is
            // taken twice.
            a = (std::uint64_t(p[0]) << 16) | (std::uint64_t(p[len >> 1]) << 8) | p[len - 1];
        }
    } else if (len <= 32) {
        // Head and tail (overlapping) folded side by side.
        std::uint64_t const head = Fold(Read64(p) ^ k1, Read64(p + 8) ^ seed);
        a = Read64(p + len - 16) ^ k2;
        b = Read64(p + len - 8) ^ k3;
        return Fold(k1 ^ len ^ head, Fold(a, b));
    } else {
        std::size_t i = len;
        // Each round takes 48 bytes, 16 per lane, and the lanes do not wait for one another. The
        // loop stops with 1 to 48 bytes left, so the tail below always has something to read.
        if (i > 48) {
            std::uint64_t lane1 = seed;
            std::uint64_t lane2 = seed;
            do {
                seed = Fold(Read64(p) ^ k1, Read64(p + 8) ^ seed);
                lane1 = Fold(Read64(p + 16) ^ k2, Read64(p + 24) ^ lane1);
                lane2 = Fold(Read64(p + 32) ^ k3, Read64(p + 40) ^ lane2);
                p += 48;
                i -= 48;
            } while (i > 48);
            seed ^= lane1 ^ lane2;
        }
        while (i > 16) {
            seed = Fold(Read64(p) ^ k1, Read64(p + 8) ^ seed);
            p += 16;
            i -= 16;
        }
        // The last 16 bytes of the input, which may reach back into bytes already hashed. For 100
        // bytes, two rounds leave p at 96 and i at 4, so bytes 84 to 99 are read. This stays
        // inside the input because len is above 32 here.
        a = Read64(p + i - 16);
        b = Read64(p + i - 8);
    }
    // The length is mixed in, since overlapping reads can give the same a and b for inputs of
    // different lengths.
    return Fold(k1 ^ len, Fold(a ^ k1, b ^ seed));
}

// --- conversions -----------------------------------------------------------------------------

std::int64_t UTF8Size(char16_t const* s, std::int32_t n) {
    // Kept in 64 bits: at three bytes per unit the total can pass the int range, and SizeOrNone
    // turns that into -1.
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        char16_t const c = s[i];
        if (c < 0x80) {
            total += 1;
        } else if (c < 0x800) {
            total += 2;
        } else if (U16_IS_LEAD(c) && i + 1 < n && U16_IS_TRAIL(s[i + 1])) {
            // A pair is two units but one sequence of four bytes, so the trail is skipped. An "a"
            // followed by U+1F600 is three units and gives 5 bytes.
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
    // Starts from one code point per unit and takes one off for each pair. An unpaired surrogate
    // stays counted, matching the U+FFFD that EncodeUTF32 writes for it.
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
    // The leading ASCII units are narrowed straight into the buffer, at most n of them. ICU sees
    // only what follows, and the cut cannot split a pair because no surrogate is ASCII.
    std::int32_t const ascii = NarrowAsciiPrefix(src, len < n ? len : n, buffer);
    if (ascii == len) {
        // Five ASCII units in a buffer of 5 fail here, as no byte is left for the terminator. The
        // buffer has been written to by then, so its contents mean nothing after a false.
        if (ascii >= n) return false;
        buffer[ascii] = '\0';
        return true;
    }
    std::int32_t written = 0;
    std::int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF8WithSub(buffer + ascii, n - ascii, &written, src + ascii, len - ascii, subchar,
                       &subs, &err);
    // ICU reports a result that fills the buffer without a terminator as a warning, which
    // U_SUCCESS lets through, so it is tested separately.
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

bool EncodeUTF32(void const* h, UChar32* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0) return false;
    Text const& t = *AsText(h);
    std::int32_t written = 0;
    std::int32_t subs = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF32WithSub(buffer, n, &written, t.units(), t.length(), 0xFFFD, &subs, &err);
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

// The converter that gives the caller's substitute byte: a clone of the code page's converter,
// made on first use, so the code page's own converter never carries a substitution of ours.
// Null when the code page cannot take the byte as a substitute. Called under the lock.
UConverter* WithSubstitute(Converter& cnv, char substitute) {
    UErrorCode err = U_ZERO_ERROR;
    // The clone stays in cnv.custom for later calls, and cnv keeps ownership of the pointer
    // returned.
    if (cnv.custom.isNull()) {
        cnv.custom.adoptInstead(ucnv_clone(cnv.own.getAlias(), &err));
        if (U_FAILURE(err) || cnv.custom.isNull()) {
            cnv.custom.adoptInstead(nullptr);
            return nullptr;
        }
    }
    // Set on each call, because the clone still carries the substitute of the previous caller.
    ucnv_setSubstChars(cnv.custom.getAlias(), &substitute, 1, &err);
    if (U_FAILURE(err)) {
        // A code page of two-byte units or more: the character, converted, is the substitute.
        err = U_ZERO_ERROR;
        // Going through unsigned char keeps a byte such as 0xE9 at U+00E9 where char is signed; a
        // sign-extended value would be U+FFE9.
        UChar const u = static_cast<unsigned char>(substitute);
        ucnv_setSubstString(cnv.custom.getAlias(), &u, 1, &err);
        if (U_FAILURE(err)) return nullptr;
    }
    return cnv.custom.getAlias();
}

// Case mapping of the root locale ("": no Turkish, Lithuanian or Greek special cases), in place.
using CaseMapping = int32_t (*)(UChar*, int32_t, UChar const*, int32_t, char const*, UErrorCode*);

bool MapCase(void* h, CaseMapping map) {
    if (h == nullptr) return false;
    Text& t = *AsText(h);
    // ICU maps into other storage only. Most mappings keep the length; the others are measured
    // and mapped again.
    std::int32_t capacity = t.length();
    // Uppercasing "ß" shows the second round: capacity is 1, ICU reports an overflow and a length
    // of 2, and the retry with 2 units yields "SS". The text itself is not touched until a mapping
    // has succeeded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TOVRScratchBuffer<char16_t, 64> room;
        if (!room.TryReserve(static_cast<std::size_t>(capacity))) return false;
        char16_t* const mapped = room.data();
        UErrorCode err = U_ZERO_ERROR;
        std::int32_t const units = map(mapped, capacity, t.units(), t.length(), "", &err);
        // The mapping may fill capacity units, unterminated: the text adds its own terminator.
        if (U_SUCCESS(err)) return t.Assign(mapped, units);
        if (err != U_BUFFER_OVERFLOW_ERROR || units > kMaxUnits) return false;
        capacity = units;
    }
    return false;
}

} // namespace

bool TOVRUnicodeStringServices::nullTerminateString(void* h) {
    // Every text keeps its terminator.
    return h != nullptr;
}

int TOVRUnicodeStringServices::length(void const* h) {
    return h == nullptr ? 0 : AsText(h)->length();
}

unsigned short TOVRUnicodeStringServices::charAt(void const* h, int index) {
    // 0xFFFF can also be a unit of the text, so a caller that must tell the two apart checks the
    // index against length first.
    if (h == nullptr || index < 0 || index >= AsText(h)->length()) return 0xFFFF;
    return AsText(h)->units()[index];
}

bool TOVRUnicodeStringServices::compareCodePointOrder(void const* h, void const* h2, int& result) {
    if (h == nullptr || h2 == nullptr) return false;
    result = CompareInCodePointOrder(*AsText(h), *AsText(h2));
    return true;
}

bool TOVRUnicodeStringServices::compareIgnoringCase(void const* h, void const* h2, int& result) {
    if (h == nullptr || h2 == nullptr) return false;
    Text const& a = *AsText(h);
    Text const& b = *AsText(h2);
    UErrorCode err = U_ZERO_ERROR;
    // Compares by full case folding, so "ß" equals "ss". ICU promises only the sign of the order,
    // which is reduced to -1, 0 or 1 below. result is left alone on failure.
    int32_t const order = u_strCaseCompare(a.units(), a.length(), b.units(), b.length(),
                                           U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &err);
    if (U_FAILURE(err)) return false;
    result = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return true;
}

bool TOVRUnicodeStringServices::convertToLower(void* h) {
    return MapCase(h, &u_strToLower);
}

bool TOVRUnicodeStringServices::convertToUpper(void* h) {
    return MapCase(h, &u_strToUpper);
}

bool TOVRUnicodeStringServices::append(void* h, void const* h2) {
    if (h == nullptr || h2 == nullptr) return false;
    Text& t = *AsText(h);
    Text const& tail = *AsText(h2);
    // Both lengths are taken before anything changes: when h and h2 are the same text, tail's
    // length changes with t's.
    std::int32_t const n = t.length();
    std::int32_t const m = tail.length();
    if (static_cast<std::int64_t>(n) + m > kMaxUnits) return false;
    // Appending a text to itself: its units are read after the buffer has grown.
    char16_t* buffer = t.Reserve(n + m);
    if (buffer == nullptr) return false;
    if (m > 0)
        std::memmove(buffer + n, tail.units(), static_cast<std::size_t>(m) * sizeof(char16_t));
    t.SetLength(n + m);
    return true;
}

bool TOVRUnicodeStringServices::replace(void* h, unsigned short from, unsigned short to) {
    if (h == nullptr) return false;
    Text& t = *AsText(h);
    std::int32_t const n = t.length();
    char16_t* units = t.Reserve(n);
    // Works on single units without regard to pairs, unlike the searches, so replacing a surrogate
    // value also changes halves of pairs. Equal from and to end the loop at once.
    for (std::int32_t i = FindUnit(units, 0, n, from); i >= 0 && from != to;
         i = FindUnit(units, i + 1, n, from))
        units[i] = to;
    return true;
}

int TOVRUnicodeStringServices::indexOf(void const* h, unsigned short unit, int start) {
    if (h == nullptr) return -1;
    Text const& t = *AsText(h);
    char16_t const u = static_cast<char16_t>(unit);
    std::int32_t const from = start < 0 ? 0 : start;
    // A unit that is no surrogate cannot be part of a pair, so the plain scan is enough. A
    // surrogate goes through IndexOf, which finds it only where it stands unpaired.
    if (!U16_IS_SURROGATE(u))
        return from >= t.length() ? -1 : FindUnit(t.units(), from, t.length(), u);
    return IndexOf(t, &u, 1, from);
}

int TOVRUnicodeStringServices::indexOf(void const* h, void const* needle, int start) {
    if (h == nullptr || needle == nullptr) return -1;
    Text const& n = *AsText(needle);
    return IndexOf(*AsText(h), n.units(), n.length(), start < 0 ? 0 : start);
}

int TOVRUnicodeStringServices::lastIndexOf(void const* h, unsigned short unit, int start) {
    if (h == nullptr) return -1;
    char16_t const u = static_cast<char16_t>(unit);
    // As in LastIndexOf, start is the lower bound: the result is the last match at or after it.
    return LastIndexOf(*AsText(h), &u, 1, start < 0 ? 0 : start);
}

int TOVRUnicodeStringServices::lastIndexOf(void const* h, void const* needle, int start) {
    if (h == nullptr || needle == nullptr) return -1;
    Text const& n = *AsText(needle);
    return LastIndexOf(*AsText(h), n.units(), n.length(), start < 0 ? 0 : start);
}

bool TOVRUnicodeStringServices::substring(void const* h, void*& out, int start, int count) {
    if (h == nullptr) return false;
    Text const& t = *AsText(h);
    std::int32_t const n = t.length();
    if (start < 0 || count < 0 || start > n) return false;
    // The count is cut to what is left: start 3 and count 10 in a text of 5 give 2 units, and
    // start equal to the length gives an empty text. Comparing with n - start avoids start +
    // count, which could overflow. The cut is by units and may divide a pair.
    std::int32_t const units = count < n - start ? count : n - start;
    Text* part = Text::Copy(t.units() + start, units);
    if (part == nullptr) return false;
    // out is written only on success, and the new text then belongs to the caller.
    out = part;
    return true;
}

bool TOVRUnicodeStringServices::concatenate(void const* h, void const* h2, void*& out) {
    if (h == nullptr || h2 == nullptr) return false;
    Text const& a = *AsText(h);
    Text const& b = *AsText(h2);
    // Added in 64 bits, as the sum of two lengths may not fit an int before it is checked.
    std::int64_t const total = static_cast<std::int64_t>(a.length()) + b.length();
    if (total > kMaxUnits) return false;
    Text* joined = Text::New(static_cast<std::int32_t>(total));
    if (joined == nullptr) return false;
    char16_t* buffer = joined->Reserve(static_cast<std::int32_t>(total));
    std::memcpy(buffer, a.units(), static_cast<std::size_t>(a.length()) * sizeof(char16_t));
    std::memcpy(buffer + a.length(), b.units(),
                static_cast<std::size_t>(b.length()) * sizeof(char16_t));
    joined->SetLength(static_cast<std::int32_t>(total));
    out = joined;
    return true;
}

int TOVRUnicodeStringServices::hashCode(void const* h) {
    if (h == nullptr) return 0;
    Text const& t = *AsText(h);
    std::uint64_t const full = HashBytes(reinterpret_cast<unsigned char const*>(t.units()),
                                         static_cast<std::size_t>(t.length()) * sizeof(char16_t));
    // Folds the upper half into the lower so that all 64 bits affect the result. Texts with the
    // same units hash alike; texts equal only under compareIgnoringCase need not.
    return static_cast<int>(static_cast<std::uint32_t>(full ^ (full >> 32)));
}

bool TOVRUnicodeStringServices::getAsMBCS(void const* h, void* converter, char* buffer, int n,
                                          char substitute) {
    if (h == nullptr || converter == nullptr || buffer == nullptr || n <= 0) return false;
    Text const& t = *AsText(h);
    Converter& cnv = *AsConverter(converter);
    unsigned char const sub = static_cast<unsigned char>(substitute);
    // This route needs no lock, as it touches no converter state. A zero substitute means U+FFFD
    // here; a substitute of 0x80 or more is no character by itself in UTF-8 and takes the
    // converter route below.
    if (cnv.utf8 && sub < 0x80)
        return EncodeUTF8(t.units(), t.length(), buffer, n, sub == 0 ? 0xFFFD : sub);
    std::lock_guard<std::mutex> guard(cnv.lock);
    UConverter* u = cnv.own.getAlias();
    if (substitute != 0) {
        u = WithSubstitute(cnv, substitute);
        // If the code page refuses the caller's byte, the text is still converted, with the code
        // page's own substitute.
        if (u == nullptr) u = cnv.own.getAlias();
    }
    UErrorCode err = U_ZERO_ERROR;
    // ucnv_fromUChars starts from a reset state.
    ucnv_fromUChars(u, buffer, n, t.units(), t.length(), &err);
    return U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING;
}

bool TOVRUnicodeStringServices::getAsWCS(void const* h, wchar_t* buffer, int n) {
    return EncodeUTF32(h, reinterpret_cast<UChar32*>(buffer), n);
}

bool TOVRUnicodeStringServices::getAsUTF8(void const* h, char* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0) return false;
    Text const& t = *AsText(h);
    return EncodeUTF8(t.units(), t.length(), buffer, n, 0xFFFD);
}

bool TOVRUnicodeStringServices::getAsUTF16(void const* h, unsigned short* buffer, int n) {
    if (h == nullptr || buffer == nullptr || n <= 0) return false;
    Text const& t = *AsText(h);
    std::int32_t const len = t.length();
    // The terminator needs a unit of its own, so a text of 4 units needs n of at least 5. Units
    // are copied as they are, unpaired surrogates included.
    if (len >= n) return false;
    std::memcpy(buffer, t.units(), static_cast<std::size_t>(len) * sizeof(char16_t));
    buffer[len] = 0;
    return true;
}

bool TOVRUnicodeStringServices::getAsUTF32(void const* h, int* buffer, int n) {
    return EncodeUTF32(h, reinterpret_cast<UChar32*>(buffer), n);
}

int TOVRUnicodeStringServices::getAsMBCSsize(void const* h, void* converter) {
    if (h == nullptr || converter == nullptr) return -1;
    Text const& t = *AsText(h);
    Converter& cnv = *AsConverter(converter);
    if (cnv.utf8) return SizeOrNone(UTF8Size(t.units(), t.length()));
    std::lock_guard<std::mutex> guard(cnv.lock);
    UErrorCode err = U_ZERO_ERROR;
    // With no buffer ICU only measures, and the overflow error is then the normal outcome. The
    // size assumes the code page's own substitute and leaves out the terminator.
    std::int32_t const size =
        ucnv_fromUChars(cnv.own.getAlias(), nullptr, 0, t.units(), t.length(), &err);
    if (U_FAILURE(err) && err != U_BUFFER_OVERFLOW_ERROR) return -1;
    return SizeOrNone(size);
}

int TOVRUnicodeStringServices::getAsWCSsize(void const* h) {
    return getAsUTF32size(h);
}

int TOVRUnicodeStringServices::getAsUTF8size(void const* h) {
    if (h == nullptr) return -1;
    Text const& t = *AsText(h);
    return SizeOrNone(UTF8Size(t.units(), t.length()));
}

int TOVRUnicodeStringServices::getAsUTF16size(void const* h) {
    if (h == nullptr) return -1;
    // The terminator is counted here, so the result serves directly as n for getAsUTF16. The other
    // size methods leave it out.
    return AsText(h)->length() + 1;
}

int TOVRUnicodeStringServices::getAsUTF32size(void const* h) {
    if (h == nullptr) return -1;
    Text const& t = *AsText(h);
    return CodePointCount(t.units(), t.length());
}

char const* TOVRUnicodeStringServices::getDefaultCodepage() {
    // The name is ICU's own string and is not the caller's to free.
    char const* name = ucnv_getDefaultName();
    return name == nullptr ? "" : name;
}
