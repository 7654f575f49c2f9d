#include "TOVRWeightPoint2D.h"

#include "TOVRWeightPointAccess.h"

TOVR_DEFINE_WEIGHT_POINT(TOVRWeightPoint2D, TOVRPoint2D, 2);
