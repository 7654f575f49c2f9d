/*
 * Serves the section writers of three lists to the driver, and separately collects their entity
 * writers. Each list advances by its own cursor, so progress through the header sections has no
 * effect on the data sections. A walk runs once, since nothing here rewinds a cursor; collecting
 * can be repeated at will because it uses none. The hooks give a plain "not implemented" answer
 * until a derived writer overrides them.
 */
#include "TOVRFormatWriter.h"

#include "TOVRSectionWalk.h"

TOVRFormatWriter::TOVRFormatWriter(TOVRFileHandle const& file)
    : _file(file), _headerCursor(0), _fileInfoCursor(0), _dataCursor(0) {}

TOVRFormatWriter::~TOVRFormatWriter() {
    _headerCursor = _fileInfoCursor = _dataCursor = 0;
    _headerSections.clear();
    _fileInfoSections.clear();
    _dataSections.clear();
}

TOVRSectionWriter* TOVRFormatWriter::NextSection(TOVRDynamicArray<TOVRSectionWriter*>& list,
                                                 int& cursor) {
    // The test comes before the cursor is used: a walk attempted without a buffer consumes nothing
    // and later starts at the first section.
    if (_buffer == nullptr) return nullptr;
    return tovrdocument::NextInList(list, cursor);
}

TOVRSectionWriter* TOVRFormatWriter::GetNextHeaderSection() {
    return NextSection(_headerSections, _headerCursor);
}

TOVRSectionWriter* TOVRFormatWriter::GetNextFileInfoSection() {
    return NextSection(_fileInfoSections, _fileInfoCursor);
}

TOVRSectionWriter* TOVRFormatWriter::GetNextDataSection() {
    return NextSection(_dataSections, _dataCursor);
}

TOVRResult TOVRFormatWriter::PreprocessData() {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRFormatWriter::ReleaseEntityWriters() {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRFormatWriter::Resolve() {
    return TOVR_E_NOT_IMPLEMENTED;
}

// Repositions the output without touching the section walks, so it cannot be used to have sections
// offered again. The offset is an unsigned long, which holds 32 bits on Windows.
TOVRResult TOVRFormatWriter::ResetBufferToPosition(unsigned long offset) {
    if (_buffer == nullptr) return TOVR_E_FAILURE;
    return _buffer->SetOffset(offset);
}

TOVRDynamicArray<TOVREntityWriter*> TOVRFormatWriter::GetHeaderEntityList() {
    return GetSectionEntityList(_headerSections);
}

TOVRDynamicArray<TOVREntityWriter*> TOVRFormatWriter::GetFileInfoEntityList() {
    return GetSectionEntityList(_fileInfoSections);
}

TOVRDynamicArray<TOVREntityWriter*> TOVRFormatWriter::GetDataEntityList() {
    return GetSectionEntityList(_dataSections);
}

TOVRDynamicArray<TOVREntityWriter*>
TOVRFormatWriter::GetSectionEntityList(TOVRDynamicArray<TOVRSectionWriter*>& sections) {
    return tovrdocument::EntitiesOfSections<TOVREntityWriter>(sections);
}
