/*
 * Expands the same grid macro for points that carry a weight.
 */
#include "TOVRMatrixOfTOVRWeightPoint3D.h"

#include "TOVRGrid.h"

TOVR_DEFINE_GRID(TOVRMatrixOfTOVRWeightPoint3D, TOVRWeightPoint3D);
