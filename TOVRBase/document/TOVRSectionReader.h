// TOVRSectionReader: one section of a file being read (a header, file-information or data
// section): an ordered list of entity readers, walked once with a cursor.
#ifndef TOVRSECTIONREADER_H
#define TOVRSECTIONREADER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityReader.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"

class TOVRFormatReader;

// Created with a count of 0. The list holds plain pointers: the section neither counts nor
// destroys its entity readers, which stay the translator's to release. A derived section fills
// the list and, if it wants to walk it again, resets the cursor; a cursor below 0 counts as a
// list walked to its end.
class TOVRBASE_EXPORT TOVRSectionReader : public TOVRReferenceCount {
public:
    explicit TOVRSectionReader(TOVRBufferHandle buffer);
    // Empties the list (copies that share it see it empty too) without touching the readers.
    ~TOVRSectionReader() override;

    // The reader at the cursor, which moves on by one; null at the end of the list, with the
    // cursor unchanged. Nothing here ever moves the cursor back.
    virtual TOVREntityReader* GetNextKey();
    // Hooks around Read; the base answers success.
    virtual TOVRResult PreProcess(TOVRFormatReader* format);
    // Calls ReadEntity on every reader that GetNextKey gives, whatever the earlier results, and
    // returns the last result: translators rely on that, as a reader may answer a code of its own
    // for a record it skips. TOVR_E_EMPTY_SECTION when there was none.
    virtual TOVRResult Read();
    virtual TOVRResult PostProcess();

    // Shares the section's storage (the array rules); walking does not remove entries.
    TOVRDynamicArray<TOVREntityReader*> GetEntityList();
    int GetEntityReaderCount();

protected:
    TOVRBufferHandle _buffer;
    TOVRDynamicArray<TOVREntityReader*> _entityReaders;
    int _cursor;
};

TOVR_DECLARE_HANDLE(TOVRSectionReader);

#endif
