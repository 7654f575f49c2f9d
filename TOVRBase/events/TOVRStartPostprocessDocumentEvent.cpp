#include "TOVRStartPostprocessDocumentEvent.h"

TOVRStartPostprocessDocumentEvent::TOVRStartPostprocessDocumentEvent()
    : TOVMStartTaskEvent("Start Target Document Postprocessing", "Target Document Postprocessing",
                         TOVREventLevel::Message) {}

TOVRStartPostprocessDocumentEvent::~TOVRStartPostprocessDocumentEvent() = default;
