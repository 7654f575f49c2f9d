// TOVRPoint3D: the three-dimensional double point that translators read from their files, store
// in grids and boxes and move by matrices and morphs.
#ifndef TOVRPOINT3D_H
#define TOVRPOINT3D_H

#include "TOVRBaseExport.h"
#include "TOVRPoint.h"

class TOVRAffine3D;
class TOVRMorph3D;

class TOVRBASE_EXPORT TOVRPoint3D : public TOVRPoint {
public:
    TOVRPoint3D() : TOVRPoint(3) {}
    TOVRPoint3D(double x, double y, double z) : TOVRPoint(3) { Set(x, y, z); }
    // Three doubles; a null array gives the origin.
    explicit TOVRPoint3D(double const* xyz) : TOVRPoint(3) {
        if (xyz != nullptr) Set(xyz[0], xyz[1], xyz[2]);
    }
    // Through the source's indexer; the count starts afresh.
    TOVRPoint3D(TOVRPoint3D const& other) : TOVRPoint(3) { Set(other[0], other[1], other[2]); }
    ~TOVRPoint3D() override = default;

    TOVRPoint3D& operator=(TOVRPoint3D const& other) {
        Set(other[0], other[1], other[2]);
        return *this;
    }

    // The dimension is always 3: the clamp needs no field, and calls with a constant index
    // fold to one load.
    double& operator[](int i) override { return _coords[i < 0 ? 0 : (i > 2 ? 2 : i)]; }
    double operator[](int i) const override { return _coords[i < 0 ? 0 : (i > 2 ? 2 : i)]; }
    int GetDimension() override { return 3; }

    TOVRPoint3D operator-() const { return TOVRPoint3D(-_coords[0], -_coords[1], -_coords[2]); }
    TOVRPoint3D& operator*=(double s) {
        Set(_coords[0] * s, _coords[1] * s, _coords[2] * s);
        return *this;
    }
    // A divisor that compares equal to 0.0 changes nothing.
    TOVRPoint3D& operator/=(double s) {
        if (s != 0.0) Set(_coords[0] / s, _coords[1] / s, _coords[2] / s);
        return *this;
    }
    TOVRPoint3D& operator-=(TOVRPoint3D const& other) {
        Set(_coords[0] - other[0], _coords[1] - other[1], _coords[2] - other[2]);
        return *this;
    }
    TOVRPoint3D& operator+=(TOVRPoint3D const& other) {
        Set(_coords[0] + other[0], _coords[1] + other[1], _coords[2] + other[2]);
        return *this;
    }

    TOVRPoint3D Copy() const { return TOVRPoint3D(_coords[0], _coords[1], _coords[2]); }
    // Divided by the virtual Length(); a length of 0 or not-a-number gives the point undivided.
    TOVRPoint3D Normalize() const;
    // A point perpendicular to this one: of unit length, except near the origin and near the
    // positive half of an axis, where the fallback keeps this point's length.
    TOVRPoint3D Orthogonalize() const;
    void Shift(TOVRPoint3D const& other) { *this += other; }

    // A p, the matrix acting on the column of coordinates.
    virtual void Transform(TOVRAffine3D const& a);
    // s (A p) + t, each part skipped where the morph's flags call it trivial; the translation is
    // left out when withoutTranslation is set (directions, differences of points).
    virtual void Transform(TOVRMorph3D const& m, bool withoutTranslation);
    // a x b.
    static TOVRPoint3D VectorProduct(TOVRPoint3D const& a, TOVRPoint3D const& b) {
        double const ax = a[0], ay = a[1], az = a[2];
        double const bx = b[0], by = b[1], bz = b[2];
        return TOVRPoint3D(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    }

private:
    void Set(double x, double y, double z) {
        _coords[0] = x;
        _coords[1] = y;
        _coords[2] = z;
    }
};

inline TOVRPoint3D operator*(TOVRPoint3D const& p, double s) {
    return TOVRPoint3D(p[0] * s, p[1] * s, p[2] * s);
}
inline TOVRPoint3D operator*(double s, TOVRPoint3D const& p) {
    return p * s;
}
// The dot product.
inline double operator*(TOVRPoint3D const& p, TOVRPoint3D const& q) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        sum += p[i] * q[i];
    return sum;
}
// A divisor that compares equal to 0.0 gives the point unchanged.
inline TOVRPoint3D operator/(TOVRPoint3D const& p, double s) {
    TOVRPoint3D result(p);
    result /= s;
    return result;
}
inline TOVRPoint3D operator-(TOVRPoint3D const& p, TOVRPoint3D const& q) {
    return TOVRPoint3D(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}
inline TOVRPoint3D operator+(TOVRPoint3D const& p, TOVRPoint3D const& q) {
    return TOVRPoint3D(p[0] + q[0], p[1] + q[1], p[2] + q[2]);
}

class TOVRBASE_EXPORT TOVRPoint3DHandle : public TOVRTypedHandle<TOVRPoint3D> {
public:
    using TOVRTypedHandle<TOVRPoint3D>::TOVRTypedHandle;
    using TOVRTypedHandle<TOVRPoint3D>::operator=;
    TOVRPoint3DHandle() = default;
};

#endif
