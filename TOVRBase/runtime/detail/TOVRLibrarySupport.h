// What the plug-in libraries share between their sources: the privileged-process test, the
// silence of the process exit, and the test that a name reaches the loader unchanged.
#ifndef TOVRLIBRARYSUPPORT_H
#define TOVRLIBRARYSUPPORT_H

#include "TOVRString.h"

namespace tovrlibrary {

// A set-user-id or otherwise privileged process: its environment belongs to a less privileged
// caller, so it chooses no library and turns no loader switch on.
bool IsPrivilegedProcess();

// From the destruction of the library registry on, the process is going away: the listeners of
// the event bus may be gone, so the libraries finalised then raise no events.
void SilenceForExit();
bool IsSilencedForExit();

// The narrow text ascii is the whole of text, each character as itself: no U+0000 cut it short
// and no character beyond US-ASCII became the converter's substitute.
bool IsExactAscii(TOVRString const& text, char const* ascii);

} // namespace tovrlibrary

#endif
