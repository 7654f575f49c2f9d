#include "TOVRSectionWriter.h"

#include "TOVRSectionWalk.h"

TOVRSectionWriter::TOVRSectionWriter(TOVRBufferHandle buffer) : _buffer(buffer), _cursor(0) {}

TOVRSectionWriter::~TOVRSectionWriter() {
    _entityWriters.clear();
}

TOVREntityWriter* TOVRSectionWriter::GetNextKey() {
    return tovrdocument::NextInList(_entityWriters, _cursor);
}

TOVRResult TOVRSectionWriter::PreProcess(TOVRFormatWriter*) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSectionWriter::Write() {
    return tovrdocument::CallEverySectionEntity(
        *this, TOVR_E_EMPTY_SECTION, [](TOVREntityWriter& entity) { return entity.WriteEntity(); });
}

TOVRResult TOVRSectionWriter::PostProcess() {
    return TOVR_S_SUCCESS;
}

TOVRDynamicArray<TOVREntityWriter*> TOVRSectionWriter::GetEntityList() {
    return _entityWriters;
}

int TOVRSectionWriter::GetEntityWriterCount() {
    return _entityWriters.size();
}
