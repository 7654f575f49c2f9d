// TOVRDirectionf: the single-precision direction of the display side, kept at unit length by
// every constructor.
#ifndef TOVRDIRECTIONF_H
#define TOVRDIRECTIONF_H

#include "TOVRBaseExport.h"
#include "TOVRVectorf.h"

// Normalised on construction: a squared length of at most 1e-14f (or not a number) gives
// (1, 0, 0), otherwise the components are multiplied by the reciprocal of the length. The
// components are public: a 4x4 matrix's GetComponents hands out unnormalised rows through them.
class TOVRBASE_EXPORT TOVRDirectionf {
public:
    // (1, 0, 0).
    TOVRDirectionf() = default;
    TOVRDirectionf(float x_, float y_, float z_);
    // Three floats; a null array gives (1, 0, 0).
    explicit TOVRDirectionf(float const* xyz);
    explicit TOVRDirectionf(TOVRVectorf const& v);
    // Normalises again.
    TOVRDirectionf(TOVRDirectionf const& other);
    TOVRDirectionf& operator=(TOVRDirectionf const& other) = default;
    // From the first point towards the second.
    TOVRDirectionf(TOVRPointf const& from, TOVRPointf const& to);

    void Normalize();
    TOVRDirectionf operator-() const;
    // this x o, not normalised.
    TOVRVectorf operator^(TOVRDirectionf const& o) const;
    TOVRVectorf operator^(TOVRVectorf const& o) const;

    float x = 1.0f;
    float y = 0.0f;
    float z = 0.0f;
};

TOVRBASE_EXPORT TOVRVectorf operator*(float s, TOVRDirectionf const& d);
TOVRBASE_EXPORT TOVRVectorf operator*(TOVRDirectionf const& d, float s);

#endif
