// The images of points under matrices and morphs, for the four point kinds.
#ifndef TOVRPOINTTRANSFORM_H
#define TOVRPOINTTRANSFORM_H

#include "TOVRAffine.h"

// The n stored coordinates become A c: each sum from 0, in column order, over the coordinates as
// they were before the call.
template <int N>
void TOVRMatrixImage(double* coords, TOVRAffine const& a) {
    double image[N];
    for (int i = 0; i < N; ++i) {
        double sum = 0.0;
        for (int j = 0; j < N; ++j)
            sum += a.GetElement(i, j) * coords[j];
        image[i] = sum;
    }
    for (int i = 0; i < N; ++i)
        coords[i] = image[i];
}

// The stored coordinates become s (A c) + w t, w being 1 for a plain point and the weight of a
// weighted one. The morph's flags are trusted, not its data: each part they call trivial is
// skipped, and the matrix goes through the point's own virtual Transform.
template <int N, class Point, class Morph>
void TOVRMorphImage(Point& p, double* coords, double weight, Morph const& m,
                    bool withoutTranslation) {
    if (m.isIdentity()) return;
    if (m.isAffine()) p.Transform(m.affine());
    bool const scale = m.isScale();
    bool const translate = !withoutTranslation && m.isTranslation();
    double const s = m.scaleFactor();
    auto const& t = m.translation();
    for (int k = 0; k < N; ++k) {
        if (scale) coords[k] *= s;
        if (translate) coords[k] += t[k] * weight;
    }
}

#endif
