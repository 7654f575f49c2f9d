// TOVRStringAsciiCharUtil: a scope-owned, zero-terminated US-ASCII copy of a text, for interfaces
// that take narrow strings.
#ifndef TOVRSTRINGASCIICHARUTIL_H
#define TOVRSTRINGASCIICHARUTIL_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRStringAsciiCharUtil {
public:
    // Characters beyond US-ASCII become substitute when useSubstitute is set, else the
    // converter's own 0x1A. Callers pass (false, '_') or (true, '*').
    TOVRStringAsciiCharUtil(TOVRString const& text, bool useSubstitute, char substitute);
    virtual ~TOVRStringAsciiCharUtil();
    TOVRStringAsciiCharUtil(TOVRStringAsciiCharUtil const&) = delete;
    TOVRStringAsciiCharUtil& operator=(TOVRStringAsciiCharUtil const&) = delete;

    // Null when no form could be made; the empty string after a failed conversion.
    operator char const*() const { return _chars; }

private:
    char* _chars;
};

#endif
