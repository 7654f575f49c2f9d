// StepFormatReader: the format reader of the example translator, for ISO 10303-21 exchange files
// (the text form of STEP, also used by IFC). It reads through a text parse buffer: a header
// section with the FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA records, a file-information
// section that checks the schema, and the DATA sections, whose records are counted by entity
// type as they stream past, with their references resolved and the length unit read. What it
// keeps is bounded by what the report needs, not by what the file holds.
#ifndef STEPFORMATREADER_H
#define STEPFORMATREADER_H

#include "TOVRDocumentInformation.h"
#include "TOVRFile.h"
#include "TOVRFormatReader.h"
#include "TOVRResult.h"
#include "TOVRUnit.h"

#include <memory>
#include <string>
#include <vector>

struct StepReadState;

// One line of the counts table: an entity type (a complex instance under its types joined with
// '+', in file order) and the number of its records.
struct StepTypeCount {
    std::string name;
    long long count;
};

// The drivers keep only the last result of a section, so every reader of this translator folds
// its own result into the format reader (worst wins); Result() gives the fold.
class StepFormatReader : public TOVRFormatReader {
public:
    // A text buffer over the file, or over a copy of the bytes (the file handle stays empty).
    explicit StepFormatReader(TOVRFileHandle const& file);
    StepFormatReader(unsigned char const* data, unsigned int size);
    ~StepFormatReader() override;

    // Checks the start of the data ("ISO-10303-21;") and lists the header records; the header,
    // file-information and data sections are offered from then on. TOVR_E_FILE_OPEN when the
    // buffer has no data source, TOVR_E_FORMAT_NOT_SUPPORTED for data of another format,
    // TOVR_E_INVALID_FILE (with an error event naming the line) for a header section that leaves
    // nothing to read after it. A broken header record is an error of its own, and the rest is
    // read. A second call gives the first one's result.
    TOVRResult Open(TOVRDocumentInformation& information);

    // The data sections are found as the file streams past: each call reads on to the next
    // "DATA;" (or to "END-ISO-10303-21;").
    TOVRSectionReader* GetNextDataSection() override;
    TOVRResult PreprocessData() override;
    // Checks every reference against the records read (a dangling one is a warning and a
    // partial result) and sets the length unit.
    TOVRResult Resolve() override;
    TOVRResult ReleaseEntityReaders() override;

    void Fold(TOVRResult const& result);
    TOVRResult Result() const;
    // The schema check's verdict: false when FILE_SCHEMA names no schema this reader knows (its
    // records are read all the same, with a warning and a partial success).
    bool SchemaSupported() const;
    long long RecordCount() const;
    // By name, in code-point order.
    std::vector<StepTypeCount> Counts() const;
    // The length unit of the file; 0 (unknown) when none was found.
    TOVRUnit LengthUnit() const;
    double LengthUnitInMetres() const;
    // The errors of the read: one for each broken record, and one for each fault outside a
    // record. Reading stops at the twentieth.
    long long ErrorCount() const;
    // The references to records that the file does not hold.
    long long DanglingReferences() const;

private:
    TOVRResult OpenOnce(TOVRDocumentInformation& information);

    std::unique_ptr<StepReadState> _state;
};

#endif
