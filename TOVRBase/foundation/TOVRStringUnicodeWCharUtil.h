// TOVRStringUnicodeWCharUtil: a scope-owned, zero-terminated wide-character (UTF-32) copy of a
// text, for interfaces that take wide strings.
#ifndef TOVRSTRINGUNICODEWCHARUTIL_H
#define TOVRSTRINGUNICODEWCHARUTIL_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVRStringUnicodeWCharUtil {
public:
    explicit TOVRStringUnicodeWCharUtil(TOVRString const& text);
    virtual ~TOVRStringUnicodeWCharUtil();
    TOVRStringUnicodeWCharUtil(TOVRStringUnicodeWCharUtil const&) = delete;
    TOVRStringUnicodeWCharUtil& operator=(TOVRStringUnicodeWCharUtil const&) = delete;

    // Null when the conversion failed.
    operator wchar_t const*() const { return _chars; }

private:
    wchar_t* _chars;
};

#endif
