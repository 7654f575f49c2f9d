/*
 * Stores a filter's name, current flag, type and layer numbers, and reports refusals through
 * result codes. The name is a separate heap string owned by one filter, so copies duplicate it,
 * while the layer list is shared between copies. Every replacement builds the new name or list
 * first and releases the old one afterwards, an order to keep when changing these methods. Type
 * and layer list are independent: setting one neither checks nor changes the other.
 */
#include "TOVRLayerFilterC.h"

#include <memory>

TOVRLayerFilterC::TOVRLayerFilterC()
    : _name(nullptr), _current(false), _type(eDefaultLayerFilter) {}

TOVRLayerFilterC::TOVRLayerFilterC(int count, int* layers, TOVRString const& name, bool current,
                                   eLayerFilterType type)
    : TOVRLayerFilterC() {
    // The result is dropped here, so a caller who needs to know whether the arguments were
    // accepted must build a default filter and call Set. Delegating to the default constructor
    // first gives Set a null name to delete.
    Set(count, layers, name, current, type);
}

TOVRLayerFilterC::TOVRLayerFilterC(TOVRLayerFilterC const& other)
    : _name(nullptr), _current(other._current), _type(other._type), _layers(other._layers) {
    // Each destructor deletes its own name, so sharing the pointer would delete it twice.
    if (other._name != nullptr) _name = new TOVRString(*other._name);
}

TOVRLayerFilterC& TOVRLayerFilterC::operator=(TOVRLayerFilterC const& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

TOVRLayerFilterC::~TOVRLayerFilterC() {
    delete _name;
}

TOVRResult TOVRLayerFilterC::init(TOVRLayerFilterC const& other) {
    if (this != &other) CopyFrom(other);
    return TOVR_S_SUCCESS;
}

void TOVRLayerFilterC::CopyFrom(TOVRLayerFilterC const& other) {
    // The copy of the name is made before anything is released, so a failure to make it leaves
    // the filter as it was.
    std::unique_ptr<TOVRString> name;
    if (other._name != nullptr) name.reset(new TOVRString(*other._name));
    delete _name;
    _name = name.release();
    _current = other._current;
    _type = other._type;
    // Lets go of this filter's share of its old layers only; other filters holding them keep
    // them.
    _layers = other._layers;
}

TOVRResult TOVRLayerFilterC::Set(int count, int* layers, TOVRString const& name, bool current,
                                 eLayerFilterType type) {
    TOVRResult result = TOVR_E_FAILURE;
    bool const someLayers = count > 0 && layers != nullptr;
    bool const noLayers = count == 0 && layers == nullptr;
    // Count and array must agree: 3 with an array or 0 with null pass, while 3 with null, 0 with
    // an array and -1 with either are refused.
    if (!someLayers && !noLayers) return result;
    // A fresh list, never the shared one emptied: other filters may hold the old layers. The
    // new state is complete before any of the old is released.
    TOVRDynamicArray<int> fresh;
    // With count 0 the loop does not run, so the null array is never read.
    for (int i = 0; i < count; ++i)
        fresh.add(layers[i]);
    std::unique_ptr<TOVRString> newName;
    // An empty name is accepted here and removes the old one, unlike in SetName; this is the way
    // to make a named filter nameless.
    if (name.length() > 0) newName.reset(new TOVRString(name));
    _layers = fresh;
    delete _name;
    _name = newName.release();
    _current = current;
    _type = type;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRLayerFilterC::GetName(TOVRString& name) const {
    TOVRResult result = TOVR_E_FAILURE;
    if (_name == nullptr) return result;
    name = *_name;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRLayerFilterC::SetName(TOVRString const& name) {
    TOVRResult result = TOVR_E_FAILURE;
    if (name.length() < 1) return result;
    // Allocating before the delete keeps the old name valid if the allocation throws.
    TOVRString* const copy = new TOVRString(name);
    delete _name;
    _name = copy;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRLayerFilterC::GetNumLayers(int& count) const {
    count = _layers.size();
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLayerFilterC::GetLayerAt(int index, int& layer) const {
    TOVRResult result = TOVR_E_FAILURE;
    // With 3 layers the valid indexes are 0 to 2. Set does not restrict layer numbers, so -1 may
    // also be a stored one; the result code tells the two apart.
    if (index < 0 || index >= _layers.size()) {
        layer = -1;
        return result;
    }
    layer = _layers[index];
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRLayerFilterC::IsCurrent(bool& current) const {
    current = _current;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLayerFilterC::SetCurrent(bool current) {
    _current = current;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLayerFilterC::IsALLLayerFilter(bool& all) const {
    // Judged by the type alone: a filter of this type may still hold a list, and GetNumLayers then
    // reports its size, not a count of all layers.
    all = _type == eAllLayers;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLayerFilterC::SetLayerFilterType(eLayerFilterType type) {
    // The layer list stays as it is, so switching to another type and back loses no layers.
    _type = type;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLayerFilterC::GetLayerFilterType(eLayerFilterType& type) const {
    type = _type;
    return TOVR_S_SUCCESS;
}
