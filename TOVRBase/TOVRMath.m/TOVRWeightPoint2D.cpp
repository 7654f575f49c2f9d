/*
 * Generates the plane weighted point's members from the macro that the 3D point also uses.
 */
#include "TOVRWeightPoint2D.h"

#include "TOVRAffine2D.h"
#include "TOVRMorph2D.h"
#include "TOVRWeightPointAccess.h"

TOVR_DEFINE_WEIGHT_POINT(TOVRWeightPoint2D, TOVRPoint2D, TOVRAffine2D, TOVRMorph2D, 2);
