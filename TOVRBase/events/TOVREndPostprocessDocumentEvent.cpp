/*
 * Hands the result to the base end-task event, with one text serving as both event and task name.
 */
#include "TOVREndPostprocessDocumentEvent.h"

TOVREndPostprocessDocumentEvent::TOVREndPostprocessDocumentEvent(TOVRResult const& result)
    : TOVREndTaskEvent(result, "Target Document Postprocessing", "Target Document Postprocessing",
                       TOVREventLevel::Message, false) {}

TOVREndPostprocessDocumentEvent::~TOVREndPostprocessDocumentEvent() = default;
