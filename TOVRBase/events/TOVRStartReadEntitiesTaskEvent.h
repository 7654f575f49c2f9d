// TOVRStartReadEntitiesTaskEvent: the start of reading a file's entities (task "Read Entities").
#ifndef TOVRSTARTREADENTITIESTASKEVENT_H
#define TOVRSTARTREADENTITIESTASKEVENT_H

#include "TOVMStartTaskEvent.h"
#include "TOVRBaseExport.h"

// Level 50; no report of its own. Its event name is "TOVRStarReadEntitiesTaskEvent", one letter
// short of the class name, as logs and listeners know it.
class TOVRBASE_EXPORT TOVRStartReadEntitiesTaskEvent : public TOVMStartTaskEvent {
public:
    TOVRStartReadEntitiesTaskEvent();
    ~TOVRStartReadEntitiesTaskEvent() override;
};

#endif
