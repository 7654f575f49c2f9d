/*
 * Expands the shared grid macro for 3-D points and copies a point's coordinates out.
 */
#include "TOVRMatrixOfTOVRPoint3D.h"

#include "TOVRGrid.h"

TOVR_DEFINE_GRID(TOVRMatrixOfTOVRPoint3D, TOVRPoint3D);

void TOVRGetDoublesFromTOVRPoint3D(TOVRPoint3D const& p, double* xyz) {
    if (xyz == nullptr) return;
    for (int k = 0; k < 3; ++k)
        xyz[k] = p[k];
}
