#include "TOVRSectionReader.h"

#include "TOVRSectionWalk.h"

TOVRSectionReader::TOVRSectionReader(TOVRBufferHandle buffer) : _buffer(buffer), _cursor(0) {}

TOVRSectionReader::~TOVRSectionReader() {
    _entityReaders.clear();
}

TOVREntityReader* TOVRSectionReader::GetNextKey() {
    return tovrdocument::NextInList(_entityReaders, _cursor);
}

TOVRResult TOVRSectionReader::PreProcess(TOVRFormatReader*) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSectionReader::Read() {
    return tovrdocument::CallEverySectionEntity(
        *this, TOVR_E_EMPTY_SECTION, [](TOVREntityReader& entity) { return entity.ReadEntity(); });
}

TOVRResult TOVRSectionReader::PostProcess() {
    return TOVR_S_SUCCESS;
}

TOVRDynamicArray<TOVREntityReader*> TOVRSectionReader::GetEntityList() {
    return _entityReaders;
}

int TOVRSectionReader::GetEntityReaderCount() {
    return _entityReaders.size();
}
