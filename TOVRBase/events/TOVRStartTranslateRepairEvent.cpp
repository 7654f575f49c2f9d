#include "TOVRStartTranslateRepairEvent.h"

#include "TOVREventText.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRStreamFormatter.h"

#include <cstring>
#include <memory>

namespace {

// A copy of the text, an empty one included; null for null.
char* Copy(char const* text) {
    return text != nullptr ? tovrevents::CopyText(text, std::strlen(text)) : nullptr;
}

} // namespace

TOVRStartTranslateRepairEvent::TOVRStartTranslateRepairEvent(char const* entityType,
                                                             char const* representation,
                                                             int entityNumber, TOVREventLevel level)
    : TOVMStartTaskEvent("TOVRStartTranslateRepairEvent", "Repair", level),
      _entityType(Copy(entityType)), _representation(nullptr), _entityNumber(entityNumber),
      _threadId(TOVRSingletonThreadPool::GetCurrentThreadID()) {
    try {
        _representation = Copy(representation);
    } catch (...) {
        delete[] _entityType;
        throw;
    }
}

TOVRStartTranslateRepairEvent::~TOVRStartTranslateRepairEvent() {
    delete[] _entityType;
    delete[] _representation;
}

void TOVRStartTranslateRepairEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    if (_entityType == nullptr || _representation == nullptr) return;
    tovrevents::WriteFormattedReport(stream, [this](TOVRStreamFormatter& f) {
        f << _representation << " " << _entityType << "[" << _entityNumber << "] {" << _threadId
          << "}" << f.endline;
    });
}

void TOVRStartTranslateRepairEvent::Fire(char const* entityType, char const* representation,
                                         int entityNumber) {
    tovrevents::RaiseEvent(std::make_unique<TOVRStartTranslateRepairEvent>(
        entityType, representation, entityNumber, TOVREventLevel::Verbose));
}
