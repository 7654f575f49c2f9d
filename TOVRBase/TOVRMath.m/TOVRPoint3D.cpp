#include "TOVRPoint3D.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "TOVRAffine3D.h"
#include "TOVRMathScaling.h"
#include "TOVRMorph3D.h"

#include <cmath>

TOVRPoint3D TOVRPoint3D::Normalize() const {
    double const length = Length();
    if (length == 0.0 || std::isnan(length)) return Copy();
    if (std::isinf(length)) {
        // Finite coordinates whose squares overflow still have a direction.
        double v[3] = {_coords[0], _coords[1], _coords[2]};
        if (TOVRScaleIntoUnitRange(v, 3)) {
            double const scaled = TOVRPlainLength(v, 3);
            return TOVRPoint3D(v[0] / scaled, v[1] / scaled, v[2] / scaled);
        }
    }
    return TOVRPoint3D(_coords[0] / length, _coords[1] / length, _coords[2] / length);
}

TOVRPoint3D TOVRPoint3D::Orthogonalize() const {
    // (u, v, w): u the greatest coordinate (ties to the lower index), w the lesser of y and z;
    // index[] remembers where each came from.
    double const x = _coords[0], y = _coords[1], z = _coords[2];
    int const largerYZ = z > y ? 2 : 1;
    int const smallerYZ = z > y ? 1 : 2;
    int index[3];
    if (_coords[largerYZ] > x) {
        index[0] = largerYZ;
        index[1] = 0;
    } else {
        index[0] = 0;
        index[1] = largerYZ;
    }
    index[2] = smallerYZ;
    double const u = _coords[index[0]], v = _coords[index[1]], w = _coords[index[2]];

    double t[3] = {0.0, w, -v};
    double length = TOVRPlainLength(t, 3);
    if (Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal)) {
        // The unit axis at the place of the smallest magnitude, crossed with (u, v, w). Not
        // normalised: callers have always received this point's length here.
        double const au = std::fabs(u), av = std::fabs(v), aw = std::fabs(w);
        TOVRPoint3D axis(1.0, 0.0, 0.0);
        if (av >= aw && au >= aw)
            axis = TOVRPoint3D(0.0, 0.0, 1.0);
        else if (aw >= av && au >= av)
            axis = TOVRPoint3D(0.0, 1.0, 0.0);
        TOVRPoint3D const cross = VectorProduct(axis, TOVRPoint3D(u, v, w));
        for (int k = 0; k < 3; ++k)
            t[k] = cross[k];
        length = 1.0;
    }
    TOVRPoint3D result;
    for (int k = 0; k < 3; ++k)
        result._coords[index[k]] = t[k] / length;
    return result;
}

void TOVRPoint3D::Transform(TOVRAffine3D const& a) {
    a.MapCoordinates(_coords);
}

void TOVRPoint3D::Transform(TOVRMorph3D const& m, bool withoutTranslation) {
    TOVRApplyMorph<3>(_coords, 1.0, m, withoutTranslation,
                      [this](TOVRAffine3D const& a) { Transform(a); });
}
