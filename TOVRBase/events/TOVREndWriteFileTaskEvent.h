// TOVREndWriteFileTaskEvent: the end of writing a file, with the output file's name and the
// result of the write.
#ifndef TOVRENDWRITEFILETASKEVENT_H
#define TOVRENDWRITEFILETASKEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"
#include "TOVRString.h"

// Event name and task "File Write", level 50.
class TOVRBASE_EXPORT TOVREndWriteFileTaskEvent : public TOVREndTaskEvent {
public:
    TOVREndWriteFileTaskEvent(TOVRString const& outputFileName, TOVRResult const& result);
    ~TOVREndWriteFileTaskEvent() override;

    // 'Output File "<name>" ' (the name as US-ASCII, '*' for what it cannot hold; only
    // "Output File " for an empty name), then "is Successfully Written\n", "Writing is
    // Aborted\n" or "Writing has Failed with code <code>\n", then a dash line.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    TOVRString const& GetOutputFileName() const { return _outputFileName; }

private:
    TOVRString _outputFileName;
};

#endif
