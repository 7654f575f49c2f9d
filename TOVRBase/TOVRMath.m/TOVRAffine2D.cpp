/*
 * Unpacks a point into two doubles for the inherited SetColumn, which checks j.
 */
#include "TOVRAffine2D.h"

#include "TOVRPoint2D.h"

TOVRAffine2D::~TOVRAffine2D() = default;

void TOVRAffine2D::SetColumn(int j, TOVRPoint2D const& p) {
    double values[2];
    for (int i = 0; i < 2; ++i)
        values[i] = p[i];
    SetColumn(j, values);
}
