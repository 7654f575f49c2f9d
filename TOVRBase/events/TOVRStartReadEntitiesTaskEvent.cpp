#include "TOVRStartReadEntitiesTaskEvent.h"

TOVRStartReadEntitiesTaskEvent::TOVRStartReadEntitiesTaskEvent()
    : TOVMStartTaskEvent("TOVRStarReadEntitiesTaskEvent", "Read Entities",
                         TOVREventLevel::Message) {}

TOVRStartReadEntitiesTaskEvent::~TOVRStartReadEntitiesTaskEvent() = default;
