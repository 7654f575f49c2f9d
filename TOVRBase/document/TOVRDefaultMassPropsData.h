// TOVRDefaultMassPropsData: the base of the mass-property records that translators carry beside
// the geometry of a part or an assembly component: its relative transformation and location.
#ifndef TOVRDEFAULTMASSPROPSDATA_H
#define TOVRDEFAULTMASSPROPSDATA_H

#include "TOVRBaseExport.h"
#include "TOVRMorph3D.h"
#include "TOVRPoint3D.h"

class TOVRAssemblyComponentTransform;

// A plain value, owned by whoever makes it; each class names itself through GetType.
class TOVRBASE_EXPORT TOVRDefaultMassPropsData {
public:
    // The identity morph and the origin.
    TOVRDefaultMassPropsData();
    TOVRDefaultMassPropsData(TOVRDefaultMassPropsData const& other);
    TOVRDefaultMassPropsData& operator=(TOVRDefaultMassPropsData const& other);
    virtual ~TOVRDefaultMassPropsData();

    // "TOVRDefaultMassPropsData"; each derived class gives its own name.
    virtual char const* GetType() const;

    void SetRelativeTransformation3D(TOVRMorph3D const& morph);
    void GetRelativeTransformation3D(TOVRMorph3D& morph);
    // The morph's matrix columns and translation as an assembly component transform of scale
    // 1.0. The morph's own scale is not carried over, as translators have always received it.
    void GetRelativeTransformation3D(TOVRAssemblyComponentTransform& transform);
    void SetLocation(TOVRPoint3D const& location);
    void GetLocation(TOVRPoint3D& location);

protected:
    TOVRMorph3D _relativeTransformation;
    TOVRPoint3D _location;
};

#endif
