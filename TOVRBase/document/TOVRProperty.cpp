/*
 * Holds the texts given at construction and hands them out through two GetData forms: the short
 * one picks a single name by the built-in flag, the long one returns the fields side by side.
 */
#include "TOVRProperty.h"

namespace {

// Only the low 32 bits: translators compare ids with this value as the property's "no id".
constexpr unsigned long kNoId = 0xFFFFFFFFul;

} // namespace

TOVRProperty::TOVRProperty() : _type(ValueTypeUnknown), _id(kNoId), _builtIn(true) {}

// The user name stays empty here, so clearing the built-in flag later makes the short GetData
// return an empty name.
TOVRProperty::TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value)
    : _name(name), _value(value), _type(type), _id(kNoId), _builtIn(true) {}

TOVRProperty::TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value,
                           TOVRString const& userName)
    : _name(name), _value(value), _type(type), _id(kNoId), _userName(userName), _builtIn(true) {}

TOVRProperty::TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value,
                           TOVRString const& userName, TOVRString const& first,
                           TOVRString const& second, TOVRString const& third)
    : _name(name), _value(value), _type(type), _id(kNoId), _userName(userName), _first(first),
      _second(second), _third(third), _builtIn(true) {}

TOVRProperty::~TOVRProperty() = default;

void TOVRProperty::SetBuilInParamFlag(bool builtIn) {
    _builtIn = builtIn;
}

void TOVRProperty::GetData(TOVRString& name, TOVRString& value, int& type) const {
    // With name "Width" and user name "Door width", a built-in property reports "Width"; after
    // SetBuilInParamFlag(false) it reports "Door width".
    name = _builtIn ? _name : _userName;
    value = _value;
    type = _type;
}

void TOVRProperty::GetData(TOVRString& name, TOVRString& value, int& type, TOVRString& userName,
                           bool& builtIn, TOVRString& first, TOVRString& second,
                           TOVRString& third) const {
    name = _name;
    value = _value;
    type = _type;
    userName = _userName;
    builtIn = _builtIn;
    first = _first;
    second = _second;
    third = _third;
}

void TOVRProperty::SetID(unsigned long id) {
    _id = id;
}

// Compare with 0xFFFFFFFF, not with -1 converted to unsigned long: where that type has 64 bits,
// the two differ.
unsigned long TOVRProperty::GetID() const {
    return _id;
}
