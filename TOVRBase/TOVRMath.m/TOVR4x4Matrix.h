// TOVR4x4Matrix: the single-precision 4 x 4 transform of the display side: moves float points,
// vectors and directions and double points, composes, inverts and builds rotations.
#ifndef TOVR4X4MATRIX_H
#define TOVR4X4MATRIX_H

#include "TOVRBaseExport.h"
#include "TOVRDirectionf.h"
#include "TOVRVectorf.h"

class TOVRPoint3D;

// Acts on row vectors: (x, y, z) goes to x row 0 + y row 1 + z row 2 + row 3, so rows 0 to 2 are
// the images of the axes and row 3 the translation; A B applies A first. Entry (r, c) is
// m[4 r + c]. A positive rotation angle turns against the right-hand rule (the morphs and the
// 3 x 3 rotation turn the other way). Beside the entries it caches the determinant of the upper
// 3 x 3 block and a uniform scale; each operation sets them as it says, they do not follow the
// entries by themselves.
class TOVRBASE_EXPORT TOVR4x4Matrix {
public:
    // The identity, determinant 1, scale 1. Constant: the exported identity is ready before any
    // initialiser of the library or of its users runs.
    constexpr TOVR4x4Matrix()
        : _m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, _determinant(1), _scale(1) {}
    // Sixteen floats by rows; a null array gives the identity.
    explicit TOVR4x4Matrix(float const* m);
    // Rows 0 to 2 and the translation: in row 3 with the flag clear, in column 3 with it set.
    TOVR4x4Matrix(TOVRVectorf const& row0, TOVRVectorf const& row1, TOVRVectorf const& row2,
                  TOVRVectorf const& translation, bool translationInColumn);
    // s on the diagonal of the block and the translation in row 3; the scale cache is s itself.
    TOVR4x4Matrix(TOVRVectorf const& translation, float s);
    // The rotation about the direction of v through the centre by |v| radians, then scaled by s;
    // without rotation (|v| at most 1e-15) the uniform scaling by s.
    TOVR4x4Matrix(TOVRVectorf const& rotation, TOVRPointf const& centre, float s);
    // The same rotation, then the translation, then the scaling by s.
    TOVR4x4Matrix(TOVRVectorf const& translation, TOVRVectorf const& rotation,
                  TOVRPointf const& centre, float s);
    // Rows 0 to 2 from three arrays of three floats, row 3 from the translation.
    TOVR4x4Matrix(float const** rows, TOVRVectorf const& translation);
    TOVR4x4Matrix(TOVR4x4Matrix const& other) = default;
    TOVR4x4Matrix& operator=(TOVR4x4Matrix const& other) = default;
    virtual ~TOVR4x4Matrix();

    void ComputeDeterminant();
    // 1 within 1e-6 of a unit determinant, otherwise the cube root of its magnitude.
    void ComputeScaling();
    float GetDeterminant() const { return _determinant; }
    float GetScale() const { return _scale; }
    // Row-major.
    float const* GetValues() const { return _m; }

    // The rotation by angle about the axis d through the centre, replacing the whole matrix.
    void SetRotation(TOVRDirectionf const& d, TOVRPointf const& centre, float const& angle);
    // The 3 x 3 block times the factor.
    void SetScaling(float factor);
    // Row 3; the number is not read and the caches stay.
    void SetTranslation(TOVRVectorf const& translation, float unused);
    void SetComponents(TOVRDirectionf const& x, TOVRDirectionf const& y, TOVRDirectionf const& z,
                       TOVRPointf const& origin);
    void SetComponents(TOVRVectorf const& x, TOVRVectorf const& y, TOVRVectorf const& z,
                       TOVRPointf const& origin);

    void GetTranslation(TOVRVectorf& translation) const;
    // Rows 0 to 3, copied without normalising.
    void GetComponents(TOVRDirectionf& x, TOVRDirectionf& y, TOVRDirectionf& z,
                       TOVRPointf& origin) const;
    void GetComponents(TOVRVectorf& x, TOVRVectorf& y, TOVRVectorf& z, TOVRPointf& origin) const;
    // The block by rows, and the translation from column 3 (flag set) or row 3.
    void GetAffineMatrixAndTranslationVector(float (*block)[3], float* translation,
                                             bool fromColumn) const;
    // The inverse of the affine map the matrix applies; left alone when the determinant's
    // magnitude is at most 1e-15. The cached determinant is used, except when column 3 is not
    // (0, 0, 0, 1): products with such matrices leave a cache that does not hold, so the
    // determinant is computed.
    void GetInvertedMatrix(TOVR4x4Matrix& result) const;
    // Row 2 of the inverse of the whole matrix over the length of its first three entries: the
    // normal of the transformed z plane. (0, 0, 0, 1) for a singular matrix.
    void ComputeInverseTransposeThirdColumnNormalized(float* out) const;
    // Exactly the identity's entries; the caches are not looked at.
    bool IsIdentity() const;
    // The sixteen entries exactly equal.
    bool operator==(TOVR4x4Matrix const& other) const;

    TOVRPointf operator*(TOVRPointf const& p) const {
        return TOVRPointf(p.x * _m[0] + p.y * _m[4] + p.z * _m[8] + _m[12],
                          p.x * _m[1] + p.y * _m[5] + p.z * _m[9] + _m[13],
                          p.x * _m[2] + p.y * _m[6] + p.z * _m[10] + _m[14]);
    }
    // In double precision, the point read through its indexer.
    TOVRPoint3D operator*(TOVRPoint3D const& p) const;
    TOVRVectorf operator*(TOVRVectorf const& v) const {
        return TOVRVectorf(v.x * _m[0] + v.y * _m[4] + v.z * _m[8],
                           v.x * _m[1] + v.y * _m[5] + v.z * _m[9],
                           v.x * _m[2] + v.y * _m[6] + v.z * _m[10]);
    }
    // Normalised.
    TOVRDirectionf operator*(TOVRDirectionf const& d) const;
    // this then other; determinant computed, scale by the rule.
    TOVR4x4Matrix operator*(TOVR4x4Matrix const& other) const;
    // this then other; the caches become the products of both caches, nothing is recomputed.
    TOVR4x4Matrix& operator*=(TOVR4x4Matrix const& other);

private:
    void Product(TOVR4x4Matrix const& other, float* out) const;
    void SetCaches();

    float _m[16];
    float _determinant;
    float _scale;
};

// The identity, exported.
TOVRBASE_EXPORT extern TOVR4x4Matrix const TOVR4x4MatrixI;

#endif
