#include "TOVRReader.h"

#include "TOVRSectionWalk.h"

namespace {

TOVRResult ReadOne(TOVREntityReader& entity) {
    return entity.ReadEntity();
}

} // namespace

TOVRReader::TOVRReader(TOVRFormatReaderHandle format) : _format(format) {}

TOVRReader::~TOVRReader() = default;

TOVRResult TOVRReader::ReadHeaderSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return tovrdocument::WalkHeaderSections(*_format, ReadOne);
}

TOVRResult TOVRReader::ReadFileInfoSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return tovrdocument::WalkFileInfoSections(*_format, ReadOne);
}

TOVRResult TOVRReader::ReadDataSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return tovrdocument::WalkDataSections(
        *_format, [](TOVRSectionReader& section) { return section.Read(); });
}

TOVRResult TOVRReader::Resolve() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return _format->Resolve();
}

TOVRResult TOVRReader::ReleaseEntityReaders() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return _format->ReleaseEntityReaders();
}

TOVRDynamicArray<TOVREntityReader*> TOVRReader::GetHeaderEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityReader*>();
    return _format->GetHeaderEntityList();
}

TOVRDynamicArray<TOVREntityReader*> TOVRReader::GetFileInfoEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityReader*>();
    return _format->GetFileInfoEntityList();
}

TOVRDynamicArray<TOVREntityReader*> TOVRReader::GetDataEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityReader*>();
    return _format->GetDataEntityList();
}
