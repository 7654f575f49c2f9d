/*
 * Attaches a byte source or sink to a parse buffer and moves a cursor over it, so that the derived
 * readers decode fields without knowing where the bytes come from. The constructors pick a file or
 * memory handler; later fetches are served from the source's current window or, on a miss, through
 * FetchThroughSource, which turns thrown failures into a plain false. Vectors, points and
 * intervals are built from the derived class's IsNull and ReadDouble, in that order, because both
 * work on the same cursor.
 */
#include "TOVRDefaultBuffer.h"

#include "Gk_Exception.h"
#include "TOVRBufferInputFileHandler.h"
#include "TOVRBufferMemoryHandler.h"
#include "TOVRBufferOutputFileHandler.h"
#include "TOVRErrorEvent.h"
#include "TOVRPoint3D.h"
#include "TOVRVector.h"

// The stream fetched for reading only proves that the file opens; the handler is built from the
// file object itself. Writing returns before that test.
TOVRDefaultBuffer::TOVRDefaultBuffer(TOVRFileHandle const& file, bool write)
    : TOVRBuffer(file), _offset(0) {
    if (write) {
        SetByteSource(new TOVRBufferOutputFileHandler(file));
        return;
    }
    FILE* stream = nullptr;
    if (file != nullptr) file->GetFilePointer(stream, TOVRFile::OpenTypeBinary);
    if (stream == nullptr) {
        TOVRErrorEvent::Fire("could not open input file\n");
        return;
    }
    SetByteSource(new TOVRBufferInputFileHandler(file));
}

TOVRDefaultBuffer::TOVRDefaultBuffer(unsigned char const* data, unsigned int size)
    : TOVRBuffer(TOVRFileHandle()), _offset(0) {
    if (data == nullptr) {
        TOVRErrorEvent::Fire("Input Buffer is Invalid\n");
        return;
    }
    SetByteSource(new TOVRBufferMemoryHandler(data, size));
}

TOVRDefaultBuffer::TOVRDefaultBuffer(TOVRDefaultBuffer const& other)
    : TOVRBuffer(other), _offset(other._offset) {}

TOVRDefaultBuffer::~TOVRDefaultBuffer() = default;

TOVRResult TOVRDefaultBuffer::IsValid() {
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return TOVR_E_FAILURE;
    return source->IsBufferValid() == TOVR_S_SUCCESS ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultBuffer::ReadWideChar(wchar_t&) {
    return TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultBuffer::ReadUInt(unsigned int&) {
    return TOVR_E_FAILURE;
}

TOVRResult TOVRDefaultBuffer::ReadVector(TOVRVector& out) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    // In the text buffer IsNull consumes the '?' of an unset field, so returning here leaves the
    // cursor behind the field and the caller's vector unchanged.
    if (IsNull()) return TOVR_S_SUCCESS;
    double x = 0, y = 0, z = 0;
    TOVRResult const result = Read3Doubles(x, y, z);
    if (result.IsSuccess()) out = TOVRVector(x, y, z);
    return result;
}

TOVRResult TOVRDefaultBuffer::ReadPoint(TOVRPoint3D& out) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (IsNull()) return TOVR_S_SUCCESS;
    double x = 0, y = 0, z = 0;
    TOVRResult const result = Read3Doubles(x, y, z);
    if (result.IsSuccess()) out = TOVRPoint3D(x, y, z);
    return result;
}

// For an unset field low and high keep the caller's values. The presets show through only if
// ReadDouble leaves its argument alone on failure; the text reader overwrites it first with its
// own unset value.
TOVRResult TOVRDefaultBuffer::ReadInterval(double& low, double& high) {
    if (GetByteSource() == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (IsNull()) return TOVR_S_SUCCESS;
    double first = -1.0;
    double second = 0.0;
    TOVRResult result = TOVR_S_SUCCESS;
    result &= ReadDouble(first);
    result &= ReadDouble(second);
    low = first;
    high = second;
    return result;
}

// A failed read does not stop the sequence: the remaining ones still run and move the cursor.
TOVRResult TOVRDefaultBuffer::Read3Doubles(double& a, double& b, double& c) {
    TOVRResult result = TOVR_S_SUCCESS;
    result &= ReadDouble(a);
    result &= ReadDouble(b);
    result &= ReadDouble(c);
    return result;
}

TOVRResult TOVRDefaultBuffer::Write3Doubles(double& a, double& b, double& c) {
    TOVRResult result = TOVR_S_SUCCESS;
    result &= WriteDouble(a);
    result &= WriteDouble(b);
    result &= WriteDouble(c);
    return result;
}

TOVRResult TOVRDefaultBuffer::SetOffset(unsigned long long offset) {
    TOVRResult result = TOVR_E_FAILURE;
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return result;
    // An offset inside the current window needs no refill. Otherwise the source is repositioned
    // first and filled second, and _offset changes only once both succeeded.
    if (source->IsPointerPositionValid(offset)) {
        result = TOVR_S_SUCCESS;
    } else if (!source->AdvancePointerPosition(offset).IsSuccess()) {
        TOVRErrorEvent::Fire("Offset Index beyond file length!!!");
        return TOVR_E_FAILURE;
    } else {
        result = source->FillBuffer();
    }
    if (result.IsSuccess()) _offset = offset;
    return result;
}

TOVRResult TOVRDefaultBuffer::GetOffset(unsigned long long& out) {
    out = _offset;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDefaultBuffer::SetOffsetExplicit(unsigned long long offset) {
    _offset = offset;
    return TOVR_S_SUCCESS;
}

bool TOVRDefaultBuffer::FetchThroughSource(unsigned long long position, unsigned char& c) {
    c = UNSET_CHAR;
    TOVRBufferManager* const source = GetByteSource();
    if (source == nullptr) return false;
    TOVRResult result = TOVR_E_FAILURE;
    // The source writes into a local, so that a fetch which fails half-way still leaves '?' in c.
    unsigned char byte = UNSET_CHAR;
    try {
        result = source->GetByte(position, byte);
    } catch (Gk_Exception const& exception) {
        result = exception.value();
        // The end of a file is the ordinary end of a read: only other failures are reported.
        if (result != TOVR_E_BUFFER_OFFSET)
            TOVRErrorEvent::Fire(
                "TOVRBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!");
    }
    if (!result.IsSuccess()) return false;
    c = byte;
    return true;
}

bool TOVRDefaultBuffer::SkipChars(char const* set) {
    // With nothing to skip, one byte is fetched and given back: the cursor ends where it began,
    // but the source has been asked for that position.
    if (set == nullptr || *set == '\0') {
        unsigned char ignored;
        GetCharFromBuffer(ignored);
        BackUpOneChar();
        return true;
    }
    TOVRBufferManager* const source = GetByteSource();
    for (;;) {
        // Whole runs inside the window are scanned without a fetch per byte.
        unsigned long long available = 0;
        unsigned char const* run =
            source != nullptr ? source->PeekWindow(_offset, available) : nullptr;
        // If the whole window belongs to the set, the cursor lands just behind it, the next
        // PeekWindow returns null, and the single fetch below moves the window. With 3 blanks left
        // in the window, _offset grows by 3 and the fourth byte comes from that fetch.
        if (run != nullptr) {
            unsigned long long i = 0;
            while (i < available && IsOneOf(run[i], set))
                ++i;
            _offset += i;
            if (i < available) return true;
            continue;
        }
        unsigned char c;
        if (!GetDataCharFromBuffer(c) || !IsOneOf(c, set)) break;
    }
    // The fetch advanced the cursor past the byte that ended the skip, or past the end of the
    // data; one step back undoes either.
    BackUpOneChar();
    return true;
}
