/*
 * Gives the base start-task event its fixed names and level; Fire passes ownership of a new event
 * to RaiseEvent.
 */
#include "TOVMConversionTaskEvent.h"

#include "TOVREventText.h"

#include <memory>

TOVMConversionTaskEvent::TOVMConversionTaskEvent()
    : TOVMStartTaskEvent("TOVMConversionTaskEvent", "Conversion", TOVREventLevel::Message) {}

TOVMConversionTaskEvent::~TOVMConversionTaskEvent() = default;

void TOVMConversionTaskEvent::Fire() {
    tovrevents::RaiseEvent(std::make_unique<TOVMConversionTaskEvent>());
}
