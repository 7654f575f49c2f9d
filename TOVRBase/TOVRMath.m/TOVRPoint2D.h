// TOVRPoint2D: the two-dimensional double point of plane geometry (parameter-space points, 2-D
// boxes and morphs).
#ifndef TOVRPOINT2D_H
#define TOVRPOINT2D_H

#include "TOVRBaseExport.h"
#include "TOVRPoint.h"

class TOVRAffine2D;
class TOVRMorph2D;

class TOVRBASE_EXPORT TOVRPoint2D : public TOVRPoint {
public:
    TOVRPoint2D() : TOVRPoint(2) {}
    TOVRPoint2D(double x, double y) : TOVRPoint(2) { Set(x, y); }
    // Through the source's indexer; the count starts afresh.
    TOVRPoint2D(TOVRPoint2D const& other) : TOVRPoint(2) { Set(other[0], other[1]); }
    ~TOVRPoint2D() override = default;

    TOVRPoint2D& operator=(TOVRPoint2D const& other) {
        Set(other[0], other[1]);
        return *this;
    }

    // The dimension is always 2: the clamp needs no field, and calls with a constant index
    // fold to one load.
    double& operator[](int i) override { return _coords[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
    double operator[](int i) const override { return _coords[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
    int GetDimension() override { return 2; }

    TOVRPoint2D operator-() const { return TOVRPoint2D(-_coords[0], -_coords[1]); }
    TOVRPoint2D& operator*=(double s) {
        Set(_coords[0] * s, _coords[1] * s);
        return *this;
    }
    // A divisor that compares equal to 0.0 changes nothing.
    TOVRPoint2D& operator/=(double s) {
        if (s != 0.0) Set(_coords[0] / s, _coords[1] / s);
        return *this;
    }
    TOVRPoint2D& operator-=(TOVRPoint2D const& other) {
        Set(_coords[0] - other[0], _coords[1] - other[1]);
        return *this;
    }
    TOVRPoint2D& operator+=(TOVRPoint2D const& other) {
        Set(_coords[0] + other[0], _coords[1] + other[1]);
        return *this;
    }

    TOVRPoint2D Copy() const { return TOVRPoint2D(_coords[0], _coords[1]); }
    // Divided by the virtual Length(); a length of 0 or not-a-number gives the point undivided.
    TOVRPoint2D Normalize() const;
    // The unit perpendicular (-y, x) when y > x, else (y, -x); near the origin (1, tiny).
    TOVRPoint2D Orthogonalize() const;
    void Shift(TOVRPoint2D const& other) { *this += other; }

    // A p, the matrix acting on the column of coordinates.
    virtual void Transform(TOVRAffine2D const& a);
    // s (A p) + t, each part skipped where the morph's flags call it trivial; the translation is
    // left out when withoutTranslation is set (directions, differences of points).
    virtual void Transform(TOVRMorph2D const& m, bool withoutTranslation);

private:
    void Set(double x, double y) {
        _coords[0] = x;
        _coords[1] = y;
    }
};

inline TOVRPoint2D operator*(TOVRPoint2D const& p, double s) {
    return TOVRPoint2D(p[0] * s, p[1] * s);
}
inline TOVRPoint2D operator*(double s, TOVRPoint2D const& p) {
    return p * s;
}
// The dot product.
inline double operator*(TOVRPoint2D const& p, TOVRPoint2D const& q) {
    double sum = 0.0;
    for (int i = 0; i < 2; ++i)
        sum += p[i] * q[i];
    return sum;
}
// A divisor that compares equal to 0.0 gives the point unchanged.
inline TOVRPoint2D operator/(TOVRPoint2D const& p, double s) {
    TOVRPoint2D result(p);
    result /= s;
    return result;
}
inline TOVRPoint2D operator-(TOVRPoint2D const& p, TOVRPoint2D const& q) {
    return TOVRPoint2D(p[0] - q[0], p[1] - q[1]);
}
inline TOVRPoint2D operator+(TOVRPoint2D const& p, TOVRPoint2D const& q) {
    return TOVRPoint2D(p[0] + q[0], p[1] + q[1]);
}

class TOVRBASE_EXPORT TOVRPoint2DHandle : public TOVRTypedHandle<TOVRPoint2D> {
public:
    using TOVRTypedHandle<TOVRPoint2D>::TOVRTypedHandle;
    using TOVRTypedHandle<TOVRPoint2D>::operator=;
    TOVRPoint2DHandle() = default;
};

#endif
