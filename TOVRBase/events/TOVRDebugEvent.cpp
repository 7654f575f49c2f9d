/*
 * Defines the event through the shared macro, with no report prefix.
 */
#include "TOVRDebugEvent.h"

#include "TOVRTextEventDefinitions.h"

TOVR_TEXT_EVENT_DEFINITIONS(TOVRDebugEvent, "TOVRDebugEvent", TOVREventLevel::Debug, nullptr)
