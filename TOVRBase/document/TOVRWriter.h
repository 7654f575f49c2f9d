// TOVRWriter: the driver that walks a format writer through a file, the mirror of TOVRReader.
#ifndef TOVRWRITER_H
#define TOVRWRITER_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityWriter.h"
#include "TOVRFormatWriter.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"

// Created with a count of 0; keeps the format writer alive. The write operations follow the
// reader's steps and codes (the file-information loop also stops at
// TOVR_E_VERSION_NOT_SUPPORTED) and return the last result.
class TOVRBASE_EXPORT TOVRWriter : public TOVRReferenceCount {
public:
    explicit TOVRWriter(TOVRFormatWriterHandle format);
    ~TOVRWriter() override;

    TOVRResult WriteHeaderSection();
    TOVRResult WriteFileInfoSection();
    TOVRResult WriteDataSection();
    TOVRResult Resolve();
    // Success whatever the format writer's hook answered; TOVR_E_NO_FORMAT_HANDLER without one.
    TOVRResult ReleaseEntityWriters();

    TOVRDynamicArray<TOVREntityWriter*> GetHeaderEntityList();
    TOVRDynamicArray<TOVREntityWriter*> GetFileInfoEntityList();
    TOVRDynamicArray<TOVREntityWriter*> GetDataEntityList();

private:
    TOVRFormatWriterHandle _format;
};

#endif
