/*
 * Forwards each operation to the format writer held in _format, using the section walks shared
 * with the reader. The header and file-information walks reach the entities through WriteOne,
 * while the data walk runs each section's own Write between its hooks. The handle may be null, so
 * it is tested before each use: operations with a result then answer TOVR_E_NO_FORMAT_HANDLER, and
 * the lists come back empty.
 */
#include "TOVRWriter.h"

#include "TOVRSectionWalk.h"

namespace {

TOVRResult WriteOne(TOVREntityWriter& entity) {
    return entity.WriteEntity();
}

} // namespace

TOVRWriter::TOVRWriter(TOVRFormatWriterHandle format) : _format(format) {}

TOVRWriter::~TOVRWriter() = default;

TOVRResult TOVRWriter::WriteHeaderSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    // The last section decides the result: if the first writes its entities and the second has
    // none, the answer is TOVR_E_EMPTY_SECTION.
    return tovrdocument::WalkHeaderSections(*_format, WriteOne);
}

TOVRResult TOVRWriter::WriteFileInfoSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return tovrdocument::WalkFileInfoSections(*_format, WriteOne);
}

TOVRResult TOVRWriter::WriteDataSection() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    // Without data sections this gives TOVR_E_NO_DATA_SECTION, though PreprocessData has already
    // run.
    return tovrdocument::WalkDataSections(
        *_format, [](TOVRSectionWriter& section) { return section.Write(); });
}

TOVRResult TOVRWriter::Resolve() {
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    return _format->Resolve();
}

TOVRResult TOVRWriter::ReleaseEntityWriters() {
    // Without a writer this is a failure like every other operation; with one, the hook's answer
    // is not passed on.
    if (_format == nullptr) return TOVR_E_NO_FORMAT_HANDLER;
    _format->ReleaseEntityWriters();
    return TOVR_S_SUCCESS;
}

TOVRDynamicArray<TOVREntityWriter*> TOVRWriter::GetHeaderEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityWriter*>();
    return _format->GetHeaderEntityList();
}

TOVRDynamicArray<TOVREntityWriter*> TOVRWriter::GetFileInfoEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityWriter*>();
    return _format->GetFileInfoEntityList();
}

TOVRDynamicArray<TOVREntityWriter*> TOVRWriter::GetDataEntityList() {
    if (_format == nullptr) return TOVRDynamicArray<TOVREntityWriter*>();
    return _format->GetDataEntityList();
}
