// TOVROptionToken: a node of the option-name tree, holding its children by name. For now it
// declares the key type of those children, OptionString, and makes it a hash key.
#ifndef TOVROPTIONTOKEN_H
#define TOVROPTIONTOKEN_H

#include "TOVRBaseExport.h"
#include "TOVRHashList.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVROptionToken {
public:
    // An option-name part as a key of the children map: a TOVRString in value and layout, whose
    // hash and equality ignore letter case, so "AcceptBadData" and "ACCEPTBADDATA" are one key.
    class OptionString : public TOVRString {
    public:
        using TOVRString::TOVRString;
        OptionString() = default;
        OptionString(TOVRString const& text) : TOVRString(text) {}
    };
};

static_assert(sizeof(TOVROptionToken::OptionString) == sizeof(TOVRString),
              "an option-name key is laid out as the text it is");

// The hash of the upper-cased text. Upper-casing alone would give different hashes to names that
// compare equal ignoring case through characters whose upper case is not their folded form (the
// Kelvin sign and 'k', capital sharp s and "ss"), so the text is lowered first; for every other
// text, every ASCII name among them, the value is that of the upper-cased text.
template <>
inline int TOVRHashList<TOVROptionToken::OptionString>::GetHashValue(
    TOVROptionToken::OptionString const& key) {
    return key.toLower().toUpper().hashCode();
}

template <>
inline bool TOVRHashList<TOVROptionToken::OptionString>::HashEqualFunction(
    TOVROptionToken::OptionString const& a, TOVROptionToken::OptionString const& b) {
    return a.compareToIgnoreCase(b) == 0;
}

#endif
