#include "TOVRBufferInputFileHandler.h"

#include "Gk_Exception.h"
#include "TOVRErrorEvent.h"
#include "TOVRNativePath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stream of the handler's own on the same open file.
FILE* DuplicateStream(FILE* stream) {
    int const fd = TOVRDuplicateDescriptor(fileno(stream));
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

// Reads at an absolute position, leaving the file offset alone: the file object's stream and the
// other handlers made on it share that offset. Fewer bytes than count at the end of the file;
// error tells a failed read from the end.
std::size_t ReadAt(FILE* stream, unsigned long long position, unsigned char* out, std::size_t count,
                   bool& error) {
    int const fd = fileno(stream);
    std::size_t done = 0;
    error = false;
    while (done < count) {
        ssize_t const got =
            pread(fd, out + done, count - done, static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = true;
            break;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace

// A long part of a run outside the window goes straight into out, up to the end of the data,
// without passing through the window: a copy fewer. The window stays where it was; the first read
// after the run moves it. A short part, and the end of the data, take the window's way.
unsigned long long TOVRBufferInputFileHandler::ReadOutsideWindow(TOVRBufferManager& self,
                                                                 unsigned long long position,
                                                                 unsigned long long count,
                                                                 unsigned char* out) {
    auto& handler = static_cast<TOVRBufferInputFileHandler&>(self);
    // Worth a read of its own once it is as long as a window, or 64 KiB of a larger window.
    unsigned long long const threshold =
        std::min<unsigned long long>(std::max<unsigned long long>(handler._bufferSize, 1), 0x10000);
    if (handler._stream == nullptr || position >= handler._fileSize || count < threshold) return 0;
    bool error = false;
    return ReadAt(handler._stream, position, out,
                  static_cast<std::size_t>(std::min(count, handler._fileSize - position)), error);
}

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
    // Read on where a sequential read of the stream would stand: at the window start after a
    // move, after the window's last byte after a fill. The fill after the last window finds the
    // end of the file.
    unsigned long long const start = _endDataPtr;
    _startDataPtr = start;
    unsigned long long const left = start < _fileSize ? _fileSize - start : 0;
    std::size_t const wanted = static_cast<std::size_t>(left < _bufferSize ? left : _bufferSize);
    bool error = false;
    std::size_t const count =
        wanted != 0 ? ReadAt(_stream, start, _buffer.get(), wanted, error) : 0;
    if (count > 0) {
        _endDataPtr = start + count;
        SetPeekRange(start, count, _buffer.get());
        return TOVR_S_SUCCESS;
    }
    _endDataPtr = start;
    ClearPeekRange();
    if (error) {
        std::fputs("TOVRBufferInputFileHandler::FillBuffer: Error has occured !!!!", stdout);
        return TOVR_E_BUFFER_IO;
    }
    // Nothing where the size promised bytes: the file has shrunk since it was measured. The
    // data now ends here, so that every later read meets the ordinary end of the file instead
    // of this line for each missing byte.
    if (wanted != 0) EndDataAt(start);
    std::fputs("TOVRBufferInputFileHandler::FillBuffer: Reached end of file !!!!", stdout);
    return TOVR_E_BUFFER_END;
}

void TOVRBufferInputFileHandler::EndDataAt(unsigned long long position) {
    unsigned long long end = position;
    struct stat status;
    if (fstat(fileno(_stream), &status) == 0 && status.st_size >= 0 &&
        static_cast<unsigned long long>(status.st_size) < end)
        end = static_cast<unsigned long long>(status.st_size);
    if (end < _fileSize) _fileSize = end;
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
    return ReadRun(position, static_cast<unsigned long long>(count), out, ReadOutsideWindow);
}
