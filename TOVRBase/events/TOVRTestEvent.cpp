#include "TOVRTestEvent.h"

#include "TOVRTextEventDefinitions.h"

TOVR_TEXT_EVENT_DEFINITIONS(TOVRTestEvent, "TOVRTestEvent", TOVREventLevel::Test, nullptr)
