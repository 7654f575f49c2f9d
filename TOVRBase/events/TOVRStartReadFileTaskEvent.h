// TOVRStartReadFileTaskEvent: the start of reading a file (task "Read File"), with the file's
// name.
#ifndef TOVRSTARTREADFILETASKEVENT_H
#define TOVRSTARTREADFILETASKEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"

class TOVRString;

// Level 50; no report of its own.
class TOVRBASE_EXPORT TOVRStartReadFileTaskEvent : public TOVMStartTaskEvent {
public:
    // Keeps a copy of a name that is not empty.
    explicit TOVRStartReadFileTaskEvent(char const* fileName);
    // The name in the default narrow code page, '_' for what it cannot hold.
    explicit TOVRStartReadFileTaskEvent(TOVRString const& fileName);
    ~TOVRStartReadFileTaskEvent() override;
    TOVRStartReadFileTaskEvent(TOVRStartReadFileTaskEvent const&) = delete;
    TOVRStartReadFileTaskEvent& operator=(TOVRStartReadFileTaskEvent const&) = delete;

    // Null when the event has no name.
    char const* GetFileName() const { return _fileName; }

    static void Fire(char const* fileName);
    static void Fire(TOVRString const& fileName);

private:
    char* _fileName;
};

#endif
