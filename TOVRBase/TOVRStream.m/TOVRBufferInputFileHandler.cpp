#include "TOVRBufferInputFileHandler.h"

#include "Gk_Exception.h"
#include "TOVRErrorEvent.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A stream of the handler's own on the same open file, close-on-exec.
FILE* DuplicateStream(FILE* stream) {
    int const fd = fcntl(fileno(stream), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    FILE* const own = fdopen(fd, "rb");
    if (own == nullptr) {
        close(fd);
        return nullptr;
    }
    // The handler keeps its own window: a second buffer in the stream would only copy twice.
    setvbuf(own, nullptr, _IONBF, 0);
    return own;
}

} // namespace

TOVRBufferInputFileHandler::TOVRBufferInputFileHandler(TOVRFileHandle const& file)
    : TOVRBufferFileHandler(file) {
    FILE* stream = nullptr;
    if (_file != nullptr) _file->GetFilePointer(stream);
    if (stream != nullptr) _stream = DuplicateStream(stream);
    if (_stream == nullptr) {
        TOVRErrorEvent::Fire("File pointer is NULL!!!");
        return;
    }
    DecideFileBufferSize();
    AllocateBuffer();
}

TOVRBufferInputFileHandler::~TOVRBufferInputFileHandler() = default;

TOVRResult TOVRBufferInputFileHandler::FillBuffer() {
    if (_stream == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (_buffer.get() == nullptr) return TOVR_E_BUFFER_INVALID;
    unsigned long long const left = _startDataPtr < _fileSize ? _fileSize - _startDataPtr : 0;
    std::size_t const wanted = static_cast<std::size_t>(left < _bufferSize ? left : _bufferSize);
    std::size_t const count = wanted != 0 ? std::fread(_buffer.get(), 1, wanted, _stream) : 0;
    if (count > 0) {
        _endDataPtr = _startDataPtr + count;
        SetPeekRange(_startDataPtr, count, _buffer.get());
        return TOVR_S_SUCCESS;
    }
    _endDataPtr = _startDataPtr;
    ClearPeekRange();
    if (std::ferror(_stream)) {
        std::fputs("TOVRBufferInputFileHandler::FillBuffer: Error has occured !!!!", stdout);
        return TOVR_E_BUFFER_IO;
    }
    if (std::feof(_stream)) {
        std::fputs("TOVRBufferInputFileHandler::FillBuffer: Reached end of file !!!!", stdout);
        return TOVR_E_BUFFER_END;
    }
    return TOVR_E_BUFFER_IO;
}

TOVRResult TOVRBufferInputFileHandler::GetByte(unsigned long long position, unsigned char& byte) {
    TOVRResult result = TOVR_S_SUCCESS;
    if (!IsPointerPositionValid(position)) {
        result = AdvancePointerPosition(position);
        if (!result.IsSuccess()) throw Gk_Exception("End of Buffer.", result);
        result = FillBuffer();
    }
    if (result.IsSuccess()) byte = _buffer[static_cast<long>(position - _startDataPtr)];
    return result;
}

TOVRResult TOVRBufferInputFileHandler::GetBytes(unsigned long long position, int count,
                                                unsigned char* out) {
    if (count <= 0) {
        std::fputs("TOVRBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!", stdout);
        return TOVR_E_INVALID_ARGUMENT;
    }
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    unsigned long long const total = static_cast<unsigned long long>(count);
    unsigned long long done = 0;
    while (done < total) {
        // A position past 2^64 - 1 wraps and is refused by the window move like any other.
        unsigned long long const at = position + done;
        if (IsPointerPositionValid(at)) {
            unsigned long long const inWindow = _endDataPtr - at;
            unsigned long long const n = total - done < inWindow ? total - done : inWindow;
            std::memcpy(out + done, _buffer.get() + (at - _startDataPtr),
                        static_cast<std::size_t>(n));
            done += n;
            continue;
        }
        // Whole windows of a long run go straight into out; the window still ends up where
        // moving it window by window would leave it, holding the run's last part.
        if (_stream != nullptr && at < _fileSize && _bufferSize != 0) {
            unsigned long long const remaining = total - done;
            unsigned long long const windows =
                std::min((remaining - 1) / _bufferSize, (_fileSize - at - 1) / _bufferSize);
            if (windows > 0 && fseeko(_stream, static_cast<off_t>(at), SEEK_SET) == 0) {
                std::size_t const n = std::fread(
                    out + done, 1, static_cast<std::size_t>(windows * _bufferSize), _stream);
                done += n;
                if (n != 0) continue;
            }
        }
        TOVRResult const result = GetByte(at, out[done]);
        if (!result.IsSuccess()) return result;
        ++done;
    }
    return TOVR_S_SUCCESS;
}
