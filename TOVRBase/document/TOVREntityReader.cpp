#include "TOVREntityReader.h"

#include "TOVRDefaultBuffer.h"
#include "TOVRWarning.h"

#include <cstdint>

namespace {

// Puts the buffer back at offset. A text or binary buffer refuses to move to the end of its data
// (or past it, where reads that ran over the end leave the cursor), although that is where a
// reader that consumed the last record stands: its cursor is then set without moving the window.
TOVRResult RestoreOffset(TOVRBuffer& buffer, unsigned long long offset) {
    unsigned long long now = 0;
    if (buffer.GetOffset(now) == TOVR_S_SUCCESS && now == offset) return TOVR_S_SUCCESS;
    if (offset >= buffer.GetFileSize()) {
        if (auto* const windowed = dynamic_cast<TOVRDefaultBuffer*>(&buffer))
            return windowed->SetOffsetExplicit(offset);
    }
    return buffer.SetOffset(offset);
}

} // namespace

TOVREntityReader::TOVREntityReader(TOVRBufferHandle const& buffer)
    : _entityId(0), _isRoot(false), _buffer(buffer) {}

TOVREntityReader::~TOVREntityReader() = default;

TOVRResult TOVREntityReader::Proprocess(TOVRSectionReader*) {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVREntityReader::GetEntityId(int& id) const {
    id = _entityId;
    return TOVR_S_SUCCESS;
}

TOVRString TOVREntityReader::GetEntityType() const {
    return TOVRString();
}

bool TOVREntityReader::IsEntityRoot() const {
    return _isRoot;
}

TOVRResult TOVREntityReader::DumpData(unsigned long long start, FILE* stream) {
    TOVRResult result = TOVR_E_FAILURE;
    if (stream == nullptr || _buffer == nullptr) return result;
    unsigned long long end = ~0ull;
    result = _buffer->GetOffset(end);
    if (!result.IsSuccess()) return result;
    // A start beyond the cursor would make the unsigned length ask for about 4 GiB.
    if (start > end) return TOVR_E_INVALID_ARGUMENT;
    if (start == end) return TOVR_S_SUCCESS;
    result = _buffer->SetOffset(start);
    // Without the move the bytes read would not be the record's.
    if (!result.IsSuccess()) return result;

    unsigned long long const length64 = end - start;
    if (length64 > UINT32_MAX)
        TOVRWarning::Printf("Possible loss of data because length is greater than uint32_t.\n");
    unsigned int const length = static_cast<unsigned int>(length64);
    TOVRString text;
    if (_buffer->ReadLngString(text, length) == TOVR_S_SUCCESS && length != 0) {
        // The text ends at a zero byte of the data, which may come before length.
        int const units = text.length();
        for (int i = 0; i < units; ++i) {
            unsigned short const unit = text.charAt(i);
            if (start != 0 && unit == '\n') continue;
            std::fprintf(stream, "%c%%", unit);
            std::printf("%c%%", unit);
        }
    }
    RestoreOffset(*_buffer, end);
    return TOVR_S_SUCCESS;
}
