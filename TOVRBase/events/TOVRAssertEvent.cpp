/*
 * Defines the event through the shared macro, with its report prefix.
 */
#include "TOVRAssertEvent.h"

#include "TOVRTextEventDefinitions.h"

TOVR_TEXT_EVENT_DEFINITIONS(TOVRAssertEvent, "TOVRAssertEvent", TOVREventLevel::Assert, "Assert : ")
