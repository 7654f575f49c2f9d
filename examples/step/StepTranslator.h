// The example translator's one request: read an ISO 10303-21 file along the framework's road
// (header, file information, data, resolve, release), fill the document information and print
// the records counted by entity type.
#ifndef STEPTRANSLATOR_H
#define STEPTRANSLATOR_H

#include "StepFormatReader.h"
#include "TOVRDocumentInformation.h"
#include "TOVRFilePath.h"
#include "TOVRResult.h"

// The fold of every reader's result (worst wins). A file whose schema is not supported is read
// all the same and gives TOVR_S_PARTIAL_SUCCESS at best; a file with no record
// TOVR_S_NO_ENTITY_TO_TRANSLATE.
TOVRResult StepRead(TOVRFormatReaderHandle const& format, TOVRDocumentInformation& information,
                    bool printCounts);

// TOVR_E_FILE_NOT_FOUND for a path where no file is, TOVR_E_FILE_OPEN for one that cannot be read.
TOVRResult StepReadFile(TOVRFilePath const& path, TOVRDocumentInformation& information,
                        bool printCounts);

#endif
