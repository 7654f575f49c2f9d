/*
 * Generates the grid's out-of-line members for doubles through a shared macro.
 */
#include "TOVRMatrixOfdouble.h"

#include "TOVRGrid.h"

TOVR_DEFINE_GRID(TOVRMatrixOfdouble, double);
