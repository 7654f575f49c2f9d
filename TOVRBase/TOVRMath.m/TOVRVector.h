// TOVRVector: the plain double vector that translators read from their files: three doubles,
// copied bit for bit, never shared.
#ifndef TOVRVECTOR_H
#define TOVRVECTOR_H

#include "TOVRBaseExport.h"

#include <cmath>

class TOVRBASE_EXPORT TOVRVector {
public:
    TOVRVector() = default;
    TOVRVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Three doubles; a null array gives the zero vector.
    explicit TOVRVector(double const* xyz) {
        if (xyz != nullptr) {
            x = xyz[0];
            y = xyz[1];
            z = xyz[2];
        }
    }
    TOVRVector(TOVRVector const& other) = default;
    TOVRVector& operator=(TOVRVector const& other) = default;

    // Below 0 gives x, above 2 gives z.
    double operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i <= 0 ? x : (i == 1 ? y : z); }

    TOVRVector operator+(TOVRVector const& b) const {
        return TOVRVector(x + b.x, y + b.y, z + b.z);
    }
    TOVRVector operator-(TOVRVector const& b) const {
        return TOVRVector(x - b.x, y - b.y, z - b.z);
    }
    TOVRVector operator-() const { return TOVRVector(-x, -y, -z); }
    // No guard against 0.
    TOVRVector operator/(double s) const { return TOVRVector(x / s, y / s, z / s); }
    // The dot product.
    double operator*(TOVRVector const& b) const { return x * b.x + y * b.y + z * b.z; }
    // The cross product.
    TOVRVector operator^(TOVRVector const& b) const {
        return TOVRVector(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    }
    double Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    // Parallel (cross product within FuzzPos of 0) and of equal magnitude within FuzzPos. The
    // sense is ignored: a vector equals its negative, as translators have always compared.
    bool operator==(TOVRVector const& b) const;
    // In [0, pi]; 0 when either vector is shorter than the smallness threshold, and a cosine
    // within FuzzReal of +-1 is taken as +-1.
    double AngleTo(TOVRVector const& b) const;
    // In place; a vector shorter than the smallness threshold (or not a number) becomes (1, 0, 0).
    void Normalize();
    void GetCoord(double& x_, double& y_, double& z_) const {
        x_ = x;
        y_ = y;
        z_ = z;
    }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline TOVRVector operator*(double s, TOVRVector const& v) {
    return TOVRVector(s * v.x, s * v.y, s * v.z);
}

#endif
