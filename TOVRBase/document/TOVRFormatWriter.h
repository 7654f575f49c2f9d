// TOVRFormatWriter: the top of a translator's writing tree, the mirror of TOVRFormatReader: the
// file, the buffer that writes it, three ordered lists of section writers with their cursors and
// the hooks of the writer driver.
#ifndef TOVRFORMATWRITER_H
#define TOVRFORMATWRITER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityWriter.h"
#include "TOVRFile.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSectionWriter.h"

// Created with a count of 0 and without a buffer, which a derived writer stores; until then it
// offers no section. The lists hold plain pointers that the derived writer keeps alive. A cursor
// below 0 counts as a list walked to its end.
class TOVRBASE_EXPORT TOVRFormatWriter : public TOVRReferenceCount {
public:
    explicit TOVRFormatWriter(TOVRFileHandle const& file);
    // Empties the three lists without touching the sections.
    ~TOVRFormatWriter() override;

    // The section at the list's cursor, which moves on by one; null without a buffer or at the
    // end of the list.
    virtual TOVRSectionWriter* GetNextHeaderSection();
    virtual TOVRSectionWriter* GetNextFileInfoSection();
    virtual TOVRSectionWriter* GetNextDataSection();
    // Hooks of the driver; the base answers TOVR_E_NOT_IMPLEMENTED.
    virtual TOVRResult PreprocessData();
    virtual TOVRResult ReleaseEntityWriters();
    virtual TOVRResult Resolve();
    // The buffer's SetOffset result; TOVR_E_FAILURE without a buffer.
    virtual TOVRResult ResetBufferToPosition(unsigned long offset);

    // The entity writers of every section of the list, in order, in a new array; no cursor moves
    // and no buffer is needed.
    TOVRDynamicArray<TOVREntityWriter*> GetHeaderEntityList();
    TOVRDynamicArray<TOVREntityWriter*> GetFileInfoEntityList();
    TOVRDynamicArray<TOVREntityWriter*> GetDataEntityList();
    TOVRDynamicArray<TOVREntityWriter*>
    GetSectionEntityList(TOVRDynamicArray<TOVRSectionWriter*>& sections);

protected:
    TOVRFileHandle _file;
    TOVRBufferHandle _buffer;
    TOVRDynamicArray<TOVRSectionWriter*> _headerSections;
    int _headerCursor;
    TOVRDynamicArray<TOVRSectionWriter*> _fileInfoSections;
    int _fileInfoCursor;
    TOVRDynamicArray<TOVRSectionWriter*> _dataSections;
    int _dataCursor;

private:
    TOVRSectionWriter* NextSection(TOVRDynamicArray<TOVRSectionWriter*>& list, int& cursor);
};

TOVR_DECLARE_HANDLE(TOVRFormatWriter);

#endif
