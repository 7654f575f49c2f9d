// TOVRPoint: the reference-counted double point of the geometry primitives and the base of every
// point kind (plain, 2-D, 3-D, weighted). A point is also used as a vector.
#ifndef TOVRPOINT_H
#define TOVRPOINT_H

#include "Gk_ErrMgr.h"
#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"

#include <cmath>

class TOVRStreamFormatter;

// Coordinates of another point are always read through its virtual const indexer, so that every
// operation works on any point kind (a weighted point answers its weight past its coordinates).
// The operations of this class read the dimension field, never GetDimension.
class TOVRBASE_EXPORT TOVRPoint : public TOVRReferenceCount {
public:
    // A dimension outside 0..3 is clamped into it: the store holds three coordinates.
    explicit TOVRPoint(int dimension)
        : _coords{0.0, 0.0, 0.0}, _dimension(dimension < 0 ? 0 : (dimension > 3 ? 3 : dimension)) {}
    TOVRPoint(TOVRPoint const& other) = default;
    ~TOVRPoint() override = default;

    // Copies coordinates 0, 1 and 2 through other's indexer; the dimension stays. A 2-D source
    // therefore writes its y into the third coordinate as well.
    TOVRPoint& operator=(TOVRPoint const& other) {
        for (int k = 0; k < 3; ++k)
            _coords[k] = other[k];
        return *this;
    }

    // Below 0 the first coordinate, at or above the dimension the last one.
    virtual double& operator[](int i) { return _coords[ClampedIndex(i)]; }
    virtual double operator[](int i) const { return _coords[ClampedIndex(i)]; }
    // -1 for a plain point, whatever its dimension field holds.
    virtual int GetDimension() { return -1; }
    virtual double Length() const {
        double sum = 0.0;
        for (int i = 0; i < _dimension; ++i)
            sum += _coords[i] * _coords[i];
        return std::sqrt(sum);
    }
    // Through the virtual Multiply, so a weighted point negates its weight too.
    virtual void Negate() { Multiply(-1.0); }
    virtual void Multiply(double s) {
        for (int i = 0; i < _dimension; ++i)
            _coords[i] *= s;
    }
    // A divisor that compares equal to 0.0 changes nothing.
    virtual void Divide(double s) {
        if (s == 0.0) return;
        for (int i = 0; i < _dimension; ++i)
            _coords[i] /= s;
    }
    virtual void Substract(TOVRPoint const& other) {
        CheckOther(other, __LINE__);
        for (int i = 0; i < _dimension; ++i)
            _coords[i] -= other[i];
    }
    virtual void Add(TOVRPoint const& other) {
        CheckOther(other, __LINE__);
        for (int i = 0; i < _dimension; ++i)
            _coords[i] += other[i];
    }
    // Writes this point's coordinates into target's store; its dimension and further
    // coordinates stay.
    virtual void CopyIn(TOVRPoint& target) const {
        CheckOther(target, __LINE__);
        for (int i = 0; i < _dimension; ++i)
            target._coords[i] = _coords[i];
    }
    // Each coordinate followed by the formatter's space item.
    virtual void Dump(TOVRStreamFormatter& f) const;

    // Over this point's dimension, reading both stores directly.
    double DistanceTo(TOVRPoint const& other) const {
        CheckOther(other, __LINE__);
        double sum = 0.0;
        for (int i = 0; i < _dimension; ++i) {
            double const d = _coords[i] - other._coords[i];
            sum += d * d;
        }
        return std::sqrt(sum);
    }
    // Every coordinate within |tol|; false for not-a-number.
    bool IsWithinTolerance(TOVRPoint const& other, double tol) const {
        CheckOther(other, __LINE__);
        double const bound = std::fabs(tol);
        for (int i = 0; i < _dimension; ++i)
            if (!(std::fabs(_coords[i] - other[i]) <= bound)) return false;
        return true;
    }
    // The same with a tolerance per coordinate, |tols[i]|.
    bool IsWithinTolerance(TOVRPoint const& other, TOVRPoint const& tols) const {
        CheckOther(other, __LINE__);
        CheckOther(tols, __LINE__);
        for (int i = 0; i < _dimension; ++i)
            if (!(std::fabs(_coords[i] - other[i]) <= std::fabs(tols[i]))) return false;
        return true;
    }

protected:
    int ClampedIndex(int i) const {
        int const last = _dimension - 1;
        if (i > last) i = last;
        return i < 0 ? 0 : i;
    }
    // The checking point of the operations that take another point: a pending abort request
    // throws, and a point of another dimension goes to the assertion hook (the operation goes on
    // over this point's dimension).
    void CheckOther(TOVRPoint const& other, int line) const {
        Gk_ErrMgr::checkAbort();
        if (other._dimension != _dimension) Gk_ErrMgr::doAssert(__FILE__, line);
    }

    double _coords[3];
    int _dimension;
};

// Calls the point's virtual Dump.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRPoint const& p);

class TOVRBASE_EXPORT TOVRPointHandle : public TOVRTypedHandle<TOVRPoint> {
public:
    using TOVRTypedHandle<TOVRPoint>::TOVRTypedHandle;
    using TOVRTypedHandle<TOVRPoint>::operator=;
    TOVRPointHandle() = default;
};

#endif
