// TOVROptionToken: a node of the option-name tree of an option set: its children by token (the
// wildcard child apart), the option stored at it and the wildcard levels that option still
// stands for below it.
#ifndef TOVROPTIONTOKEN_H
#define TOVROPTIONTOKEN_H

#include "TOVRBaseExport.h"
#include "TOVRHashList.h"
#include "TOVRHashMap.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <memory>

class TOVROption;

// A node with m missing wildcards and an option stands for a chain of m wildcard nodes ending in
// a node that holds the option: the chain is made one level at a time when something steps into
// it (GetOrCreateChild or GetChild of "*", InitEnumeration), the option moving down with it. An
// option counts for look-ups and enumeration only where no wildcard level is missing. A node
// with missing wildcards has no wildcard child.
//
// A node owns its children, its wildcard child and its option. The const operations may make the
// wildcard child and move the option down, and they move the child enumeration: a tree is used by
// one thread at a time, and its children are not added while an enumeration walks them.
class TOVRBASE_EXPORT TOVROptionToken {
public:
    // An option-name part as a key of the children map: a TOVRString in value and layout, whose
    // hash and equality ignore letter case, so "AcceptBadData" and "ACCEPTBADDATA" are one key.
    class OptionString : public TOVRString {
    public:
        using TOVRString::TOVRString;
        OptionString() = default;
        OptionString(TOVRString const& text) : TOVRString(text) {}

        // The key's hash: that of the text lowered, then upper-cased (see below).
        static int CaseBlindHash(TOVRString const& text);
    };

    // An empty node under parent (null for a root).
    explicit TOVROptionToken(TOVROptionToken* parent = nullptr);
    // Frees the children, the wildcard child and the option.
    ~TOVROptionToken();
    TOVROptionToken(TOVROptionToken const&) = delete;
    TOVROptionToken& operator=(TOVROptionToken const&) = delete;

    // The child of that name (ignoring case), made when absent. "*" is the wildcard child: made
    // with one missing wildcard fewer than this node and this node's option, which leaves it. An
    // empty name gives null and TOVR_E_FAILURE.
    TOVRResult GetOrCreateChild(TOVRString const& name, TOVROptionToken*& child);
    // As GetOrCreateChild, but a named child is never made: absent, null and TOVR_E_FAILURE.
    TOVRResult GetChild(TOVRString const& name, TOVROptionToken*& child) const;
    // The same for a name that is already a key, without copying it.
    TOVRResult GetChild(OptionString const& name, TOVROptionToken*& child) const;
    // Null and TOVR_E_FAILURE at the root.
    TOVRResult GetParent(TOVROptionToken*& parent) const;
    // Makes nothing.
    TOVROptionToken* GetWildcardChild() const;

    // Completes one missing wildcard level, then restarts the children: GetNextChild gives the
    // named ones in the map's order, then the wildcard child once, then null and TOVR_E_FAILURE.
    TOVRResult InitEnumeration() const;
    TOVRResult GetNextChild(TOVROptionToken*& child) const;

    // The node takes the option over, freeing the one it held before; null gives
    // TOVR_E_INVALID_ARGUMENT.
    TOVRResult SetOption(TOVROption* option);
    // The node's option; with onlyComplete set, none while wildcard levels are missing. None:
    // null and TOVR_E_NOT_INITIALIZED.
    TOVRResult GetOption(TOVROption*& option, bool onlyComplete) const;
    int GetNumMissingWildcards() const { return _missingWildcards; }
    // 0 to TOVR_OPTION_TOKENS; another count gives TOVR_E_INVALID_ARGUMENT and changes nothing.
    TOVRResult SetNumMissingWildcards(int count);
    // Frees every child, the wildcard child and the option; the node itself stays, empty.
    TOVRResult RemoveAll();

private:
    using ChildMap = TOVRHashMap<OptionString, TOVROptionToken*>;

    TOVROptionToken* MakeWildcardChild() const;

    // Made with the first named child: most nodes are leaves, and an empty map costs more than
    // all the rest of a node.
    std::unique_ptr<ChildMap> _children;
    mutable ChildMap::Iterator_t _childIterator;
    TOVROptionToken* _parent;
    mutable TOVROptionToken const* _lastChild;
    mutable TOVROptionToken* _wildcardChild;
    mutable int _missingWildcards;
    mutable TOVROption* _option;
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
    return TOVROptionToken::OptionString::CaseBlindHash(key);
}

template <>
inline bool TOVRHashList<TOVROptionToken::OptionString>::HashEqualFunction(
    TOVROptionToken::OptionString const& a, TOVROptionToken::OptionString const& b) {
    return a.compareToIgnoreCase(b) == 0;
}

#endif
