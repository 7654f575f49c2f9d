// TOVRSelectionSet: a named set of the translator's entities (untyped pointers) with a current
// flag, as a document's selection sets carry them across.
#ifndef TOVRSELECTIONSET_H
#define TOVRSELECTIONSET_H

#include "TOVRBaseExport.h"
#include "TOVRHashList.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The members are never read or freed. Copies share the member set, as the hash set's copies do:
// a member added through one is a member of all. Destroying or re-assigning a copy lets go of its
// own share only, so passing a set by value never empties the caller's.
class TOVRBASE_EXPORT TOVRSelectionSet {
public:
    TOVRSelectionSet(TOVRString const& name, bool current);
    TOVRSelectionSet(TOVRSelectionSet const& other);
    // Takes the other's name and flag and shares its members; nothing for the set itself.
    TOVRSelectionSet& operator=(TOVRSelectionSet const& other);
    virtual ~TOVRSelectionSet();

    // As operator=; the set itself leaves it unchanged.
    void init(TOVRSelectionSet const& other);
    // A null member is TOVR_E_FAILURE; a member added twice is kept once.
    TOVRResult AddMember(void* member);
    bool IsMember(void* member);
    TOVRString GetName() const;
    bool IsCurrent() const;
    int SelectionSetLength();

private:
    TOVRString _name;
    bool _current;
    TOVRHashList<void*> _members;
};

#endif
