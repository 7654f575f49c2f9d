// TOVROptions: the option set a translator is configured with: copies of options stored under
// their dotted names, and for any dotted name the stored option that applies to it; with
// enumeration, merging, dumps and option files. TOVROptionsArray: a plain array of options.
#ifndef TOVROPTIONS_H
#define TOVROPTIONS_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVROption.h"
#include "TOVROptionToken.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRValue.h"

#include <cstdio>

class TOVRStreamFormatter;
class TOVRStringTokenizer;

// A name is a sequence of tokens separated by '.': the last names the option, the others qualify
// it, and "*" stands for any token. A stored name of fewer than TOVR_OPTION_TOKENS (7) tokens
// applies to every longer name that adds qualifiers before its last token: Writer.DisableHybridBody
// is stored as Writer.*.*.*.*.*.DisableHybridBody. Tokens compare ignoring case. A look-up prefers,
// level by level from the left, an exact token over a wildcard and backtracks when the exact
// branch holds nothing; a "*" in the looked-up name matches only a stored "*". Names of more than
// seven tokens are refused by every operation.
//
// The tree keeps the last token first, so options come out of an enumeration grouped by their
// last token, in the order of the hash maps (which depends on the hash back end): compare
// enumerations as sets. The const operations change the set inside (look-ups spell out pending
// wildcard levels, the enumeration moves a cursor kept in the set): one thread at a time, and one
// enumeration at a time per set. An addition ends an enumeration that is under way: its next
// GetNext gives null and TOVR_E_FAILURE.
//
// The set owns its options; the pointers it hands out stay valid until RemoveAll or its end.
class TOVRBASE_EXPORT TOVROptions {
public:
    TOVROptions();
    ~TOVROptions();
    TOVROptions(TOVROptions const&) = delete;
    TOVROptions& operator=(TOVROptions const&) = delete;

    // Frees every option and node; the set is empty again.
    TOVRResult RemoveAll();

    // The node that stores the option's name, made with its path when absent:
    // TOVR_E_NOT_INITIALIZED for an unset option, TOVR_E_INVALID_ARGUMENT for an empty name or one
    // of more than seven tokens, TOVR_E_FAILURE for a name with an empty token ("A..B", ".A",
    // "A."), null then.
    TOVRResult GetOrCreateOptionToken(TOVROption const& option, TOVROptionToken*& token);

    // Stores a copy (or takes the option over). An option already stored under the same key is
    // assigned from it (TOVROption::operator=: it keeps its type and takes value, name and flag).
    // Size() counts every successful addition, replacements included. TOVR_E_FAILURE, nothing
    // added, for an option the path of whose name cannot be made.
    TOVRResult AddOption(TOVROption const& option);
    TOVRResult AddOption(TOVROption&& option);
    // An option of that name given the value by its typed SetValue; the narrow text is decoded in
    // the default code page.
    TOVRResult AddOption(TOVRString const& name, bool value);
    TOVRResult AddOption(TOVRString const& name, int value);
    TOVRResult AddOption(TOVRString const& name, double value);
    TOVRResult AddOption(TOVRString const& name, TOVRString const& value);
    TOVRResult AddOption(TOVRString const& name, char const* value);
    // The value in its own type; TOVR_E_FAILURE for TypeUnknown and dates.
    TOVRResult AddOption(TOVRString const& name, TOVRValue const& value);
    // A text option, the text without the double quotes at its start and end.
    TOVRResult AddOptionParseValue(TOVRString const& name, TOVRString const& value);
    // Every option of other, in its enumeration order: assigned over options stored under the
    // same key when replace is set, else added only where none is stored. Always success.
    TOVRResult AddOptions(TOVROptions const& other, bool replace);

    // Whether an option is stored under exactly the option's key (A.B and a.*.*.b are one key).
    bool HasOption(TOVROption const& option) const;
    // The stored option that applies to name, or null with TOVR_E_NOT_INITIALIZED
    // (TOVR_E_FAILURE when no stored name ends with its last token); TOVR_E_INVALID_ARGUMENT for
    // an empty name or one of more than seven tokens.
    TOVRResult GetOption(TOVRString const& name, TOVROption*& option) const;
    // The search of GetOption from token index on, at token (the node of level index + 1).
    static TOVRResult GetOptionFromToken(TOVRStringTokenizer const& tokens, int index,
                                         TOVROptionToken const* token, TOVROption*& option);

    // Restarts the enumeration.
    TOVRResult InitEnumeration() const;
    // The next option; after the last, null and TOVR_E_FAILURE, and the next call starts again.
    TOVRResult GetNext(TOVROption*& option) const;
    // From token's place in the enumeration, the next node holding a complete option, depth
    // first (to token's parents when token's children are done); null and TOVR_E_FAILURE past
    // the root.
    static TOVRResult GetNextOptionToken(TOVROptionToken*& token);

    int Size() const { return _count; }

    // Through the information printer: the header, one line per option (name and value as
    // US-ASCII, values cut to 970 characters) and the footer. The line format is used when it
    // holds exactly two text conversions (name, then value) and nothing else but "%%", else
    // "%s = %s"; header and footer (null: none) are printed as formats only when they hold no
    // conversion but "%%", otherwise as they are. No caller text is ever read as a format that
    // could consume arguments.
    void Dump(char const* header, char const* line, char const* footer) const;
    // One "name = value" line per option (two double quotes for an empty text).
    void DumpOptions(TOVRStreamFormatter& formatter) const;

    // Option files: the keys before any section header become text options, their values joined
    // with ',' and stripped of outer double quotes; a later key replaces an earlier one. A file
    // with any syntax error, or whose read fails or finds no memory, adds nothing and gives
    // TOVR_E_FAILURE. The path form gives TOVR_E_INVALID_ARGUMENT for an empty path and
    // TOVR_E_FILE_OPEN for a file it cannot open or that is not a regular file; the stream form
    // TOVR_E_INVALID_ARGUMENT for null, and leaves the stream open.
    TOVRResult ReadFromFile(TOVRString const& path);
    TOVRResult ReadFromFile(FILE* stream);

private:
    TOVROptionToken _root;
    mutable TOVROptionToken* _cursor;
    int _count;
    // Additions and removals so far, and their number when the enumeration under way began.
    unsigned long _changes;
    mutable unsigned long _enumerationChanges;
};

// A plain array of whole options; its element callback destroys them.
class TOVRBASE_EXPORT TOVROptionsArray : public TOVRDynamicArray<TOVROption> {
public:
    TOVROptionsArray() = default;
    ~TOVROptionsArray() override;
};

#endif
