// TOVRSectionWriter: one section of a file being written: an ordered list of entity writers,
// walked once with a cursor.
#ifndef TOVRSECTIONWRITER_H
#define TOVRSECTIONWRITER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityWriter.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"

class TOVRFormatWriter;

// The mirror of TOVRSectionReader: plain pointers that the section neither counts nor destroys,
// a cursor only the derived class moves back, a cursor below 0 read as the end of the list.
class TOVRBASE_EXPORT TOVRSectionWriter : public TOVRReferenceCount {
public:
    explicit TOVRSectionWriter(TOVRBufferHandle buffer);
    // Empties the list (copies that share it see it empty too) without touching the writers.
    ~TOVRSectionWriter() override;

    virtual TOVREntityWriter* GetNextKey();
    // Hooks around Write; the base answers success.
    virtual TOVRResult PreProcess(TOVRFormatWriter* format);
    // Every writer's WriteEntity, the last result; TOVR_E_EMPTY_SECTION without writers.
    virtual TOVRResult Write();
    virtual TOVRResult PostProcess();

    // Shares the section's storage (the array rules).
    TOVRDynamicArray<TOVREntityWriter*> GetEntityList();
    int GetEntityWriterCount();

protected:
    TOVRBufferHandle _buffer;
    TOVRDynamicArray<TOVREntityWriter*> _entityWriters;
    int _cursor;
};

TOVR_DECLARE_HANDLE(TOVRSectionWriter);

#endif
