// TOVREndReadFileTaskEvent: the end of reading a file, with its result and the document
// information the translator filled, whose entries its report prints.
#ifndef TOVRENDREADFILETASKEVENT_H
#define TOVRENDREADFILETASKEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

class TOVRDocumentInformation;

// Event name "File Reading", task "Read File", level 50. The document information is the
// caller's; it must outlive the event.
class TOVRBASE_EXPORT TOVREndReadFileTaskEvent : public TOVREndTaskEvent {
public:
    TOVREndReadFileTaskEvent(TOVRResult const& result, TOVRDocumentInformation* information);
    ~TOVREndReadFileTaskEvent() override;

    // The source-file header: the entries of every model under the line "----...Source File
    // Header Information----...", each model after a "Model <n>" line when there are several,
    // then a dash line. Nothing without information or without any entry. Model 0 is selected
    // afterwards.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    TOVRDocumentInformation* GetDocumentInformation() const { return _information; }

private:
    TOVRDocumentInformation* _information; // not owned
};

#endif
