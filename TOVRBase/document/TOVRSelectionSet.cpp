#include "TOVRSelectionSet.h"

TOVRSelectionSet::TOVRSelectionSet(TOVRString const& name, bool current)
    : _name(name), _current(current), _members(12, true) {}

TOVRSelectionSet::TOVRSelectionSet(TOVRSelectionSet const& other)
    : _name(other._name), _current(other._current), _members(other._members) {}

TOVRSelectionSet& TOVRSelectionSet::operator=(TOVRSelectionSet const& other) {
    init(other);
    return *this;
}

// The member set is not emptied: its storage may be shared with copies that still use it.
TOVRSelectionSet::~TOVRSelectionSet() = default;

void TOVRSelectionSet::init(TOVRSelectionSet const& other) {
    if (this == &other) return;
    _name = other._name;
    _current = other._current;
    _members = other._members;
}

TOVRResult TOVRSelectionSet::AddMember(void* member) {
    TOVRResult result = TOVR_E_FAILURE;
    if (member == nullptr) return result;
    _members.Add(member);
    result = TOVR_S_SUCCESS;
    return result;
}

bool TOVRSelectionSet::IsMember(void* member) {
    void* found = nullptr;
    return _members.Get(member, found);
}

TOVRString TOVRSelectionSet::GetName() const {
    return _name;
}

bool TOVRSelectionSet::IsCurrent() const {
    return _current;
}

int TOVRSelectionSet::SelectionSetLength() {
    return _members.Count();
}
