/*
 * Reads typed values from an owned block of bytes and writes that block out for inspection. The
 * typed reads end in Extract, which checks the range, applies the byte order, copies, and only
 * then advances the shared offset. The array and string reads repeat a one-value read, so they
 * keep what they got when the block runs out. A new stream has offset -1, and reads fail until
 * SetOffsetAt or Skip gives it a position. The table dump goes through Peek, which yields the same
 * values without touching the block or the offset.
 */
#include "TOVRMemStream.h"

#include "TOVRErrorEvent.h"
#include "TOVRTemporaryFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copies n bytes to out, in reverse order when asked.
void CopyValue(unsigned char const* from, int n, bool reversed, void* out) {
    unsigned char* to = static_cast<unsigned char*>(out);
    if (!reversed) {
        // A value may start at any offset, aligned or not, so it is copied as bytes and never read
        // through a typed pointer.
        std::memcpy(to, from, static_cast<std::size_t>(n));
        return;
    }
    // With n = 4, the bytes 01 02 03 04 arrive as 04 03 02 01. The two areas must not overlap.
    for (int i = 0; i < n; ++i)
        to[i] = from[n - 1 - i];
}

// The hint of the dumps' temporary names; the numbers tell the three dumps apart.
char const kDumpHint[] = "TOVRBase/TOVRUtilities.m/src/TOVRMemStream";
constexpr unsigned kTableDump = 296;
constexpr unsigned kBlockDump = 386;
constexpr unsigned kRangeDump = 404;

// A dump asked for and not made is said, so that nobody looks for a file that is not there.
void ReportUnwritten(wchar_t const* operation, TOVRFilePath const& path) {
    TOVRString text = TOVRString(L"TOVRMemStream::") + TOVRString(operation) +
                      TOVRString(L": Unable to write the dump");
    // Without a valid path the text ends right after "the dump", as for Dump:
    // "TOVRMemStream::Dump: Unable to write the dump!!!".
    if (path.IsValid()) text += TOVRString(L" to ") + path.GetPath();
    TOVRErrorEvent::Fire(text + TOVRString(L"!!!"));
}

// Hands a new temporary file to write, then leaves it on disk for whoever asked for the dump.
// False, with the error event, when it could not be made or written; what was written of it goes
// with the temporary object.
template <class Write>
bool DumpToTemporaryFile(wchar_t const* operation, TOVRFilePath const& file, unsigned number,
                         Write write) {
    TOVRTemporaryFile temporary(file, kDumpHint, number);
    FILE* const out = temporary.Open("wb+");
    // The flush comes before ferror and Release, so that an error in bytes still buffered counts
    // as a failed dump while the file can still be dropped.
    if (out == nullptr || !write(out) || std::fflush(out) != 0 || std::ferror(out) != 0) {
        TOVRFilePath path;
        temporary.GetPath(path);
        ReportUnwritten(operation, path);
        return false;
    }
    temporary.Release();
    return true;
}

bool WriteBytes(FILE* out, unsigned char const* from, long n) {
    // Zero bytes count as written without calling fwrite, so an empty stream, whose buffer may be
    // null, still dumps successfully to an empty file.
    return n <= 0 ||
           std::fwrite(from, 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
}

// One byte after the other through the stream's own (virtual) one-byte read, until one fails.
template <class T>
bool ExtractEach(TOVRMemStream* s, T* out, int n, bool (TOVRMemStream::*one)(T&)) {
    // A failure part way undoes nothing: with 3 bytes left and n = 5, out[0] to out[2] are filled,
    // the offset is at the end and the result is false.
    if (out == nullptr || n < 1) return false;
    bool read = true;
    for (int i = 0; i < n && read; ++i)
        read = (s->*one)(out[i]);
    return read;
}

} // namespace

TOVRMemStream::TOVRMemStream(bool native)
    : size(0), offset(-1), buffer(nullptr), fileType(TOVRBinaryFileTypeAsStored),
      nativeOrder(native) {}

// The block is kept even when blockSize is zero or negative: size becomes 0, so nothing is read
// from it, but the destructor still deletes it.
TOVRMemStream::TOVRMemStream(unsigned char*& block, long blockSize, bool native)
    : size(block != nullptr && blockSize > 0 ? blockSize : 0), offset(-1), buffer(block),
      fileType(TOVRBinaryFileTypeAsStored), nativeOrder(native) {}

TOVRMemStream::~TOVRMemStream() {
    delete[] buffer;
}

bool TOVRMemStream::Extract(void* out, int n, int* count) {
    if (out == nullptr || offset < 0 || n < 1 || offset >= size) return false;
    unsigned char* const at = buffer + offset;
    if (n == 1) {
        *static_cast<unsigned char*>(out) = *at;
    } else {
        // Checked before anything changes: a read that does not fit leaves the block as it was.
        if (n > size - offset) return false;
        // Reverses the block itself. With nativeOrder false and type AsStored, the bytes 01 02
        // become 02 01 in the block and reach the caller so; a second read at that place turns
        // them back and gives 01 02.
        if (!nativeOrder) std::reverse(at, at + n);
        CopyValue(at, n, fileType == TOVRBinaryFileTypeReversed, out);
    }
    offset += n;
    if (count != nullptr) *count = n;
    return true;
}

bool TOVRMemStream::Peek(long position, int n, void* out) const {
    // Comparing n with size - position, not position + n with size, keeps the sum from
    // overflowing.
    if (position < 0 || n < 1 || position >= size || n > size - position) return false;
    // The in-place reversal of a read and the reversed copy of the file type, at once.
    bool const reversed = n > 1 && (!nativeOrder != (fileType == TOVRBinaryFileTypeReversed));
    CopyValue(buffer + position, n, reversed, out);
    return true;
}

bool TOVRMemStream::ExtractUInt(unsigned int& value) {
    return Extract(&value, 4, nullptr);
}

bool TOVRMemStream::ExtractInt(int& value) {
    return Extract(&value, 4, nullptr);
}

bool TOVRMemStream::ExtractDouble(double& value) {
    return Extract(&value, 8, nullptr);
}

bool TOVRMemStream::ExtractLong(long& value) {
    // The stored value has four bytes but a long may have eight, so it goes through a 32-bit
    // variable and the assignment extends the sign. On a little-endian machine, bytes FE FF FF FF
    // copied as they lie give -2.
    std::int32_t read = 0;
    if (!Extract(&read, 4, nullptr)) return false;
    value = read;
    return true;
}

bool TOVRMemStream::ExtractULong(unsigned long& value) {
    // Unsigned, so the upper half is filled with zeros: the bytes that give -2 in ExtractLong give
    // 4294967294 here.
    std::uint32_t read = 0;
    if (!Extract(&read, 4, nullptr)) return false;
    value = read;
    return true;
}

bool TOVRMemStream::ExtractChar(char& value) {
    return Extract(&value, 1, nullptr);
}

bool TOVRMemStream::ExtractChars(char* out, int n) {
    return ExtractEach(this, out, n, &TOVRMemStream::ExtractChar);
}

bool TOVRMemStream::ExtractUChar(unsigned char& value) {
    return Extract(&value, 1, nullptr);
}

bool TOVRMemStream::ExtractUChars(unsigned char* out, int n) {
    return ExtractEach(this, out, n, &TOVRMemStream::ExtractUChar);
}

bool TOVRMemStream::ExtractWideChar(unsigned short& value) {
    return Extract(&value, 2, nullptr);
}

bool TOVRMemStream::ExtractShort(short& value) {
    return Extract(&value, 2, nullptr);
}

bool TOVRMemStream::ExtractUShort(unsigned short& value) {
    return Extract(&value, 2, nullptr);
}

bool TOVRMemStream::ExtractFloat(float& value) {
    return Extract(&value, 4, nullptr);
}

bool TOVRMemStream::SetOffsetAt(long position) {
    // The position just past the last byte is accepted, although every read there fails.
    if (position < 0 || position > size) return false;
    offset = position;
    return true;
}

void TOVRMemStream::Skip(long n) {
    long target = 0;
    // A sum that overflows is replaced by the limit in the direction of n, and the clamp below
    // then brings it into range. With size 100 and offset 10, Skip(200) gives 100 and Skip(-20)
    // gives -1.
    if (__builtin_add_overflow(offset, n, &target)) target = n > 0 ? LONG_MAX : LONG_MIN;
    offset = target > size ? size : target < 0 ? -1 : target;
}

void TOVRMemStream::MirrorBuffer(int n) {
    if (offset < 0 || offset >= size || n < 2) return;
    // With size 8, offset 6 and n = 4, only bytes 6 and 7 are swapped.
    long const end = n > size - offset ? size : offset + n;
    std::reverse(buffer + offset, buffer + end);
}

bool TOVRMemStream::GetString(int n, TOVRString& text) {
    if (n < 0) return false;
    // No more room than the block can fill.
    std::vector<char> chars;
    chars.reserve(static_cast<std::size_t>(std::min<long>(n, size)) + 1);
    bool read = true;
    for (int i = 0; i < n && read; ++i) {
        char c = 0;
        read = ExtractChar(c);
        if (read) chars.push_back(c);
    }
    chars.push_back('\0');
    text = TOVRString(chars.data(), nullptr);
    return read;
}

bool TOVRMemStream::GetWString(int n, TOVRString& text) {
    if (n < 1) return false;
    std::vector<unsigned short> units;
    // Each unit takes two bytes, so a block of 5 bytes read from offset 0 yields two units; the
    // third read fails and leaves the offset at 4.
    units.reserve(static_cast<std::size_t>(std::min<long>(n, size / 2)) + 1);
    bool read = true;
    for (int i = 0; i < n && read; ++i) {
        unsigned short unit = 0;
        read = ExtractWideChar(unit);
        if (read) units.push_back(unit);
    }
    units.push_back(0);
    text = TOVRString(units.data());
    return read;
}

// The pointer leads into the stream's own block: it must not be deleted, it dies with the stream,
// and later in-place reversals show through it.
unsigned char* TOVRMemStream::GetBuffer() const {
    return offset >= 0 && offset < size ? buffer + offset : nullptr;
}

void TOVRMemStream::Dump(FILE* file) {
    if (file != nullptr) {
        WriteTable(file);
        // The error state is taken before fclose, after which file may no longer be used. The
        // fclose result matters too, since closing writes out what is still buffered.
        bool const failed = std::ferror(file) != 0;
        if (std::fclose(file) != 0 || failed) ReportUnwritten(L"Dump", TOVRFilePath());
    } else if (!DumpToTemporaryFile(L"Dump", TOVRFilePath(), kTableDump, [this](FILE* out) {
                   WriteTable(out);
                   return std::ferror(out) == 0;
               })) {
        // Leaves before the offset is reset. With a file passed in, the offset goes to 0 even when
        // the writing failed.
        return;
    }
    offset = 0;
}

void TOVRMemStream::WriteTable(FILE* file) const {
    std::fprintf(file, "%d\tChar\tASCII\t\tshort\t\t\tint\t\t\tFloat\t\tdouble", 0);
    for (long p = 0; p < size; ++p) {
        unsigned char byte = 0;
        Peek(p, 1, &byte);
        // Tab, line feed and carriage return are spelled out, because written raw they would break
        // the table's columns and rows.
        switch (byte) {
        case 9:
            std::fprintf(file, "\n%ld\t\\t\t", p);
            break;
        case 10:
            std::fprintf(file, "\n%ld\t\\n\t", p);
            break;
        case 13:
            std::fprintf(file, "\n%ld\t%s\t", p, "CR");
            break;
        case 34:
            std::fprintf(file, "\n%ld\t\t", p);
            break;
        default:
            std::fprintf(file, "\n%ld\t%c\t", p, byte);
            break;
        }
        std::fprintf(file, "%u\t", static_cast<unsigned>(byte));
        // Each variable starts at 0 because Peek leaves it alone when the value does not fit. In a
        // block of 3 bytes, the row for position 2 shows 0 as short, int, float and double.
        short s = 0;
        Peek(p, 2, &s);
        std::fprintf(file, "%ld\t%d\t\t", p, s);
        int i = 0;
        Peek(p, 4, &i);
        std::fprintf(file, "%ld\t%20d\t\t", p, i);
        float f = 0;
        Peek(p, 4, &f);
        std::fprintf(file, "%ld\t%20f\t", p, static_cast<double>(f));
        double d = 0;
        Peek(p, 8, &d);
        std::fprintf(file, "%ld\t%4.2E\t", p, d);
    }
}

void TOVRMemStream::DumpStream() {
    // The result can be ignored, since a failure has already been reported by the time it returns.
    DumpToTemporaryFile(L"DumpStream", TOVRFilePath(), kBlockDump,
                        [this](FILE* out) { return WriteBytes(out, buffer, size); });
}

void TOVRMemStream::DumpStream(TOVRFilePath const& file, long start, long end) {
    // Checked before a temporary file is made. An empty range such as start = end = size passes
    // and gives an empty file.
    if (start < 0 || start > end || end > size) {
        ReportUnwritten(L"DumpStream", TOVRFilePath());
        return;
    }
    DumpToTemporaryFile(L"DumpStream", file, kRangeDump,
                        [&](FILE* out) { return WriteBytes(out, buffer + start, end - start); });
}
