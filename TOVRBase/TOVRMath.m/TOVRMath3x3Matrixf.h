// TOVRMath3x3Matrixf: the single-precision 3 x 3 matrix of the display side, with a cached type
// code telling rotations, mirrors and their uniform scalings from general matrices.
#ifndef TOVRMATH3X3MATRIXF_H
#define TOVRMATH3X3MATRIXF_H

#include "TOVRBaseExport.h"
#include "TOVRVectorf.h"

// The type code of a TOVRMath3x3Matrixf.
enum TOVRMath3x3MatrixfType {
    TOVRMath3x3MatrixfGeneral = 0,        // general, or not recognised
    TOVRMath3x3MatrixfRotation = 1,       // orthonormal columns, determinant > 0
    TOVRMath3x3MatrixfMirror = -1,        // orthonormal columns, determinant < 0
    TOVRMath3x3MatrixfScaledRotation = 2, // orthogonal columns of one length, determinant > 0
    TOVRMath3x3MatrixfScaledMirror = -2   // the same, determinant < 0
};

// Acts on column vectors: M v, column j the image of axis j, A B applies B first. The code is a
// cache set by every operation that builds or changes entries (by classification, or directly
// where the construction fixes it); the determinant, the inverse and the two tests trust it.
class TOVRBASE_EXPORT TOVRMath3x3Matrixf {
public:
    // The identity.
    TOVRMath3x3Matrixf();
    // s on the diagonal.
    explicit TOVRMath3x3Matrixf(float s);
    // a, b, c on the diagonal.
    TOVRMath3x3Matrixf(float a, float b, float c);
    // Row-major.
    TOVRMath3x3Matrixf(float m0, float m1, float m2, float m3, float m4, float m5, float m6,
                       float m7, float m8);
    // The three columns.
    TOVRMath3x3Matrixf(TOVRVectorf const& c0, TOVRVectorf const& c1, TOVRVectorf const& c2);
    // The outer product u v^T.
    TOVRMath3x3Matrixf(TOVRVectorf const& u, TOVRVectorf const& v);
    // The rotation about the axis (normalised; a degenerate one is (1, 0, 0)) by angle radians,
    // by the right-hand rule.
    TOVRMath3x3Matrixf(TOVRVectorf const& axis, double const& angle);
    // The reflection in the plane through the origin normal to the vector.
    explicit TOVRMath3x3Matrixf(TOVRVectorf const& normal);
    TOVRMath3x3Matrixf(TOVRMath3x3Matrixf const& other) = default;
    TOVRMath3x3Matrixf& operator=(TOVRMath3x3Matrixf const& other) = default;

    void SetCoef(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7,
                 float m8);
    void SetMatrix(TOVRVectorf const& c0, TOVRVectorf const& c1, TOVRVectorf const& c2);
    void SetFirstColumn(TOVRVectorf const& c);
    void SetSecondColumn(TOVRVectorf const& c);
    void SetThirdColumn(TOVRVectorf const& c);
    void GetCoef(float& m0, float& m1, float& m2, float& m3, float& m4, float& m5, float& m6,
                 float& m7, float& m8) const;
    void GetFirstColumn(TOVRVectorf& c) const { c = Column(0); }
    void GetSecondColumn(TOVRVectorf& c) const { c = Column(1); }
    void GetThirdColumn(TOVRVectorf& c) const { c = Column(2); }
    TOVRVectorf GetFirstColumn() const { return Column(0); }
    TOVRVectorf GetSecondColumn() const { return Column(1); }
    TOVRVectorf GetThirdColumn() const { return Column(2); }
    // Entry (i, j) at 3 i + j.
    float const* GetValues() const { return _m; }
    int GetType() const { return _type; }

    bool IsScaling() const { return _type != TOVRMath3x3MatrixfGeneral; }
    bool IsIsometry() const { return _type == 1 || _type == -1; }
    // Exactly 1 or -1 for the isometry codes, otherwise computed.
    float Determinant() const;
    float Trace() const { return _m[0] + _m[4] + _m[8]; }
    float InfiniteNorm() const;
    void Transpose(TOVRMath3x3Matrixf& result) const;
    TOVRMath3x3Matrixf Transpose() const;
    // False, leaving result alone, for a general or scaled matrix whose determinant is at most
    // 1e-14f in magnitude (absolute, as translators rely on) or not a number. result may be this.
    bool Inverse(TOVRMath3x3Matrixf& result) const;
    // The identity when the inversion fails.
    TOVRMath3x3Matrixf Inverse() const;

private:
    friend int BRXMathComputeType(TOVRMath3x3Matrixf& m);
    friend class TOVRMath3x3MatrixfOps;

    TOVRVectorf Column(int j) const { return TOVRVectorf(_m[j], _m[3 + j], _m[6 + j]); }
    // The code set to general, then classified.
    void Classify();

    float _m[9];
    int _type;
};

// The classification of the matrix's entries; returned, not stored. Not-a-number entries are
// general.
TOVRBASE_EXPORT int BRXMathComputeType(TOVRMath3x3Matrixf& m);

TOVRBASE_EXPORT TOVRMath3x3Matrixf operator+(TOVRMath3x3Matrixf const& a,
                                             TOVRMath3x3Matrixf const& b);
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator-(TOVRMath3x3Matrixf const& a,
                                             TOVRMath3x3Matrixf const& b);
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator*(float k, TOVRMath3x3Matrixf const& m);
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator*(TOVRMath3x3Matrixf const& m, float k);
// No guard against 0.
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator/(TOVRMath3x3Matrixf const& m, float k);
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator*(TOVRMath3x3Matrixf const& a,
                                             TOVRMath3x3Matrixf const& b);
TOVRBASE_EXPORT TOVRVectorf operator*(TOVRMath3x3Matrixf const& m, TOVRVectorf const& v);
// The outer product u v^T.
TOVRBASE_EXPORT TOVRMath3x3Matrixf operator%(TOVRVectorf const& u, TOVRVectorf const& v);

#endif
