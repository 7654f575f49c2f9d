/*
 * Unpacks a point into three doubles for the inherited SetColumn, which checks j.
 */
#include "TOVRAffine3D.h"

#include "TOVRPoint3D.h"

TOVRAffine3D::~TOVRAffine3D() = default;

void TOVRAffine3D::SetColumn(int j, TOVRPoint3D const& p) {
    double values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = p[i];
    SetColumn(j, values);
}
