#include "TOVRWeightPointAccess.h"

#include "TOVRWeightPoint2D.h"
#include "TOVRWeightPoint3D.h"

// Either dimension counts: a weighted point of the other dimension still has its weight, and the
// dimension mismatch has been reported by the coordinate part of the operation.
double const* TOVRWeightOf(TOVRPoint const& p) {
    if (auto const* w3 = dynamic_cast<TOVRWeightPoint3D const*>(&p))
        return &TOVRWeightPointAccess::Weight(const_cast<TOVRWeightPoint3D&>(*w3));
    if (auto const* w2 = dynamic_cast<TOVRWeightPoint2D const*>(&p))
        return &TOVRWeightPointAccess::Weight(const_cast<TOVRWeightPoint2D&>(*w2));
    return nullptr;
}

double* TOVRWeightOf(TOVRPoint& p) {
    return const_cast<double*>(TOVRWeightOf(static_cast<TOVRPoint const&>(p)));
}
