/*
 * Stores four independent fields behind result codes; nothing compares the declared type with the
 * value, so a Length parameter accepts any valid value.
 */
#include "TOVRParamInfo.h"

TOVRParamInfo::TOVRParamInfo() : _type(TOVRParameterType_Unknown) {}

TOVRParamInfo::~TOVRParamInfo() = default;

TOVRResult TOVRParamInfo::SetType(TOVRParameterType const& type) {
    _type = type;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRParamInfo::GetType(TOVRParameterType& type) const {
    type = _type;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRParamInfo::SetName(TOVRString const& name) {
    _name = name;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRParamInfo::GetName(TOVRString& name) const {
    name = _name;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRParamInfo::SetValue(TOVRValue const& value) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    // Tested before the assignment, so a refused value cannot replace a good one stored earlier.
    if (!value.IsValid()) return result;
    _value = value;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRParamInfo::GetValue(TOVRValue& value) const {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    // The same test guards reading: until SetValue has succeeded once, the caller's variable keeps
    // its content.
    if (!_value.IsValid()) return result;
    value = _value;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRParamInfo::SetUnit(TOVRString const& unit) {
    _unit = unit;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRParamInfo::GetUnit(TOVRString& unit) const {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    // An empty unit counts as "no unit", so SetUnit with an empty text succeeds and makes this
    // call fail afterwards.
    if (_unit.length() < 1) return result;
    unit = _unit;
    result = TOVR_S_SUCCESS;
    return result;
}
