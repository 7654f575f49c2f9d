// TOVRFormatReader: the top of a translator's reading tree. It holds the file, the parse buffer
// over it and three ordered lists of sections (header, file information, data), each walked with
// its own cursor, and the hooks that the reader driver calls around the data sections.
#ifndef TOVRFORMATREADER_H
#define TOVRFORMATREADER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityReader.h"
#include "TOVRFile.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSectionReader.h"

// Created with a count of 0 and without a buffer; a derived reader stores its parse buffer and
// fills the lists through the fields. Until it stores a buffer it offers no section. The lists
// hold plain pointers, neither counted nor destroyed here: a derived reader keeps its sections
// alive (for instance in TOVRSectionReaderHandle members). A cursor below 0 counts as a list
// walked to its end.
class TOVRBASE_EXPORT TOVRFormatReader : public TOVRReferenceCount {
public:
    explicit TOVRFormatReader(TOVRFileHandle const& file);
    // Empties the three lists without touching the sections.
    ~TOVRFormatReader() override;

    // The section at the list's cursor, which moves on by one; null without a buffer or at the
    // end of the list.
    virtual TOVRSectionReader* GetNextHeaderSection();
    virtual TOVRSectionReader* GetNextFileInfoSection();
    virtual TOVRSectionReader* GetNextDataSection();
    // Hooks of the driver; the base answers TOVR_E_NOT_IMPLEMENTED.
    virtual TOVRResult PreprocessData();
    virtual TOVRResult ReleaseEntityReaders();
    virtual TOVRResult Resolve();
    // The buffer's SetOffset result; TOVR_E_FAILURE without a buffer.
    virtual TOVRResult ResetBufferToPosition(unsigned long offset);

    // The entity readers of every section of the list, in order, in a new array; no cursor moves
    // and no buffer is needed.
    TOVRDynamicArray<TOVREntityReader*> GetHeaderEntityList();
    TOVRDynamicArray<TOVREntityReader*> GetFileInfoEntityList();
    TOVRDynamicArray<TOVREntityReader*> GetDataEntityList();
    TOVRDynamicArray<TOVREntityReader*>
    GetSectionEntityList(TOVRDynamicArray<TOVRSectionReader*>& sections);

protected:
    TOVRFileHandle _file;
    TOVRBufferHandle _buffer;
    TOVRDynamicArray<TOVRSectionReader*> _headerSections;
    int _headerCursor;
    TOVRDynamicArray<TOVRSectionReader*> _fileInfoSections;
    int _fileInfoCursor;
    TOVRDynamicArray<TOVRSectionReader*> _dataSections;
    int _dataCursor;

private:
    TOVRSectionReader* NextSection(TOVRDynamicArray<TOVRSectionReader*>& list, int& cursor);
};

TOVR_DECLARE_HANDLE(TOVRFormatReader);

#endif
