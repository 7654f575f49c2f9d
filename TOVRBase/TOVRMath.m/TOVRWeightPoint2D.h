// TOVRWeightPoint2D: a control point of rational curves in the plane, kept in homogeneous form:
// the stored coordinates are the weighted ones (x w, y w), then the weight.
#ifndef TOVRWEIGHTPOINT2D_H
#define TOVRWEIGHTPOINT2D_H

#include "TOVRBaseExport.h"
#include "TOVRPoint.h"
#include "TOVRPoint2D.h"

class TOVRAffine2D;
class TOVRMorph2D;

// Every operation acts on the homogeneous vector (stored coordinates, weight) as a whole. The
// indexers answer the weight at and above the dimension, so every point operation that reads this
// point through its indexer sees the homogeneous vector.
class TOVRBASE_EXPORT TOVRWeightPoint2D : public TOVRPoint {
public:
    TOVRWeightPoint2D() : TOVRPoint(2), _weight(0.0) {}
    TOVRWeightPoint2D(TOVRWeightPoint2D const& other) = default;
    // Every stored coordinate and the weight are v: the Cartesian point (1, 1).
    explicit TOVRWeightPoint2D(double v);
    // With cartesian set (and a weight other than 1), p is the Cartesian point and is weighted;
    // otherwise p holds the weighted coordinates already.
    TOVRWeightPoint2D(TOVRPoint2D const& p, double weight, bool cartesian);
    ~TOVRWeightPoint2D() override = default;

    // The stored coordinates through other's indexer, the weight directly.
    TOVRWeightPoint2D& operator=(TOVRWeightPoint2D const& other);

    double& operator[](int i) override { return i < 2 ? _coords[i < 0 ? 0 : i] : _weight; }
    double operator[](int i) const override { return i < 2 ? _coords[i < 0 ? 0 : i] : _weight; }
    int GetDimension() override { return 2; }
    // Of the homogeneous vector.
    double Length() const override;
    void Multiply(double s) override;
    void Divide(double s) override;
    // Also the other point's weight: the other must be a weighted point (for another kind the
    // weight is left alone and the assertion hook told).
    void Substract(TOVRPoint const& other) override;
    void Add(TOVRPoint const& other) override;
    // Also this weight into a weighted target.
    void CopyIn(TOVRPoint& target) const override;

    double GetWeight() const { return _weight; }
    // The stored coordinates stay, so the Cartesian point changes.
    void SetWeight(double weight) { _weight = weight; }
    TOVRPoint2D GetWeightedCoords() const;
    void SetWeightedCoords(TOVRPoint2D const& p);
    // Divided by the weight, unless it is exactly 1 or compares equal to 0.
    TOVRPoint2D GetCoords() const;
    TOVRWeightPoint2D Copy() const { return *this; }

    TOVRWeightPoint2D operator-() const;
    TOVRWeightPoint2D& operator*=(double s);
    // A divisor that compares equal to 0.0 changes nothing.
    TOVRWeightPoint2D& operator/=(double s);
    TOVRWeightPoint2D& operator-=(TOVRWeightPoint2D const& other);
    TOVRWeightPoint2D& operator+=(TOVRWeightPoint2D const& other);

    // Moves the Cartesian point by v: stored coordinate i grows by v[i] w.
    void Shift(TOVRPoint2D const& v);
    using TOVRPoint::IsWithinTolerance;
    // Stored coordinates, then the weight, each within |tol|; no abort check.
    bool IsWithinTolerance(TOVRWeightPoint2D const& other, double tol) const;
    // The same with the tolerances of a third weighted point (its weight for the weights).
    bool IsWithinTolerance(TOVRWeightPoint2D const& other, TOVRWeightPoint2D const& tols) const;

    // The stored coordinates mapped, the weight kept: the Cartesian point is mapped by A too.
    virtual void Transform(TOVRAffine2D const& a);
    // The homogeneous vector w (P, 1) becomes w (s A P + t, 1): the Cartesian point follows the
    // morph and the weight stays.
    virtual void Transform(TOVRMorph2D const& m, bool withoutTranslation);

private:
    friend class TOVRWeightPointAccess;

    double _weight;
};

TOVRBASE_EXPORT TOVRWeightPoint2D operator*(TOVRWeightPoint2D const& p, double s);
TOVRBASE_EXPORT TOVRWeightPoint2D operator*(double s, TOVRWeightPoint2D const& p);
// Sum of the coordinate products plus the product of the weights.
TOVRBASE_EXPORT double operator*(TOVRWeightPoint2D const& p, TOVRWeightPoint2D const& q);
TOVRBASE_EXPORT TOVRWeightPoint2D operator/(TOVRWeightPoint2D const& p, double s);
TOVRBASE_EXPORT TOVRWeightPoint2D operator-(TOVRWeightPoint2D const& p, TOVRWeightPoint2D const& q);
TOVRBASE_EXPORT TOVRWeightPoint2D operator+(TOVRWeightPoint2D const& p, TOVRWeightPoint2D const& q);

#endif
