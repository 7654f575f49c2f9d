/*
 * Wraps a shared property array and a name; reading goes by index from 0 to the count less one,
 * and adding appends at the end.
 */
#include "TOVRPropertyContainer.h"

TOVRPropertyContainer::TOVRPropertyContainer(TOVRDynamicArray<TOVRPropertyHandle> properties,
                                             TOVRString const& name)
    : _properties(properties), _name(name) {}

TOVRPropertyContainer::TOVRPropertyContainer(TOVRDynamicArray<TOVRPropertyHandle> properties)
    : _properties(properties) {}

TOVRPropertyContainer::TOVRPropertyContainer(TOVRString const& name) : _name(name) {}

TOVRPropertyContainer::~TOVRPropertyContainer() = default;

int TOVRPropertyContainer::GetNumberOfUserProperties() const {
    return _properties.size();
}

void TOVRPropertyContainer::GetIthUserProperties(int i, TOVRPropertyHandle& handle) const {
    // Checked before indexing. Nothing reports a bad index, so a caller reusing one handle in a
    // loop would still hold the previous property.
    if (i < 0 || i >= _properties.size()) return;
    handle = _properties[i];
}

TOVRString TOVRPropertyContainer::GetPropertyName() const {
    return _name;
}

void TOVRPropertyContainer::SetPropertyName(TOVRString const& name) {
    _name = name;
}

// Neither a null handle nor a repeated one is filtered here.
void TOVRPropertyContainer::AddProperty(TOVRPropertyHandle const& handle) {
    _properties.add(handle);
}
