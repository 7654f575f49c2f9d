// TOVRAssemblyComponentTransform: the placement of a component in an assembly as translators
// exchange it: a 3 x 3 linear part and a translation in double precision, and a separate scale.
#ifndef TOVRASSEMBLYCOMPONENTTRANSFORM_H
#define TOVRASSEMBLYCOMPONENTTRANSFORM_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

// Twelve values: the images of the x, y and z axes (0-2, 3-5, 6-8), then the translation
// (9-11); a point p goes to M p + T with the axis images as the columns of M. The scale is kept
// and handed out but takes no part in the flags, in mapping points or in composition. The
// determinant and the flags are computed whenever the values change, so every query is a pure
// read: worker threads share const transforms.
class TOVRBASE_EXPORT TOVRAssemblyComponentTransform {
public:
    // The identity, scale 1.
    TOVRAssemblyComponentTransform();
    // Twelve values and the scale; a null array gives the identity with that scale.
    TOVRAssemblyComponentTransform(double const* values, double const& scale);
    TOVRAssemblyComponentTransform(TOVRAssemblyComponentTransform const& other) = default;
    TOVRAssemblyComponentTransform&
    operator=(TOVRAssemblyComponentTransform const& other) = default;
    virtual ~TOVRAssemblyComponentTransform();

    // Each gives TOVR_E_INVALID_ARGUMENT for a null array and then reads, writes and changes
    // nothing.
    TOVRResult Set(double const* values);
    TOVRResult SetRotation(double const* values);
    TOVRResult SetTranslation(double const* values);
    TOVRResult Get(double* values) const;
    TOVRResult GetRotation(double* values) const;
    TOVRResult GetTranslation(double* values) const;
    TOVRResult SetScale(double scale);
    TOVRResult GetScale(double& scale) const;

    // A 3 x 4 matrix by rows mapping column vectors (the translation in the fourth column).
    TOVRResult Set3x4ByRow(float const* f);
    // A 4 x 4 matrix by columns; its last row is not read.
    TOVRResult Set4x4ByColumn(float const* f);
    // The 4 x 4 matrix mapping column vectors, by rows, last row (0, 0, 0, 1).
    TOVRResult Get4x4ByRow(float* f) const;
    // The same matrix by columns: exactly the row-major layout of a TOVR4x4Matrix (which maps
    // row vectors) of the same map.
    TOVRResult Get4x4ByColumn(float* f) const;

    // The determinant and flags follow the values at all times; both recompute them.
    void SetFlags();
    void ResetFlags();
    TOVRResult GetDeterminant(double& determinant) const;
    // The determinant is neither 0 nor not-a-number.
    bool IsValid() const { return _valid; }
    bool IsMirrorTransform() const { return _mirror; }
    // M the identity and T zero, each value within 1e-6; the scale is not looked at.
    bool IsIdentityTransform() const { return _identity; }

    // Maps the point in the three floats in place (in double precision, rounded back); an
    // identity transform leaves them exactly as they are. TOVR_E_INVALID_ARGUMENT for null.
    TOVRResult ApplyTransform(float* xyz) const;
    // The same without the translation, for directions.
    TOVRResult ApplyRotation(float* xyz) const;
    // (A * B)(p) = A(B(p)); scale 1 whatever the operands' scales.
    TOVRAssemblyComponentTransform operator*(TOVRAssemblyComponentTransform const& b) const;

private:
    void Update();
    void Apply(float* xyz, bool withTranslation) const;

    double _values[12];
    double _determinant;
    double _scale;
    bool _valid;
    bool _identity;
    bool _mirror;
};

#endif
