// TOVRStartWriteFileTaskEvent: the start of writing a file (task "File Write"), with the output
// path.
#ifndef TOVRSTARTWRITEFILETASKEVENT_H
#define TOVRSTARTWRITEFILETASKEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"

// Event name "Writing File", level 50; no report of its own.
class TOVRBASE_EXPORT TOVRStartWriteFileTaskEvent : public TOVMStartTaskEvent {
public:
    explicit TOVRStartWriteFileTaskEvent(TOVRFilePath const& outputPath);
    ~TOVRStartWriteFileTaskEvent() override;

    TOVRFilePath const& GetOutputPath() const { return _outputPath; }

private:
    TOVRFilePath _outputPath;
};

#endif
