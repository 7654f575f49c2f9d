/*
 * Passes fixed names to the base; the report stays pure virtual, so only subclasses can be
 * created.
 */
#include "TOVREndOptionsTaskEvent.h"

TOVREndOptionsTaskEvent::TOVREndOptionsTaskEvent(TOVRResult const& result)
    : TOVREndTaskEvent(result, "Options logging", "Options", TOVREventLevel::Message, false) {}

TOVREndOptionsTaskEvent::~TOVREndOptionsTaskEvent() = default;
