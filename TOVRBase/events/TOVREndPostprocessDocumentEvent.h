// TOVREndPostprocessDocumentEvent: the end of postprocessing the target document, with its
// result.
#ifndef TOVRENDPOSTPROCESSDOCUMENTEVENT_H
#define TOVRENDPOSTPROCESSDOCUMENTEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

// Event name and task "Target Document Postprocessing", level 50; the result block.
class TOVRBASE_EXPORT TOVREndPostprocessDocumentEvent : public TOVREndTaskEvent {
public:
    explicit TOVREndPostprocessDocumentEvent(TOVRResult const& result);
    ~TOVREndPostprocessDocumentEvent() override;
};

#endif
