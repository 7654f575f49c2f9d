/*
 * Builds one text from the source flag and uses it for the event name, task name and identifier.
 */
#include "TOVREndPreprocessDocumentEvent.h"

#include <cstdio>

TOVREndPreprocessDocumentEvent::TOVREndPreprocessDocumentEvent(TOVRResult const& result,
                                                               bool source)
    : TOVREndTaskEvent(result, nullptr, nullptr, TOVREventLevel::Message, false) {
    char text[128];
    std::snprintf(text, sizeof text, "%s Document Preprocessing", source ? "Source" : "Target");
    // Set here because the base is constructed before the text exists.
    SetEventName(text);
    SetTaskName(text);
    SetTaskIdentifier(text);
}

TOVREndPreprocessDocumentEvent::~TOVREndPreprocessDocumentEvent() = default;
