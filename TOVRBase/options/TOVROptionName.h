// TOVROptionName: the name of a translation option. Every name made registers itself, so that the
// library can tell whether a name, possibly with wildcard tokens, is one the family knows; the
// names of all the family's options are constants of this class.
#ifndef TOVROPTIONNAME_H
#define TOVROPTIONNAME_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// Depth of the option tree: the number of token levels a name is stored and matched on.
TOVRBASE_EXPORT extern int const TOVR_OPTION_TOKENS;
// Match scores: no match, and an exact match (lower scores are better matches).
TOVRBASE_EXPORT extern int const TOVR_OPTION_NO_MATCH;
TOVRBASE_EXPORT extern int const TOVR_OPTION_EXACT_MATCH;
// The separator of the tokens of a dotted name.
TOVRBASE_EXPORT extern wchar_t const TOVR_OPTION_SEPARATOR;
// The wildcard token "*". Made at load before the registry and the name constants, and destroyed
// after them.
TOVRBASE_EXPORT extern TOVRString const TOVR_OPTION_WILDCARD;

class TOVRBASE_EXPORT TOVROptionName {
public:
    // Copies the text and registers the name. Explicit: a text is not a name by itself, and a
    // temporary name would register only to be dropped again.
    explicit TOVROptionName(TOVRString const& text);
    // A copy is a name of its own and registers too.
    TOVROptionName(TOVROptionName const& other);
    // Takes the other's text; the registration stays as it is.
    TOVROptionName& operator=(TOVROptionName const& other);
    // Drops the name's registry entry, so that the registry never holds a destroyed name.
    ~TOVROptionName();

    TOVRString const& GetText() const { return _name; }

    // TOVR_S_SUCCESS when candidate matches at least one registered name (Match, the registered
    // name first), else TOVR_E_FAILURE; always TOVR_E_FAILURE while nothing is registered.
    static TOVRResult IsValid(TOVRString const& candidate);

    // Scores candidate against name: TOVR_OPTION_EXACT_MATCH (0) when they are equal ignoring
    // case; TOVR_OPTION_NO_MATCH (65535) when their counts of '.'-tokens differ or a token that is
    // not "*" differs ignoring case; otherwise the sum of 2^(i mod 32) over the positions i where
    // the candidate has "*". Only the candidate's "*" tokens are wildcards. The score is always
    // written; the result is TOVR_S_SUCCESS, also for no match, except TOVR_E_FAILURE for a
    // negative score (bit 31 set).
    static TOVRResult Match(TOVRString const& name, TOVRString const& candidate, int& score);

    // The registry: one pointer per living name, in the order they were made; it owns none of
    // them. Names register and drop out under a lock that IsValid takes too; read the array
    // directly only while no other thread makes or destroys names.
    static TOVRDynamicArray<TOVROptionName*> _optionNames;

    // The option names of the family (TOVROptionName::AcceptBadData is "AcceptBadData").
#define TOVR_OPTION_NAME(identifier, text) static TOVROptionName identifier;
#include "TOVROptionNameTable.inc"
#undef TOVR_OPTION_NAME

private:
    TOVRString _name;
};

#endif
