#include "TOVRWeightPoint3D.h"

#include "TOVRAffine3D.h"
#include "TOVRMorph3D.h"
#include "TOVRStreamFormatter.h"
#include "TOVRWeightPointAccess.h"

TOVR_DEFINE_WEIGHT_POINT(TOVRWeightPoint3D, TOVRPoint3D, TOVRAffine3D, TOVRMorph3D, 3);

// The Cartesian point: translators have always dumped rational control points that way.
void TOVRWeightPoint3D::Dump(TOVRStreamFormatter& f) const {
    GetCoords().Dump(f);
}
