// TOVRPointf and TOVRVectorf: the single-precision point and vector of the display side, on
// which the float 3x3 and 4x4 transforms are built. Plain values, copied bit for bit.
#ifndef TOVRVECTORF_H
#define TOVRVECTORF_H

#include "TOVRBaseExport.h"

#include <cmath>

class TOVRDirectionf;
class TOVRVectorf;

class TOVRBASE_EXPORT TOVRPointf {
public:
    TOVRPointf() = default;
    constexpr TOVRPointf(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Three floats; a null array gives the origin.
    explicit TOVRPointf(float const* xyz) {
        if (xyz != nullptr) {
            x = xyz[0];
            y = xyz[1];
            z = xyz[2];
        }
    }
    TOVRPointf(TOVRPointf const& other) = default;
    TOVRPointf& operator=(TOVRPointf const& other) = default;

    void GetValue(float* xyz) const {
        xyz[0] = x;
        xyz[1] = y;
        xyz[2] = z;
    }
    // Below 0 gives x, above 2 gives z.
    float operator[](int i) const { return i <= 0 ? x : (i == 1 ? y : z); }

    inline TOVRPointf operator+(TOVRVectorf const& v) const;
    inline TOVRPointf operator-(TOVRVectorf const& v) const;
    inline TOVRVectorf operator-(TOVRPointf const& p) const;
    // Exact; a not-a-number component makes the points unequal.
    bool operator==(TOVRPointf const& p) const { return x == p.x && y == p.y && z == p.z; }
    float DistanceTo(TOVRPointf const& p) const {
        float const dx = x - p.x, dy = y - p.y, dz = z - p.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    float DistanceL1To(TOVRPointf const& p) const {
        return std::fabs(x - p.x) + std::fabs(y - p.y) + std::fabs(z - p.z);
    }
    // Component by component, only where the other is strictly smaller (larger): a not-a-number
    // component of p changes nothing.
    void GetMinimum(TOVRPointf const& p) {
        if (p.x < x) x = p.x;
        if (p.y < y) y = p.y;
        if (p.z < z) z = p.z;
    }
    void GetMaximum(TOVRPointf const& p) {
        if (p.x > x) x = p.x;
        if (p.y > y) y = p.y;
        if (p.z > z) z = p.z;
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class TOVRBASE_EXPORT TOVRVectorf {
public:
    TOVRVectorf() = default;
    constexpr TOVRVectorf(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Three floats; a null array gives the zero vector.
    explicit TOVRVectorf(float const* xyz) {
        if (xyz != nullptr) {
            x = xyz[0];
            y = xyz[1];
            z = xyz[2];
        }
    }
    TOVRVectorf(TOVRVectorf const& other) = default;
    TOVRVectorf& operator=(TOVRVectorf const& other) = default;
    // From the first point to the second.
    TOVRVectorf(TOVRPointf const& from, TOVRPointf const& to)
        : x(to.x - from.x), y(to.y - from.y), z(to.z - from.z) {}
    // The three components of the direction (defined with the direction type).
    TOVRVectorf(TOVRDirectionf const& d);

    TOVRVectorf operator+(TOVRVectorf const& v) const {
        return TOVRVectorf(x + v.x, y + v.y, z + v.z);
    }
    TOVRVectorf operator-(TOVRVectorf const& v) const {
        return TOVRVectorf(x - v.x, y - v.y, z - v.z);
    }
    TOVRPointf operator+(TOVRPointf const& p) const {
        return TOVRPointf(p.x + x, p.y + y, p.z + z);
    }
    TOVRVectorf operator-() const { return TOVRVectorf(-x, -y, -z); }
    TOVRVectorf operator*(float s) const { return TOVRVectorf(x * s, y * s, z * s); }
    // No guard against 0.
    TOVRVectorf operator/(float s) const { return TOVRVectorf(x / s, y / s, z / s); }
    float Norm() const { return std::sqrt(x * x + y * y + z * z); }

    // Parallel and of equal length within FuzzPos, in single precision; the sense is ignored.
    bool operator==(TOVRVectorf const& v) const;
    // In [0, pi]; 0 when either vector is at most 1e-14f long.
    float AngleTo(TOVRVectorf const& v) const;
    // In (0, 2 pi] about the reference: 2 pi - the angle unless reference . (this x v) > 0. So two
    // vectors of the same direction give 2 pi, as callers have always received.
    float AngleTo(TOVRVectorf const& v, TOVRVectorf const& reference) const;
    // In place; a squared length of at most 1e-14f (or not a number) gives (1, 0, 0).
    void Normalize();

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline TOVRPointf TOVRPointf::operator+(TOVRVectorf const& v) const {
    return TOVRPointf(x + v.x, y + v.y, z + v.z);
}
inline TOVRPointf TOVRPointf::operator-(TOVRVectorf const& v) const {
    return TOVRPointf(x - v.x, y - v.y, z - v.z);
}
inline TOVRVectorf TOVRPointf::operator-(TOVRPointf const& p) const {
    return TOVRVectorf(x - p.x, y - p.y, z - p.z);
}

inline TOVRVectorf operator*(float s, TOVRVectorf const& v) {
    return TOVRVectorf(s * v.x, s * v.y, s * v.z);
}
// The dot product.
inline float operator*(TOVRVectorf const& a, TOVRVectorf const& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The cross product.
inline TOVRVectorf operator^(TOVRVectorf const& a, TOVRVectorf const& b) {
    return TOVRVectorf(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The constants of the display side (internal linkage).
TOVRPointf const TOVRPointOf(0.0f, 0.0f, 0.0f);
TOVRVectorf const TOVRNullVectorf(0.0f, 0.0f, 0.0f);
TOVRVectorf const TOVRVectorIf(1.0f, 0.0f, 0.0f);
TOVRVectorf const TOVRVectorJf(0.0f, 1.0f, 0.0f);
TOVRVectorf const TOVRVectorKf(0.0f, 0.0f, 1.0f);

#endif
