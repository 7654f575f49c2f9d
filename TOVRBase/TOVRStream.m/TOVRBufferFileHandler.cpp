/*
 * Sizes, allocates and moves the window through which a file is read or written, over a stream
 * that the destructor closes. A derived handler sets the stream first, then has the size decided,
 * then the buffer allocated, as the input handler's constructor does. After that, a move only
 * repositions an empty window, and the derived handler's fill brings in the bytes.
 */
#include "TOVRBufferFileHandler.h"

#include "TOVRBufferWindow.h"
#include "TOVRWarning.h"

#include <cstdint>
#include <sys/stat.h>

namespace {

unsigned long long g_maximumWindow = TOVRBufferMaximumWindow;

} // namespace

void TOVRSetBufferMaximumWindowForTesting(unsigned long long size) {
    // Zero restores the default. A handler picks the limit up when it decides its size, so windows
    // sized earlier keep theirs.
    g_maximumWindow = size != 0 ? size : TOVRBufferMaximumWindow;
}

unsigned long long TOVRGetBufferMaximumWindow() {
    return g_maximumWindow;
}

TOVRBufferFileHandler::TOVRBufferFileHandler(TOVRFileHandle const& file)
    : _stream(nullptr), _file(file), _dataPtr(nullptr) {}

TOVRBufferFileHandler::~TOVRBufferFileHandler() {
    if (_stream != nullptr) std::fclose(_stream);
}

TOVRResult TOVRBufferFileHandler::DecideFileBufferSize() {
    unsigned long long size = 0;
    bool known = false;
    // The file the handler reads, not whatever the path names by now: another file may have
    // taken the name since the stream was opened.
    struct stat status;
    if (_stream != nullptr && fstat(fileno(_stream), &status) == 0 && status.st_size >= 0) {
        size = static_cast<unsigned long long>(status.st_size);
        known = true;
    }
    // Measuring by seeking moves the stream, hence the return to the start. A failed ftello gives
    // -1, which leaves the size 0.
    if (!known && _stream != nullptr && fseeko(_stream, 0, SEEK_END) == 0) {
        off_t const end = ftello(_stream);
        if (end > 0) size = static_cast<unsigned long long>(end);
        fseeko(_stream, 0, SEEK_SET);
    }
    _fileSize = size;
    unsigned long long const maximum = TOVRGetBufferMaximumWindow();
    _bufferSize = size == 0 ? 2048 : (size > maximum ? maximum : size);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferFileHandler::IsBufferValid() {
    return CheckWindow();
}

TOVRResult TOVRBufferFileHandler::GetByte(unsigned long long, unsigned char&) {
    return TOVR_S_SUCCESS;
}

bool TOVRBufferFileHandler::SetByte(unsigned char&) {
    return true;
}

TOVRResult TOVRBufferFileHandler::GetBytes(unsigned long long, int, unsigned char*) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferFileHandler::SetBytes(unsigned long long, int, unsigned char*) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferFileHandler::AllocateBuffer() {
    TOVRResult const result =
        AllocateWindow("TOVRBufferFileHandler::AllocateBuffer: Buffer size undefined!!!!");
    // Borrowed from _buffer, so the destructor does not free it.
    if (result.IsSuccess()) _dataPtr = _buffer.get();
    return result;
}

TOVRResult TOVRBufferFileHandler::AdvancePointerPosition(unsigned long long position) {
    if (_stream == nullptr) return TOVR_E_NOT_INITIALIZED;
    // For 100 bytes, 99 passes and 100 is refused; an empty file refuses even 0. A refusal leaves
    // the window as it was.
    if (position >= _fileSize) return TOVR_E_BUFFER_OFFSET;
    if (position > UINT32_MAX)
        TOVRWarning::Printf(
            "Possible loss of data because _startDataPtr is greater than uint32_t.\n");
    // Empty until the next fill, which reads at the window start itself: nothing is sought.
    _startDataPtr = position;
    // Equal ends make IsPointerPositionValid false everywhere, and the input handler's fill starts
    // reading from this end.
    _endDataPtr = position;
    ClearPeekRange();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferFileHandler::FillBuffer() {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferFileHandler::FlushBuffer() {
    return TOVR_S_SUCCESS;
}
