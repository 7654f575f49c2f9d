// TOVRReader: the driver that walks a format reader through a file: its header sections, its
// file-information sections and its data sections, each by its own operation, then the resolve
// and release hooks. The order of the calls is the translator's.
#ifndef TOVRREADER_H
#define TOVRREADER_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVREntityReader.h"
#include "TOVRFormatReader.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"

// Created with a count of 0; keeps the format reader alive. All progress lives in the cursors of
// the format reader and its sections, so a second call of a read operation finds its list walked
// and returns the list's initial code. Every operation answers TOVR_E_NO_FORMAT_HANDLER without a
// format reader (the lists are empty then).
//
// Each read operation returns the result of the last entity (or section) it read, as
// translators expect: a failure earlier in the file does not reach the caller unless the
// translator keeps it itself.
class TOVRBASE_EXPORT TOVRReader : public TOVRReferenceCount {
public:
    explicit TOVRReader(TOVRFormatReaderHandle format);
    ~TOVRReader() override;

    // Every entity of every header section, without the section hooks; TOVR_E_NO_HEADER_SECTION
    // when there is none, TOVR_E_EMPTY_SECTION for a last section without entities.
    TOVRResult ReadHeaderSection();
    // The file-information entities until one answers TOVR_E_VERSION_NOT_SUPPORTED, which is
    // then returned; TOVR_E_NO_FILE_INFO_SECTION when there is none.
    TOVRResult ReadFileInfoSection();
    // PreprocessData once, then for each data section PreProcess, Read and PostProcess (the
    // hooks' results are not looked at); the last section's Read, TOVR_E_NO_DATA_SECTION when
    // there is none.
    TOVRResult ReadDataSection();
    TOVRResult Resolve();
    TOVRResult ReleaseEntityReaders();

    TOVRDynamicArray<TOVREntityReader*> GetHeaderEntityList();
    TOVRDynamicArray<TOVREntityReader*> GetFileInfoEntityList();
    TOVRDynamicArray<TOVREntityReader*> GetDataEntityList();

private:
    TOVRFormatReaderHandle _format;
};

#endif
