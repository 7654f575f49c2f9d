// TOVRPropertyContainer: a named set of properties (a building-information property set, a
// group of user attributes), shared through TOVRPropertyContainerHandle.
#ifndef TOVRPROPERTYCONTAINER_H
#define TOVRPROPERTYCONTAINER_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRProperty.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRString.h"

// The list only grows, in the order of addition. Built from an array, the container shares that
// array's storage (the array rules): properties added through either are seen through both.
class TOVRBASE_EXPORT TOVRPropertyContainer : public TOVRReferenceCount {
public:
    TOVRPropertyContainer(TOVRDynamicArray<TOVRPropertyHandle> properties, TOVRString const& name);
    explicit TOVRPropertyContainer(TOVRDynamicArray<TOVRPropertyHandle> properties);
    // An empty list.
    explicit TOVRPropertyContainer(TOVRString const& name);
    ~TOVRPropertyContainer() override;

    int GetNumberOfUserProperties() const;
    // Property i into handle; an index outside the list leaves handle as it was.
    void GetIthUserProperties(int i, TOVRPropertyHandle& handle) const;
    TOVRString GetPropertyName() const;
    void SetPropertyName(TOVRString const& name);
    // Appends a copy of the handle: the property gains one holder.
    void AddProperty(TOVRPropertyHandle const& handle);

private:
    TOVRDynamicArray<TOVRPropertyHandle> _properties;
    TOVRString _name;
};

TOVR_DECLARE_HANDLE(TOVRPropertyContainer);

#endif
