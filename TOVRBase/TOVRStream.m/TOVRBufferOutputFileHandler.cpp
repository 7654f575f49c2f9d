#include "TOVRBufferOutputFileHandler.h"

#include "TOVRFilePath.h"
#include "TOVRWarning.h"

#include <cstdint>

TOVRBufferOutputFileHandler::TOVRBufferOutputFileHandler(TOVRFileHandle const& file)
    : TOVRBufferFileHandler(file) {
    _endDataPtr = 0;
    TOVRFilePath path;
    if (_file != nullptr && _file->GetFilePath(path).IsSuccess()) _stream = path.OpenFile("wb");
    // The window is the only buffer: each flush is one write, and a short one is seen at once.
    if (_stream != nullptr) setvbuf(_stream, nullptr, _IONBF, 0);
    DecideFileBufferSize();
    AllocateBuffer();
}

TOVRBufferOutputFileHandler::~TOVRBufferOutputFileHandler() {
    // Bytes stored after the owner's last flush would be lost otherwise.
    if (_stream != nullptr) FlushBuffer();
}

bool TOVRBufferOutputFileHandler::SetByte(unsigned char& byte) {
    if (_stream == nullptr || _dataPtr == nullptr) return false;
    if (_endDataPtr >= _bufferSize && FlushBuffer() != TOVR_S_SUCCESS) return false;
    *_dataPtr++ = byte;
    ++_endDataPtr;
    return true;
}

TOVRResult TOVRBufferOutputFileHandler::SetBytes(unsigned long long position, int count,
                                                 unsigned char* bytes) {
    if (count <= 0) {
        std::fputs("TOVRBufferOutputFileHandler::SetBytes: Negative Number Of Bytes !!!", stdout);
        return TOVR_E_INVALID_ARGUMENT;
    }
    if (bytes == nullptr) return TOVR_E_INVALID_ARGUMENT;
    if (position > UINT32_MAX)
        TOVRWarning::Printf("Possible loss of data because iIndex is greater than uint32_t.\n");
    for (int i = 0; i < count; ++i) {
        if (!SetByte(bytes[i])) return TOVR_E_FAILURE;
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferOutputFileHandler::FlushBuffer() {
    if (_stream == nullptr) return TOVR_E_NOT_INITIALIZED;
    if (_endDataPtr == 0) return TOVR_S_SUCCESS;
    std::size_t const stored = static_cast<std::size_t>(_dataPtr - _buffer.get());
    std::size_t const written = std::fwrite(_buffer.get(), 1, stored, _stream);
    if (written == stored) {
        _startDataPtr = 0;
        _endDataPtr = 0;
        _dataPtr = _buffer.get();
        return TOVR_S_SUCCESS;
    }
    // Part of a block is as bad as none: the file no longer holds what was written to it.
    bool const error = std::ferror(_stream) != 0;
    bool const end = !error && std::feof(_stream) != 0;
    std::fclose(_stream);
    _stream = nullptr;
    if (error)
        std::fputs("TOVRBufferOutputFileHandler::FlushBuffer: Error has occured !!!!", stdout);
    if (end)
        std::fputs("TOVRBufferOutputFileHandler::FlushBuffer: Reached end of file !!!!", stdout);
    return end ? TOVR_E_BUFFER_END : TOVR_E_BUFFER_IO;
}
