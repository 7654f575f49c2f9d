#include "TOVRBufferManager.h"

#include "TOVRErrorEvent.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

TOVRBufferManager::TOVRBufferManager()
    : _buffer(nullptr), _fileSize(0), _bufferSize(0), _startDataPtr(0), _endDataPtr(0),
      _peekStart(0), _peekCount(0), _peekData(nullptr) {}

TOVRBufferManager::~TOVRBufferManager() = default;

TOVRResult TOVRBufferManager::ReadRun(unsigned long long position, unsigned long long total,
                                      unsigned char* out, OutsideRead outside) {
    unsigned long long done = 0;
    while (done < total) {
        // A position past 2^64 - 1 wraps; it lies outside every window and past every end.
        unsigned long long const at = position + done;
        unsigned long long available = 0;
        unsigned char const* const inWindow = PeekWindow(at, available);
        if (inWindow != nullptr) {
            unsigned long long const n = std::min(total - done, available);
            std::memcpy(out + done, inWindow, static_cast<std::size_t>(n));
            done += n;
            continue;
        }
        if (outside != nullptr) {
            unsigned long long const n = outside(*this, at, total - done, out + done);
            if (n != 0) {
                done += n;
                continue;
            }
        }
        TOVRResult const result = GetByte(at, out[done]);
        if (!result.IsSuccess()) return result;
        ++done;
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRBufferManager::CheckWindow() {
    TOVRResult result = TOVR_S_SUCCESS;
    // Both can be reported by one call.
    if (_buffer.get() == nullptr) {
        TOVRErrorEvent::Fire("Buffer is NULL. Looks like allocation of buffer failed!!!");
        result = TOVR_E_BUFFER_INVALID;
    }
    if (_bufferSize == 0) {
        TOVRErrorEvent::Fire("Buffer is allocated of size 0!!!");
        result = TOVR_E_BUFFER_INVALID;
    }
    return result;
}

TOVRResult TOVRBufferManager::AllocateWindow(char const* missing) {
    if (_bufferSize == 0) {
        std::fputs(missing, stdout);
        return TOVR_E_BUFFER_SIZE_UNDEFINED;
    }
    ClearPeekRange();
    // Uninitialised bytes: only what a fill puts there is ever served.
    _buffer.reset(new unsigned char[static_cast<std::size_t>(_bufferSize)]);
    return TOVR_S_SUCCESS;
}
