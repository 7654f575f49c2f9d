#include "StepTranslator.h"

#include "TOVRError.h"
#include "TOVRFile.h"
#include "TOVRInfo.h"
#include "TOVRReader.h"
#include "TOVRString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintCounts(StepFormatReader const& format) {
    std::vector<StepTypeCount> const counts = format.Counts();
    // The names column is as wide as the longest name (complex types run past 50 characters),
    // so that the counts stay in one column; a name past any real one (a complex type of many
    // parts) pushes only its own count out, not every line of the table. The lines are built
    // here, not formatted by the printer, whose buffer would cut a long name's count off.
    constexpr std::size_t kNarrowest = 50;
    constexpr std::size_t kWidest = 256;
    std::size_t width = kNarrowest;
    for (StepTypeCount const& type : counts)
        if (type.name.size() <= kWidest) width = std::max(width, type.name.size());
    TOVRInfo::PrintfAsItIs("Records by entity type:");
    std::string line;
    for (StepTypeCount const& type : counts) {
        char count[32];
        std::snprintf(count, sizeof count, " %10lld", type.count);
        line.assign("  ");
        line += type.name;
        if (type.name.size() < width) line.append(width - type.name.size(), ' ');
        line += count;
        TOVRInfo::PrintfRaw(line.c_str());
    }
    TOVRInfo::PrintfAsItIs("Entity types: %zu", counts.size());
    TOVRInfo::PrintfAsItIs("Records: %lld", format.RecordCount());
}

} // namespace

TOVRResult StepRead(TOVRFormatReaderHandle const& handle, TOVRDocumentInformation& information,
                    bool printCounts) {
    auto* const format = static_cast<StepFormatReader*>(static_cast<TOVRFormatReader*>(handle));
    if (format == nullptr) return TOVR_E_INVALID_ARGUMENT;
    TOVRResult const opened = format->Open(information);
    if (!opened.IsSuccess()) return opened;

    TOVRReader reader(handle);
    // Each driver step answers its last reader's result only; the readers fold theirs into the
    // format as they go, and what the steps answer is folded here too.
    format->Fold(reader.ReadHeaderSection());
    TOVRResult const schema = reader.ReadFileInfoSection();
    format->Fold(schema);
    if (schema != TOVR_E_VERSION_NOT_SUPPORTED) {
        TOVRResult const data = reader.ReadDataSection();
        // An empty last section says nothing about the others; no section at all was reported
        // as an error already.
        if (data != TOVR_E_EMPTY_SECTION && data != TOVR_E_NO_DATA_SECTION) format->Fold(data);
        format->Fold(reader.Resolve());
        if (printCounts) PrintCounts(*format);
        if (format->RecordCount() == 0) format->Fold(TOVR_S_NO_ENTITY_TO_TRANSLATE);
    }
    format->Fold(reader.ReleaseEntityReaders());
    return format->Result();
}

TOVRResult StepReadFile(TOVRFilePath const& path, TOVRDocumentInformation& information,
                        bool printCounts) {
    // The path as given, in UTF-8, not folded to US-ASCII.
    std::string name;
    TOVRString const& text = path.GetPath();
    int const size = text.getConvertToMBCSSize("UTF-8");
    if (size > 0) {
        name.assign(static_cast<std::size_t>(size), '\0');
        text.convertToMBCS(&name[0], size, "UTF-8", false, '\0');
        name.resize(std::strlen(name.c_str()));
    }
    // DoesFileExist says whether the path opens for reading (a readable directory does), and
    // DoesDirectoryExist whether anything at all is there (a plain file too): between them they
    // tell a path where nothing is from one that is there but does not open, not what it is.
    if (!path.DoesFileExist()) {
        if (path.DoesDirectoryExist()) {
            TOVRError::Printf("%s exists but cannot be opened for reading", name.c_str());
            return TOVR_E_FILE_OPEN;
        }
        TOVRError::Printf("File not found: %s", name.c_str());
        return TOVR_E_FILE_NOT_FOUND;
    }
    TOVRFileHandle const file(new TOVRFile(path));
    TOVRFormatReaderHandle const format(new StepFormatReader(file));
    return StepRead(format, information, printCounts);
}
