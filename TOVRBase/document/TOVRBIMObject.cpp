/*
 * Stores an element's data and hands out its property sets by shared handle, so a set found by
 * name and by index is the same object. Lookup by name reads the map alone and lookup by index the
 * list alone.
 */
#include "TOVRBIMObject.h"

TOVRBIMObject::TOVRBIMObject() : _discipline(DisciplineUnknown), _guidSet(false) {}

TOVRBIMObject::~TOVRBIMObject() {
    // The names go first, then the list: a set dies with its last holder.
    _setsByName.clear();
}

void TOVRBIMObject::SetGuid(TOVRString const& guid) {
    _guid = guid;
    _guidSet = true;
}

bool TOVRBIMObject::GetGuid(TOVRString& guid) const {
    // Written even when the answer is false, so the caller's earlier text is lost either way.
    guid = _guid;
    return _guidSet;
}

void TOVRBIMObject::SetDiscipline(BIMDiscipline const& discipline) {
    _discipline = discipline;
}

TOVRBIMObject::BIMDiscipline TOVRBIMObject::GetDiscipline() const {
    return _discipline;
}

void TOVRBIMObject::SetSourceType(TOVRString const& sourceType) {
    _sourceType = sourceType;
}

TOVRString TOVRBIMObject::GetSourceType() const {
    return _sourceType;
}

TOVRPropertyContainerHandle
TOVRBIMObject::GetOrCreatePropertySetWithNameOf(TOVRString const& name) {
    // Only the map is searched: ask for "A", clear the map, ask for "A" again, and the list holds
    // two sets of that name, at 0 and 1.
    auto const found = _setsByName.find(name);
    if (found != _setsByName.end()) return found->second;
    TOVRPropertyContainerHandle const set(new TOVRPropertyContainer(name));
    _setsByName.emplace(name, set);
    _propertySets.add(set);
    return set;
}

void TOVRBIMObject::GetIthPropertySet(int i, TOVRPropertyContainerHandle& handle) {
    if (i < 0 || i >= _propertySets.size()) return;
    handle = _propertySets[i];
}

void TOVRBIMObject::ClearContainerMap() {
    _setsByName.clear();
}
