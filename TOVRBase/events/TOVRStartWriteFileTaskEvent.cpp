#include "TOVRStartWriteFileTaskEvent.h"

TOVRStartWriteFileTaskEvent::TOVRStartWriteFileTaskEvent(TOVRFilePath const& outputPath)
    : TOVMStartTaskEvent("Writing File", "File Write", TOVREventLevel::Message),
      _outputPath(outputPath) {}

TOVRStartWriteFileTaskEvent::~TOVRStartWriteFileTaskEvent() = default;
