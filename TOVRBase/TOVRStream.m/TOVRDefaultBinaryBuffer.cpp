#include "TOVRDefaultBinaryBuffer.h"

#include "Gk_Exception.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRErrorEvent.h"
#include "TOVRString.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The byte reversal of the default mode, for the typed widths.
template <std::size_t N>
void Reverse(unsigned char* bytes) {
    if constexpr (N == 2) {
        std::uint16_t v;
        std::memcpy(&v, bytes, 2);
        v = __builtin_bswap16(v);
        std::memcpy(bytes, &v, 2);
    } else if constexpr (N == 4) {
        std::uint32_t v;
        std::memcpy(&v, bytes, 4);
        v = __builtin_bswap32(v);
        std::memcpy(bytes, &v, 4);
    } else if constexpr (N == 8) {
        std::uint64_t v;
        std::memcpy(&v, bytes, 8);
        v = __builtin_bswap64(v);
        std::memcpy(bytes, &v, 8);
    }
}

// The number of bytes worth fetching for a counted read: a read that needs more than the data
// left fails at the byte after the end however many it asked for, so asking for that byte alone
// gives the same failure without an allocation of the whole count.
std::size_t BoundedCount(std::size_t count, unsigned long long left) {
    return count <= left ? count : static_cast<std::size_t>(left + 1);
}

} // namespace

TOVRDefaultBinaryBuffer::TOVRDefaultBinaryBuffer(TOVRFileHandle const& file, bool write)
    : TOVRDefaultBuffer(file, write), _endianMode(BigEndian) {}

TOVRDefaultBinaryBuffer::TOVRDefaultBinaryBuffer(unsigned char const* data, unsigned int size)
    : TOVRDefaultBuffer(data, size), _endianMode(BigEndian) {}

TOVRDefaultBinaryBuffer::TOVRDefaultBinaryBuffer(TOVRDefaultTxtBuffer const& text)
    : TOVRDefaultBuffer(static_cast<TOVRDefaultBuffer const&>(text)), _endianMode(BigEndian) {}

TOVRDefaultBinaryBuffer::TOVRDefaultBinaryBuffer(TOVRDefaultBinaryBuffer const& other)
    : TOVRDefaultBuffer(other), _endianMode(other._endianMode) {}

TOVRDefaultBinaryBuffer::~TOVRDefaultBinaryBuffer() = default;

// --- fixed-width values ------------------------------------------------------------------------

TOVRResult TOVRDefaultBinaryBuffer::GetBufferBasedOnEndianNess(unsigned long width,
                                                               unsigned char* out) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (out == nullptr || width > static_cast<unsigned long>(INT_MAX))
        return TOVR_E_INVALID_ARGUMENT;
    TOVRResult result = TOVR_E_FAILURE;
    unsigned long long available = 0;
    unsigned char const* const at = source->PeekWindow(_offset, available);
    if (at != nullptr && width != 0 && available >= width) {
        std::memcpy(out, at, width);
        result = TOVR_S_SUCCESS;
    } else {
        try {
            result = source->GetBytes(_offset, static_cast<int>(width), out);
        } catch (Gk_Exception const&) {
            TOVRErrorEvent::Fire("TOVRDefaultBinaryBuffer::GetBufferBasedOnEndianNess: Unable to "
                                 "get next info from buffer!!!");
            throw;
        }
    }
    if (result.IsSuccess()) {
        _offset += width;
        if (_endianMode == BigEndian) MirrorBuffer(out, width);
    }
    return result;
}

template <class T>
TOVRResult TOVRDefaultBinaryBuffer::ReadValue(T& out) {
    unsigned char bytes[sizeof(T)];
    TOVRBufferManager* const source = GetByteSource();
    unsigned long long available = 0;
    unsigned char const* const at =
        source != nullptr ? source->PeekWindow(_offset, available) : nullptr;
    // Inside the window: no call, a constant-size copy and one byte swap.
    if (at != nullptr && available >= sizeof(T)) {
        std::memcpy(bytes, at, sizeof(T));
        _offset += sizeof(T);
        if (_endianMode == BigEndian) Reverse<sizeof(T)>(bytes);
    } else {
        TOVRResult const result = GetBufferBasedOnEndianNess(sizeof(T), bytes);
        if (!result.IsSuccess()) return result;
    }
    std::memcpy(&out, bytes, sizeof(T));
    return TOVR_S_SUCCESS;
}

void TOVRDefaultBinaryBuffer::SetBufferBasedOnEndianNess(unsigned long width,
                                                         unsigned char* bytes) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr || bytes == nullptr || width > static_cast<unsigned long>(INT_MAX))
        return;
    if (_endianMode == BigEndian) MirrorBuffer(bytes, width);
    source->SetBytes(_offset, static_cast<int>(width), bytes);
    _offset += width;
}

template <class T>
TOVRResult TOVRDefaultBinaryBuffer::WriteValue(T const& value) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (_endianMode == BigEndian) Reverse<sizeof(T)>(bytes);
    TOVRResult const result = source->SetBytes(_offset, static_cast<int>(sizeof(T)), bytes);
    _offset += sizeof(T);
    return result;
}

void TOVRDefaultBinaryBuffer::MirrorBuffer(unsigned char* bytes, unsigned long count) {
    if (bytes == nullptr || count < 2) return;
    for (unsigned long i = 0, j = count - 1; i < j; ++i, --j) {
        unsigned char const t = bytes[i];
        bytes[i] = bytes[j];
        bytes[j] = t;
    }
}

TOVRResult TOVRDefaultBinaryBuffer::ReadShort(short& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadUShort(unsigned short& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadInt(int& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadIntOrWhiteSpace(int& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadUInt(unsigned int& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadULngInt(unsigned int& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadULngLng(unsigned long long& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadFloat(float& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadDouble(double& out) {
    return ReadValue(out);
}

TOVRResult TOVRDefaultBinaryBuffer::WriteShort(short& value) {
    return WriteValue(value);
}

TOVRResult TOVRDefaultBinaryBuffer::WriteULngInt(unsigned int& value) {
    return WriteValue(value);
}

TOVRResult TOVRDefaultBinaryBuffer::WriteFloat(float& value) {
    return WriteValue(value);
}

TOVRResult TOVRDefaultBinaryBuffer::WriteDouble(double& value) {
    // Writing nothing while reporting success would lose the value.
    return WriteValue(value);
}

// --- single bytes ----------------------------------------------------------------------------

TOVRResult TOVRDefaultBinaryBuffer::ReadUChar(unsigned char& out) {
    out = UNSET_CHAR;
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    unsigned long long const position = _offset++;
    unsigned long long available = 0;
    unsigned char const* const at = source->PeekWindow(position, available);
    if (at != nullptr) {
        out = *at;
        return TOVR_S_SUCCESS;
    }
    // The end of a file throws here without an event; the cursor has already moved.
    unsigned char byte = UNSET_CHAR;
    TOVRResult const result = source->GetByte(position, byte);
    if (result.IsSuccess()) out = byte;
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadChar(char& out) {
    // Set before the read, which may throw.
    out = static_cast<char>(UNSET_CHAR);
    unsigned char byte = UNSET_CHAR;
    TOVRResult const result = ReadUChar(byte);
    out = static_cast<char>(byte);
    return result.IsSuccess() ? TOVRResult(TOVR_S_SUCCESS) : result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadSingleByteAsInt(int& out) {
    out = -1;
    unsigned char byte = UNSET_CHAR;
    TOVRResult const result = ReadUChar(byte);
    if (result.IsSuccess()) out = byte;
    return result.IsSuccess() ? TOVRResult(TOVR_S_SUCCESS) : result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadBoolean(bool& out) {
    out = false;
    int value = -1;
    TOVRResult const result = ReadSingleByteAsInt(value);
    // A failed read leaves -1, which counts as true.
    out = value != 0;
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::WriteSingleByteAsInt(int& value) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    unsigned char byte = static_cast<unsigned char>(value & 0xFF);
    bool const stored = source->SetByte(byte);
    ++_offset;
    return stored ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadNodeIndex(int& out) {
    short first = 0;
    TOVRResult result = ReadShort(first);
    if (!result.IsSuccess()) return result;
    if (first >= 0) {
        out = first - 1;
        return result;
    }
    // -first in 16 bits: 1 to 32767, and -32768 for -32768.
    short const low = static_cast<short>(-static_cast<int>(first));
    short second = 0;
    result = ReadShort(second);
    out = low + second * 32767 - 1;
    return result;
}

// --- counted strings ---------------------------------------------------------------------------

TOVRResult TOVRDefaultBinaryBuffer::FetchCounted(int count, unsigned char* out, char const* event) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    try {
        return source->GetBytes(_offset, count, out);
    } catch (Gk_Exception const&) {
        TOVRErrorEvent::Fire("%s", event);
        throw;
    }
}

TOVRResult TOVRDefaultBinaryBuffer::GetString(int count, char* out) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (count < 0 || out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    std::memset(out, 0, static_cast<std::size_t>(count) + 1);
    return FetchCounted(count, reinterpret_cast<unsigned char*>(out),
                        "TOVRDefaultBinaryBuffer::GetString: Unable to get next info from "
                        "buffer!!!");
}

TOVRResult TOVRDefaultBinaryBuffer::ReadCountedText(TOVRString& out, int count,
                                                    char const* codePage) {
    if (count <= 0) return TOVR_E_FAILURE;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    std::size_t const fetched = BoundedCount(static_cast<std::size_t>(count), GetDataLeft());
    std::unique_ptr<char[]> bytes(new char[fetched + 1]);
    TOVRResult const result = GetString(static_cast<int>(fetched), bytes.get());
    if (!result.IsSuccess()) return result;
    _offset += static_cast<unsigned long long>(count);
    out = TOVRString(bytes.get(), codePage);
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadAsciiString(TOVRString& out, int count,
                                                    char const* codePage) {
    return ReadCountedText(out, count, codePage);
}

TOVRResult TOVRDefaultBinaryBuffer::ReadUTF8String(TOVRString& out, int count) {
    return ReadCountedText(out, count, "UTF-8");
}

TOVRResult TOVRDefaultBinaryBuffer::GetCharString(int count, char* out) {
    if (count < 1) return TOVR_E_FAILURE;
    TOVRResult const result = GetString(count, out);
    if (result.IsSuccess()) _offset += static_cast<unsigned long long>(count);
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadAsciiStringWithoutLineFeed(char*& out, int count) {
    if (count <= 0) return TOVR_E_FAILURE;
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    std::memset(out, 0, static_cast<std::size_t>(count) + 1);
    TOVRResult const result =
        FetchCounted(count, reinterpret_cast<unsigned char*>(out),
                     "TOVRDefaultBinaryBuffer::ReadAsciiStringWithoutLineFeed: Unable to get next "
                     "info from buffer!!!");
    if (result.IsSuccess()) _offset += static_cast<unsigned long long>(count);
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadWString(int const& count, TOVRString& out) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (count < 0) return TOVR_E_INVALID_ARGUMENT;
    std::size_t const bytes = 2 * static_cast<std::size_t>(count);
    std::size_t const fetched = BoundedCount(bytes, GetDataLeft());
    if (fetched > static_cast<std::size_t>(INT_MAX)) return TOVR_E_INVALID_ARGUMENT;
    // Zeroed, so that the text ends after the units fetched whatever their number.
    std::unique_ptr<unsigned short[]> units(new unsigned short[fetched / 2 + 2]());
    TOVRResult const result =
        FetchCounted(static_cast<int>(fetched), reinterpret_cast<unsigned char*>(units.get()),
                     "TOVRDefaultBinaryBuffer::ReadWString: Unable to get next info from "
                     "buffer!!!");
    if (!result.IsSuccess()) return result;
    _offset += bytes;
    out = TOVRString(units.get());
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultBinaryBuffer::GetBytes(long position, int count, unsigned char* out) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (position < 0) return TOVR_E_INVALID_ARGUMENT;
    try {
        return source->GetBytes(static_cast<unsigned long long>(position), count, out);
    } catch (Gk_Exception const&) {
        TOVRErrorEvent::Fire("TOVRDefaultBinaryBuffer::GetBytes: Unable to get next info from "
                             "buffer!!!");
        throw;
    }
}

// --- runs written -------------------------------------------------------------------------------

TOVRResult TOVRDefaultBinaryBuffer::WriteAsciiString(char*& text) {
    if (text == nullptr) return TOVR_E_INVALID_ARGUMENT;
    std::size_t const length = std::strlen(text);
    if (length > static_cast<std::size_t>(INT_MAX)) return TOVR_E_INVALID_ARGUMENT;
    unsigned char const* bytes = reinterpret_cast<unsigned char const*>(text);
    return WriteBytes(bytes, static_cast<int>(length));
}

TOVRResult TOVRDefaultBinaryBuffer::WriteBytes(unsigned char const*& bytes, int count) {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_NOT_INITIALIZED;
    // The sink only reads the bytes.
    TOVRResult const result = source->SetBytes(_offset, count, const_cast<unsigned char*>(bytes));
    if (result.IsSuccess()) _offset += static_cast<unsigned long long>(count);
    return result;
}

TOVRResult TOVRDefaultBinaryBuffer::FlushBuffer() {
    TOVRBufferManager* const source = GetByteSource();
    if (source != nullptr) source->FlushBuffer();
    return TOVR_S_SUCCESS;
}

// --- the rest -------------------------------------------------------------------------------

bool TOVRDefaultBinaryBuffer::IsEndOfBuffer() {
    TOVRBufferManager* const source = GetByteSource();
    // Without data every loop over it must end at once, as at the end of the data.
    if (source == nullptr) throw Gk_Exception("End of Buffer.", TOVR_E_NOT_INITIALIZED);
    if (source->IsPointerPositionValid(_offset)) return false;
    if (_offset >= GetFileSize()) throw Gk_Exception("End of Buffer.", TOVR_S_SUCCESS);
    return false;
}

bool TOVRDefaultBinaryBuffer::IsCurrentOffsetValid() const {
    return _offset < GetFileSize();
}

TOVRResult TOVRDefaultBinaryBuffer::IsValid() {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadLngString(TOVRString&, unsigned int) {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadLine(TOVRString&) {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRDefaultBinaryBuffer::ReadIntOrShort(int, int&) {
    return TOVR_S_SUCCESS;
}

bool TOVRDefaultBinaryBuffer::IsNull() {
    return false;
}

bool TOVRDefaultBinaryBuffer::IsTxtBuffer() {
    return false;
}
