/*
 * Passes the result to the base end-task event under differing event and task names.
 */
#include "TOVREndReadEntitiesTaskEvent.h"

TOVREndReadEntitiesTaskEvent::TOVREndReadEntitiesTaskEvent(TOVRResult const& result)
    : TOVREndTaskEvent(result, "Entity Reading", "Read Entities", TOVREventLevel::Message, false) {}

TOVREndReadEntitiesTaskEvent::~TOVREndReadEntitiesTaskEvent() = default;
