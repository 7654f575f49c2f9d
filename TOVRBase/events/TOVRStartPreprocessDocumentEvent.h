// TOVRStartPreprocessDocumentEvent: the start of preprocessing the source or the target
// document (task "Source Document Preprocessing" or "Target Document Preprocessing").
#ifndef TOVRSTARTPREPROCESSDOCUMENTEVENT_H
#define TOVRSTARTPREPROCESSDOCUMENTEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"

// Event name "Start Source Document Preprocessing" (or Target); level 50; no report of its own.
class TOVRBASE_EXPORT TOVRStartPreprocessDocumentEvent : public TOVMStartTaskEvent {
public:
    // True for the source document, false for the target.
    explicit TOVRStartPreprocessDocumentEvent(bool source);
    ~TOVRStartPreprocessDocumentEvent() override;
};

#endif
