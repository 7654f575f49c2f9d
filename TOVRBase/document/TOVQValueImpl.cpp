/*
 * Holds a copy of a value; the text operators convert that held copy, not a temporary, so their
 * pointers outlast the call.
 */
#include "TOVQValueImpl.h"

TOVQValueImpl::TOVQValueImpl(TOVRValue const& value) : TOVQObjectImpl("TOVQValue"), _value(value) {}

TOVQValueImpl::~TOVQValueImpl() = default;

TOVRResult TOVQValueImpl::GetValue(TOVRValue& value) const {
    value = _value;
    return TOVR_S_SUCCESS;
}

TOVQValueImpl::operator char const*() const {
    return static_cast<char const*>(_value);
}

TOVQValueImpl::operator wchar_t const*() const {
    return static_cast<wchar_t const*>(_value);
}
