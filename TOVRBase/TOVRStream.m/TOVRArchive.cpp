/*
 * Restores numbers, counts, strings and class tags from a binary stream, taking the bytes in the
 * host's own order and layout. Everything read passes through ReadExactly, which fills the whole
 * request or throws, so no caller goes on with a partial value. Counts, string lengths and tags
 * start in a short form, in which reserved values announce a wider field behind it. Nothing is
 * rewound on failure: the stream stays where reading stopped.
 */
#include "TOVRArchive.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned int kWideMarker = 0xFFFFFFFFu;
// No archive string comes near this; a length beyond it is a broken file, refused before
// anything is allocated for it.
constexpr std::uint64_t kMaxStringBytes = std::uint64_t(1) << 30;
// Strings are read in pieces of this size: memory follows the bytes that actually arrive.
constexpr std::size_t kPiece = 64 * 1024;

// Values are filled by copying raw bytes into the variable, so a type of another size would shift
// every field after it.
static_assert(sizeof(long) == 8 && sizeof(double) == 8 && sizeof(int) == 4 && sizeof(float) == 4 &&
                  sizeof(short) == 2,
              "the archive's widths are the host's");

[[noreturn]] void Throw(int code) {
    throw TOVRArchiveException(code);
}

// Reads count elements of T in pieces into a buffer with room for a terminator.
template <class T, class ReadFn>
std::vector<T> ReadPieces(std::uint64_t count, ReadFn read) {
    // 20000 ints arrive as 16384 and then 3616. A false length over a short stream thus fails
    // after at most one piece too many has been allocated.
    std::vector<T> buffer;
    std::uint64_t done = 0;
    while (done < count) {
        std::size_t const n =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kPiece / sizeof(T)));
        buffer.resize(static_cast<std::size_t>(done) + n);
        read(buffer.data() + done, n * sizeof(T));
        done += n;
    }
    // The terminator also gives a count of 0 one element, so data() points at a valid empty text.
    buffer.push_back(T(0));
    return buffer;
}

} // namespace

TOVRArchive::TOVRArchive(TOVRInputStream* s) : stream(s), bytesRead(0) {}

// On a short read the bytes that did arrive are already stored and counted in bytesRead, which
// stops at INT_MAX instead of overflowing.
void TOVRArchive::ReadExactly(void* bytes, std::size_t n) {
    if (stream == nullptr) Throw(TOVRArchiveException::ShortRead);
    char* to = static_cast<char*>(bytes);
    std::size_t got = 0;
    // A stream may hand over fewer bytes than it holds; only 0 or -1 mean the end.
    while (got < n) {
        int const wanted = static_cast<int>(std::min<std::size_t>(n - got, INT_MAX));
        int const r = stream->read(to + got, wanted);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
        bytesRead = r > INT_MAX - bytesRead ? INT_MAX : bytesRead + r;
    }
    if (got < n) Throw(TOVRArchiveException::ShortRead);
}

TOVRArchive& TOVRArchive::operator>>(long& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(float& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(double& value) {
    double read = 0;
    ReadExactly(&read, sizeof read);
    // Assigned before the check, so the caller's variable holds the NaN when the exception
    // arrives; after a short read it keeps its old value.
    value = read;
    if (std::isnan(read)) Throw(TOVRArchiveException::NotANumber);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(int& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(unsigned int& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(short& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(unsigned short& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(char& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

TOVRArchive& TOVRArchive::operator>>(unsigned char& value) {
    ReadExactly(&value, sizeof value);
    return *this;
}

int TOVRArchive::Read(char* bytes, int n) {
    if (n <= 0) return 0;
    ReadExactly(bytes, static_cast<std::size_t>(n));
    return n;
}

// Counts up to 65534 take two bytes; 0xFFFF says that the real count follows in four.
unsigned int TOVRArchive::RestoreCount() {
    unsigned short shortCount = 0;
    *this >> shortCount;
    if (shortCount != 0xFFFF) return shortCount;
    unsigned int longCount = 0;
    *this >> longCount;
    return longCount;
}

// The length widens step by step: byte 5 means 5; byte 0xFF and word 300 mean 300; byte 0xFF and
// word 0xFFFF put the length in the next four bytes. Word 0xFFFE is no length but announces
// four-byte characters, and the caller calls again for their count.
unsigned int TOVRArchive::GetCStringLength() {
    unsigned char byteLength = 0;
    *this >> byteLength;
    if (byteLength != 0xFF) return byteLength;
    unsigned short wordLength = 0;
    *this >> wordLength;
    if (wordLength == 0xFFFE) return kWideMarker;
    if (wordLength != 0xFFFF) return wordLength;
    unsigned int longLength = 0;
    *this >> longLength;
    return longLength;
}

void TOVRArchive::RestoreCString(TOVRString& text) {
    auto read = [this](void* to, std::size_t n) { ReadExactly(to, n); };
    unsigned int const length = GetCStringLength();
    if (length != kWideMarker) {
        if (length > kMaxStringBytes) Throw(TOVRArchiveException::ShortRead);
        std::vector<char> const bytes = ReadPieces<char>(length, read);
        text = TOVRString(bytes.data(), nullptr);
        return;
    }
    unsigned int const characters = GetCStringLength();
    // A second marker would be a length of 2^32 - 1 characters: no archive holds one.
    if (characters == kWideMarker || std::uint64_t(characters) * 4 > kMaxStringBytes)
        Throw(TOVRArchiveException::ShortRead);
    std::vector<int> const units = ReadPieces<int>(characters, read);
    text = TOVRString(units.data());
}

TOVRResult TOVRArchive::RestoreClassObject(TOVRString& className, unsigned short* tag) {
    TOVRResult result = TOVR_E_FAILURE;
    unsigned short word = 0;
    *this >> word;
    unsigned int tagValue = 0;
    // The short form keeps its flag in bit 15, moved here to bit 31 to match the long form: 0x8003
    // becomes 0x80000003.
    if (word == 0x7FFF)
        *this >> tagValue;
    else
        tagValue = (static_cast<unsigned int>(word & 0x8000u) << 16) | (word & 0x7FFFu);
    // The caller gets the 16-bit word as read, so a long tag shows up as 0x7FFF.
    if (tag != nullptr) *tag = word;
    if ((tagValue & 0x80000000u) == 0) return result;
    if (word == 0xFFFF) {
        unsigned short schema = 0;
        unsigned short nameLength = 0;
        *this >> schema >> nameLength;
        // 63 characters and the terminator just fill name; a longer name is refused with its bytes
        // still unread.
        if (nameLength > 63) return result;
        char name[64];
        ReadExactly(name, nameLength);
        name[nameLength] = '\0';
        TOVRString const read(name, nullptr);
        // An empty className accepts any class and receives its name; otherwise the names must be
        // equal.
        if (className.length() == 0) {
            className = read;
            result = TOVR_S_SUCCESS;
        } else if (className.compareTo(read) == 0) {
            result = TOVR_S_SUCCESS;
        }
        return result;
    }
    // No name follows such a tag, so className is neither compared nor changed.
    result = TOVR_S_SUCCESS;
    return result;
}

// The name read stays in the local copy; null or "" accepts any class without telling which.
TOVRResult TOVRArchive::RestoreClassObject(char const* className, unsigned short* tag) {
    TOVRString name(className != nullptr ? className : "", nullptr);
    return RestoreClassObject(name, tag);
}

int TOVRIsnan(char* p) {
    if (p == nullptr) return 0;
    std::uint32_t bits = 0;
    std::memcpy(&bits, p, sizeof bits);
    // An exponent of all ones covers infinities as well as NaN. The result is then nonzero:
    // 0x7F800000 gives 0x7FFFFFFF, and with the sign bit set it is -1.
    if ((bits & 0x7F800000u) != 0x7F800000u) return 0;
    return static_cast<int>(bits | 0x007FFFFFu);
}
