// TOVRLayerFilterC: a named layer filter of a document: the layer numbers a view shows, whether
// it is the current filter, and its type (0: all layers).
#ifndef TOVRLAYERFILTERC_H
#define TOVRLAYERFILTERC_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// Copies share the layer list until one of them is given new layers, which then gets a list of
// its own: no filter ever empties or rewrites layers that another filter still holds.
class TOVRBASE_EXPORT TOVRLayerFilterC {
public:
    enum eLayerFilterType : int {
        eAllLayers = 0,
        eSelectedLayers = 1,
        eDefaultLayerFilter = 2,
    };

    // No name, not current, type 2, no layers.
    TOVRLayerFilterC();
    // The default state, then Set with the arguments; when Set refuses them the filter stays in
    // the default state.
    TOVRLayerFilterC(int count, int* layers, TOVRString const& name, bool current,
                     eLayerFilterType type);
    TOVRLayerFilterC(TOVRLayerFilterC const& other);
    // Takes the other's name, flag and type and shares its layers; nothing for the filter itself.
    TOVRLayerFilterC& operator=(TOVRLayerFilterC const& other);
    ~TOVRLayerFilterC();

    // As operator=; the filter itself leaves it unchanged (name and layers kept).
    TOVRResult init(TOVRLayerFilterC const& other);
    // Either count > 0 with an array of count numbers, or count 0 with a null array; anything
    // else is TOVR_E_FAILURE and changes nothing. The layers are the count numbers in order; an
    // empty name leaves the filter without a name.
    TOVRResult Set(int count, int* layers, TOVRString const& name, bool current,
                   eLayerFilterType type);

    // TOVR_E_FAILURE, output untouched, without a name.
    TOVRResult GetName(TOVRString& name) const;
    // An empty name is TOVR_E_FAILURE and keeps the old one.
    TOVRResult SetName(TOVRString const& name);
    TOVRResult GetNumLayers(int& count) const;
    // Outside 0 <= index < count: layer becomes -1 and the result is TOVR_E_FAILURE.
    TOVRResult GetLayerAt(int index, int& layer) const;
    TOVRResult IsCurrent(bool& current) const;
    TOVRResult SetCurrent(bool current);
    // True exactly for type 0.
    TOVRResult IsALLLayerFilter(bool& all) const;
    TOVRResult SetLayerFilterType(eLayerFilterType type);
    TOVRResult GetLayerFilterType(eLayerFilterType& type) const;

private:
    void CopyFrom(TOVRLayerFilterC const& other);

    TOVRString* _name; // owned; null without a name
    bool _current;
    eLayerFilterType _type;
    TOVRDynamicArray<int> _layers;
};

#endif
