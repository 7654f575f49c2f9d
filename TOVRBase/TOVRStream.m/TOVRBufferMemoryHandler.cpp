#include "TOVRBufferMemoryHandler.h"

#include "TOVRErrorEvent.h"

#include <cstdio>
#include <cstring>

TOVRBufferMemoryHandler::TOVRBufferMemoryHandler(unsigned char const* data, unsigned int size)
    : _hasCopy(false), _sourcePosition(0) {
    if (data == nullptr) {
        TOVRErrorEvent::Fire("MemoryBuffer pointer is NULL!!!");
        return;
    }
    _fileSize = size;
    _bufferSize = size;
    _hasCopy = true;
    // The one fill: the whole block into the window, copied straight from the caller's block.
    if (!AllocateBuffer().IsSuccess()) return;
    std::memcpy(_buffer.get(), data, size);
    _sourcePosition = size;
    PublishWindow();
}

TOVRBufferMemoryHandler::~TOVRBufferMemoryHandler() = default;

void TOVRBufferMemoryHandler::PublishWindow() {
    // The window holds the block from its first byte on: a byte is at its own position.
    if (_buffer.get() != nullptr && _startDataPtr < _sourcePosition)
        SetPeekRange(_startDataPtr, _sourcePosition - _startDataPtr, _buffer.get() + _startDataPtr);
    else
        ClearPeekRange();
}

TOVRResult TOVRBufferMemoryHandler::IsBufferValid() {
    return CheckWindow();
}

TOVRResult TOVRBufferMemoryHandler::AllocateBuffer() {
    return AllocateWindow("TOVRBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!");
}

TOVRResult TOVRBufferMemoryHandler::FillBuffer() {
    if (!_hasCopy) return TOVR_E_NOT_INITIALIZED;
    if (_sourcePosition >= _fileSize) {
        std::fputs("TOVRBufferMemoryHandler::FillBuffer: Reached end of MemoryBuffer !!!!", stdout);
        return TOVR_E_BUFFER_END;
    }
    // Only a block whose window could not be had is left untaken.
    return TOVR_E_BUFFER_INVALID;
}

TOVRResult TOVRBufferMemoryHandler::AdvancePointerPosition(unsigned long long position) {
    if (!_hasCopy) return TOVR_E_NOT_INITIALIZED;
    if (position >= _fileSize) return TOVR_E_BUFFER_OFFSET;
    _startDataPtr = position;
    PublishWindow();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferMemoryHandler::GetByte(unsigned long long position, unsigned char& byte) {
    TOVRResult result = TOVR_S_SUCCESS;
    if (!IsPointerPositionValid(position)) {
        result = AdvancePointerPosition(position);
        if (!result.IsSuccess()) {
            TOVRErrorEvent::Fire(
                "TOVRBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!");
            return result;
        }
        result = FillBuffer();
    }
    // Only positions below the filled part are ever valid, and the window is the block's size.
    if (result.IsSuccess() && IsPointerPositionValid(position))
        byte = _buffer[static_cast<long>(position)];
    return result;
}

TOVRResult TOVRBufferMemoryHandler::GetBytes(unsigned long long position, int count,
                                             unsigned char* out) {
    if (count <= 0) {
        TOVRErrorEvent::Fire("TOVRBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!");
        return TOVR_E_INVALID_ARGUMENT;
    }
    if (out == nullptr) return TOVR_E_INVALID_ARGUMENT;
    return ReadRun(position, static_cast<unsigned long long>(count), out, nullptr);
}

bool TOVRBufferMemoryHandler::SetByte(unsigned char&) {
    return true;
}

TOVRResult TOVRBufferMemoryHandler::SetBytes(unsigned long long, int, unsigned char*) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferMemoryHandler::FlushBuffer() {
    return TOVR_S_SUCCESS;
}
