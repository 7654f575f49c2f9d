// TOVRStartPostprocessDocumentEvent: the start of postprocessing the target document (task
// "Target Document Postprocessing").
#ifndef TOVRSTARTPOSTPROCESSDOCUMENTEVENT_H
#define TOVRSTARTPOSTPROCESSDOCUMENTEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"

// Event name "Start Target Document Postprocessing"; level 50; no report of its own.
class TOVRBASE_EXPORT TOVRStartPostprocessDocumentEvent : public TOVMStartTaskEvent {
public:
    TOVRStartPostprocessDocumentEvent();
    ~TOVRStartPostprocessDocumentEvent() override;
};

#endif
