/*
 * Keeps its own copy of a unit, so changing it takes SetUnit, and both accessors report success in
 * every case.
 */
#include "TOVQUnitImpl.h"

TOVQUnitImpl::TOVQUnitImpl(TOVRUnit& unit) : TOVQObjectImpl("TOVQUnit"), _unit(unit) {}

TOVQUnitImpl::~TOVQUnitImpl() = default;

TOVRResult TOVQUnitImpl::SetUnit(TOVRUnit const& unit) {
    _unit = unit;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVQUnitImpl::GetUnit(TOVRUnit& unit) const {
    unit = _unit;
    return TOVR_S_SUCCESS;
}
