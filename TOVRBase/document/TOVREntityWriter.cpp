/*
 * Holds the shared buffer handle for derived writers, which supply the writing.
 */
#include "TOVREntityWriter.h"

TOVREntityWriter::TOVREntityWriter(TOVRBufferHandle const& buffer) : _buffer(buffer) {}

TOVREntityWriter::~TOVREntityWriter() = default;
