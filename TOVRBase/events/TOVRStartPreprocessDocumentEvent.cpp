#include "TOVRStartPreprocessDocumentEvent.h"

#include <cstdio>

TOVRStartPreprocessDocumentEvent::TOVRStartPreprocessDocumentEvent(bool source)
    : TOVMStartTaskEvent(nullptr, nullptr, TOVREventLevel::Message) {
    char const* const document = source ? "Source" : "Target";
    char name[128];
    char identifier[128];
    std::snprintf(name, sizeof name, "Start %s Document Preprocessing", document);
    std::snprintf(identifier, sizeof identifier, "%s Document Preprocessing", document);
    SetEventName(name);
    SetTaskName(name);
    SetTaskIdentifier(identifier);
}

TOVRStartPreprocessDocumentEvent::~TOVRStartPreprocessDocumentEvent() = default;
