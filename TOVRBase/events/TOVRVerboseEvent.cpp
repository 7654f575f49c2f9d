#include "TOVRVerboseEvent.h"

#include "TOVRTextEventDefinitions.h"

TOVR_TEXT_EVENT_DEFINITIONS(TOVRVerboseEvent, "TOVRVerboseEvent", TOVREventLevel::Verbose, nullptr)
