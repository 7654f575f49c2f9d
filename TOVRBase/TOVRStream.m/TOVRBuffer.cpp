#include "TOVRBuffer.h"

TOVRBuffer::TOVRBuffer(TOVRFileHandle const& file) : _file(file) {}

// A copy shares the file and the byte source.
TOVRBuffer::TOVRBuffer(TOVRBuffer const& other)
    : TOVRReferenceCount(other), _file(other._file), _byteSource(other._byteSource) {}

TOVRBuffer::~TOVRBuffer() = default;

unsigned long long TOVRBuffer::GetFileSize() const {
    return _byteSource != nullptr ? _byteSource->GetFileSize() : 0;
}
