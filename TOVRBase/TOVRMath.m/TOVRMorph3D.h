// TOVRMorph3D: the transform of assemblies and mass properties, p -> s (A p) + t in space.
#ifndef TOVRMORPH3D_H
#define TOVRMORPH3D_H

#include "TOVRAffine3D.h"
#include "TOVRBaseExport.h"
#include "TOVRMorph.h"
#include "TOVRPoint3D.h"

class TOVRAssemblyComponentTransform;

// multiply(other) applies this morph first, then other (the plane morph composes the other way).
// A positive rotation angle turns by the right-hand rule about its axis.
class TOVRBASE_EXPORT TOVRMorph3D : public TOVRMorph {
public:
    // The identity.
    TOVRMorph3D();
    TOVRMorph3D(TOVRMorph3D const& other) = default;
    TOVRMorph3D(TOVRAffine3D const& a, TOVRPoint3D const& translation, double scale);
    // Pure scaling.
    explicit TOVRMorph3D(double scale);
    // Pure translation; only its flag is computed.
    explicit TOVRMorph3D(TOVRPoint3D const& translation);
    // The rotation about the axis through the origin along axis, by angle radians.
    TOVRMorph3D(TOVRPoint3D const& axis, double angle);
    // Matrix column c from the axis image c, the translation and the scale of the transform.
    explicit TOVRMorph3D(TOVRAssemblyComponentTransform const& transform);
    TOVRMorph3D& operator=(TOVRMorph3D const& other) = default;

    TOVRPoint3D const& GetTranslation() const override { return _translation; }
    TOVRAffine3D const& GetAffine() const override { return _affine; }
    TOVRPoint3D const& translation() const { return _translation; }
    TOVRAffine3D const& affine() const { return _affine; }

    TOVRMorph3D inverse() const;
    // p -> other(this(p)).
    TOVRMorph3D multiply(TOVRMorph3D const& other) const;
    void SetToIdentity();
    // Multiplies the scale (the linear part only: p -> f s A p + t); the unit-scale flag within
    // FuzzReal.
    void setScale(double factor) override;
    // p -> (1/s) At p - (1/s) At t; a zero scale gives an infinite one.
    void Inverse(TOVRMorph& result) const override;
    void Multiply(TOVRMorph const& other, TOVRMorph& result) const override;
    // Scales within FuzzReal, translations and matrix entries within FuzzPos; flags not compared.
    bool isEqual(TOVRMorph const& other) const override;
    // Moves the scale into the translation and leaves the matrix: s A p + t becomes A p + s t.
    // Not the same map unless s is 1; translators call it for exactly this result.
    void FixScaleFactor();

private:
    friend struct TOVRMorphOps;

    TOVRAffine3D _affine;
    TOVRPoint3D _translation;
};

// The point (x, y, z) transformed by the morph as a TOVRPoint3D of these coordinates is. Such a
// point is of exactly that class, so its matrix step is the 3-D point's own; inline, since
// translators call it in their innermost loops.
inline void Transform(double& x, double& y, double& z, TOVRMorph3D const& m,
                      bool withoutTranslation) {
    double coords[3] = {x, y, z};
    TOVRApplyMorph<3>(coords, 1.0, m, withoutTranslation,
                      [&coords](TOVRAffine3D const& a) { a.MapCoordinates(coords); });
    x = coords[0];
    y = coords[1];
    z = coords[2];
}

#endif
