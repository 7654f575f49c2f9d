// TOVREndPreprocessDocumentEvent: the end of preprocessing the source or the target document,
// with its result.
#ifndef TOVRENDPREPROCESSDOCUMENTEVENT_H
#define TOVRENDPREPROCESSDOCUMENTEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

// Event name and task "Source Document Preprocessing" (or Target), level 50; the result block.
class TOVRBASE_EXPORT TOVREndPreprocessDocumentEvent : public TOVREndTaskEvent {
public:
    // True for the source document, false for the target.
    TOVREndPreprocessDocumentEvent(TOVRResult const& result, bool source);
    ~TOVREndPreprocessDocumentEvent() override;
};

#endif
