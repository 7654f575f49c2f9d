// TOVRMorph2D: the plane transform p -> s (A p) + t.
#ifndef TOVRMORPH2D_H
#define TOVRMORPH2D_H

#include "TOVRAffine2D.h"
#include "TOVRBaseExport.h"
#include "TOVRMorph.h"
#include "TOVRPoint2D.h"

// multiply(other) applies other first, then this morph (the 3-D morph composes the other way).
class TOVRBASE_EXPORT TOVRMorph2D : public TOVRMorph {
public:
    // The identity.
    TOVRMorph2D();
    TOVRMorph2D(TOVRMorph2D const& other) = default;
    TOVRMorph2D(TOVRAffine2D const& a, TOVRPoint2D const& translation, double scale);
    // Pure scaling.
    explicit TOVRMorph2D(double scale);
    // Pure translation; only its flag is computed.
    explicit TOVRMorph2D(TOVRPoint2D const& translation);
    // The rotation by angle radians (counter-clockwise) about the centre.
    TOVRMorph2D(TOVRPoint2D const& centre, double angle);
    TOVRMorph2D& operator=(TOVRMorph2D const& other) = default;

    TOVRPoint2D const& GetTranslation() const override { return _translation; }
    TOVRAffine2D const& GetAffine() const override { return _affine; }
    TOVRPoint2D const& translation() const { return _translation; }
    TOVRAffine2D const& affine() const { return _affine; }

    TOVRMorph2D inverse() const;
    // p -> this(other(p)).
    TOVRMorph2D multiply(TOVRMorph2D const& other) const;
    void SetToIdentity();
    // Scales the whole image: p -> f (s A p + t); the unit-scale flag within FuzzReal.
    void setScale(double factor) override;
    void Inverse(TOVRMorph& result) const override;
    void Multiply(TOVRMorph const& other, TOVRMorph& result) const override;
    bool isEqual(TOVRMorph const& other) const override;

private:
    friend struct TOVRMorphOps;

    TOVRAffine2D _affine;
    TOVRPoint2D _translation;
};

#endif
