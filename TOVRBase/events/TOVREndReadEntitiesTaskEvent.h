// TOVREndReadEntitiesTaskEvent: the end of reading a file's entities, with its result.
#ifndef TOVRENDREADENTITIESTASKEVENT_H
#define TOVRENDREADENTITIESTASKEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

// Event name "Entity Reading", task "Read Entities", level 50; the result block.
class TOVRBASE_EXPORT TOVREndReadEntitiesTaskEvent : public TOVREndTaskEvent {
public:
    explicit TOVREndReadEntitiesTaskEvent(TOVRResult const& result);
    ~TOVREndReadEntitiesTaskEvent() override;
};

#endif
