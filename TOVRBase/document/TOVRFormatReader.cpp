/*
 * Walks the three section lists for the driver and gathers their entity readers. The three walks
 * go through one helper, each with its own cursor, so they can be interleaved without disturbing
 * one another. The gathering calls go past that helper and read the lists directly, which is why
 * they work before a buffer is stored and in the middle of a walk. No method here sets a cursor
 * back to 0.
 */
#include "TOVRFormatReader.h"

#include "TOVRSectionWalk.h"

TOVRFormatReader::TOVRFormatReader(TOVRFileHandle const& file)
    : _file(file), _headerCursor(0), _fileInfoCursor(0), _dataCursor(0) {}

TOVRFormatReader::~TOVRFormatReader() {
    _headerCursor = _fileInfoCursor = _dataCursor = 0;
    _headerSections.clear();
    _fileInfoSections.clear();
    _dataSections.clear();
}

TOVRSectionReader* TOVRFormatReader::NextSection(TOVRDynamicArray<TOVRSectionReader*>& list,
                                                 int& cursor) {
    // Returning before the list is consulted leaves the cursor where it was, so calls made too
    // early skip no section once the buffer is there.
    if (_buffer == nullptr) return nullptr;
    return tovrdocument::NextInList(list, cursor);
}

TOVRSectionReader* TOVRFormatReader::GetNextHeaderSection() {
    return NextSection(_headerSections, _headerCursor);
}

TOVRSectionReader* TOVRFormatReader::GetNextFileInfoSection() {
    return NextSection(_fileInfoSections, _fileInfoCursor);
}

TOVRSectionReader* TOVRFormatReader::GetNextDataSection() {
    return NextSection(_dataSections, _dataCursor);
}

TOVRResult TOVRFormatReader::PreprocessData() {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRFormatReader::ReleaseEntityReaders() {
    return TOVR_E_NOT_IMPLEMENTED;
}

TOVRResult TOVRFormatReader::Resolve() {
    return TOVR_E_NOT_IMPLEMENTED;
}

// Moves the buffer alone; the section cursors stay, so the next section offered is the same as
// before the call. Where unsigned long has 32 bits, as on Windows, the offset cannot reach 4 GiB.
TOVRResult TOVRFormatReader::ResetBufferToPosition(unsigned long offset) {
    if (_buffer == nullptr) return TOVR_E_FAILURE;
    return _buffer->SetOffset(offset);
}

TOVRDynamicArray<TOVREntityReader*> TOVRFormatReader::GetHeaderEntityList() {
    return GetSectionEntityList(_headerSections);
}

TOVRDynamicArray<TOVREntityReader*> TOVRFormatReader::GetFileInfoEntityList() {
    return GetSectionEntityList(_fileInfoSections);
}

TOVRDynamicArray<TOVREntityReader*> TOVRFormatReader::GetDataEntityList() {
    return GetSectionEntityList(_dataSections);
}

TOVRDynamicArray<TOVREntityReader*>
TOVRFormatReader::GetSectionEntityList(TOVRDynamicArray<TOVRSectionReader*>& sections) {
    return tovrdocument::EntitiesOfSections<TOVREntityReader>(sections);
}
