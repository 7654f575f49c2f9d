#include "TOVRStartReadFileTaskEvent.h"

#include "TOVREventText.h"
#include "TOVRString.h"

#include <memory>

namespace {

char const* const kName = "TOVRStartReadFileTaskEvent";
char const* const kTask = "Read File";

} // namespace

TOVRStartReadFileTaskEvent::TOVRStartReadFileTaskEvent(char const* fileName)
    : TOVMStartTaskEvent(kName, kTask, TOVREventLevel::Message),
      _fileName(tovrevents::CopyText(fileName)) {}

TOVRStartReadFileTaskEvent::TOVRStartReadFileTaskEvent(TOVRString const& fileName)
    : TOVMStartTaskEvent(kName, kTask, TOVREventLevel::Message),
      _fileName(tovrevents::ConvertedText(fileName)) {}

TOVRStartReadFileTaskEvent::~TOVRStartReadFileTaskEvent() {
    delete[] _fileName;
}

void TOVRStartReadFileTaskEvent::Fire(char const* fileName) {
    tovrevents::RaiseEvent(std::make_unique<TOVRStartReadFileTaskEvent>(fileName));
}

void TOVRStartReadFileTaskEvent::Fire(TOVRString const& fileName) {
    tovrevents::RaiseEvent(std::make_unique<TOVRStartReadFileTaskEvent>(fileName));
}
