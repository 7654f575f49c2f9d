/*
 * Stores a name apart from the base's automatic one; SetName here hides the base's, so it changes
 * the held name alone.
 */
#include "TOVQNameImpl.h"

TOVQNameImpl::TOVQNameImpl(TOVRString const& name) : TOVQObjectImpl("TOVQName"), _heldName(name) {}

TOVQNameImpl::~TOVQNameImpl() = default;

TOVRResult TOVQNameImpl::SetName(TOVRString const& name) {
    _heldName = name;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVQNameImpl::GetName(TOVRString& name) const {
    name = _heldName;
    return TOVR_S_SUCCESS;
}
