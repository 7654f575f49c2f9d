// TOVRBIMObject: one building element as the translators of building formats exchange it: its
// GUID, its discipline, the type of its source and its named property sets.
#ifndef TOVRBIMOBJECT_H
#define TOVRBIMOBJECT_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRPropertyContainer.h"
#include "TOVRString.h"

#include <map>

// The sets are kept twice: in the order of their creation, and under their names (letter case
// counts). The object only gains sets; ClearContainerMap forgets the names, not the sets.
class TOVRBASE_EXPORT TOVRBIMObject {
public:
    // The trade an element belongs to; the object stores the number it is given.
    enum BIMDiscipline : int {
        DisciplineUnknown = 0,
        DisciplineArchitectural = 1,
        DisciplineStructural = 2,
        DisciplineMechanical = 3,
        DisciplineElectrical = 4,
        DisciplinePlumbing = 5
    };

    TOVRBIMObject();
    virtual ~TOVRBIMObject();

    // Copies the GUID and marks it set, an empty one too.
    void SetGuid(TOVRString const& guid);
    // The GUID (empty when never set); true once SetGuid was called.
    bool GetGuid(TOVRString& guid) const;
    void SetDiscipline(BIMDiscipline const& discipline);
    BIMDiscipline GetDiscipline() const;
    void SetSourceType(TOVRString const& sourceType);
    TOVRString GetSourceType() const;

    // The set of that name, made empty (and entered under the name and at the end of the list)
    // when the name is not known.
    TOVRPropertyContainerHandle GetOrCreatePropertySetWithNameOf(TOVRString const& name);
    // Set i in creation order into handle; an index outside the list leaves handle as it was.
    void GetIthPropertySet(int i, TOVRPropertyContainerHandle& handle);
    // Forgets the names only: a later request for an earlier name makes a second set.
    void ClearContainerMap();

private:
    BIMDiscipline _discipline;
    TOVRString _sourceType;
    TOVRString _guid;
    bool _guidSet;
    TOVRDynamicArray<TOVRPropertyContainerHandle> _propertySets;
    std::map<TOVRString, TOVRPropertyContainerHandle> _setsByName;
};

#endif
