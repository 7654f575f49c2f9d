// Gk_RWString: a Gk_ROString whose view may be written in place (lower-casing a name before it
// is matched, patching a byte of a token).
#ifndef GK_RWSTRING_H
#define GK_RWSTRING_H

#include "Gk_ROString.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_RWString : public Gk_ROString {
public:
    using Gk_ROString::Gk_ROString;
    Gk_RWString() = default;

    // The byte at start + i; no bounds check.
    char& operator[](int i) { return _data[_start + i]; }
    // data + start; null when there is no buffer or the start lies outside it.
    operator char*() { return HasValidStart() ? _data + _start : nullptr; }
    operator char const*() const { return Gk_ROString::operator char const*(); }

    // Every byte of the view, a counted terminator included, through the standard library's
    // tolower (callers rely on there being no upper-case test first).
    void toLower();
};

#endif
