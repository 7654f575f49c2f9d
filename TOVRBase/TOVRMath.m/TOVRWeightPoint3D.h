// TOVRWeightPoint3D: a control point of rational curves and surfaces in space, kept in
// homogeneous form: the stored coordinates are the weighted ones (x w, y w, z w), then the weight.
#ifndef TOVRWEIGHTPOINT3D_H
#define TOVRWEIGHTPOINT3D_H

#include "TOVRBaseExport.h"
#include "TOVRPoint.h"
#include "TOVRPoint3D.h"

class TOVRAffine3D;
class TOVRMorph3D;

// Every operation acts on the homogeneous vector (stored coordinates, weight) as a whole. The
// indexers answer the weight at and above the dimension, so every point operation that reads this
// point through its indexer sees the homogeneous vector.
class TOVRBASE_EXPORT TOVRWeightPoint3D : public TOVRPoint {
public:
    TOVRWeightPoint3D() : TOVRPoint(3), _weight(0.0) {}
    TOVRWeightPoint3D(TOVRWeightPoint3D const& other) = default;
    // Every stored coordinate and the weight are v: the Cartesian point (1, 1, 1).
    explicit TOVRWeightPoint3D(double v);
    // With cartesian set (and a weight other than 1), p is the Cartesian point and is weighted;
    // otherwise p holds the weighted coordinates already.
    TOVRWeightPoint3D(TOVRPoint3D const& p, double weight, bool cartesian);
    ~TOVRWeightPoint3D() override = default;

    // The stored coordinates through other's indexer, the weight directly.
    TOVRWeightPoint3D& operator=(TOVRWeightPoint3D const& other);

    double& operator[](int i) override { return i < 3 ? _coords[i < 0 ? 0 : i] : _weight; }
    double operator[](int i) const override { return i < 3 ? _coords[i < 0 ? 0 : i] : _weight; }
    int GetDimension() override { return 3; }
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
    // The Cartesian point, not the weight.
    void Dump(TOVRStreamFormatter& f) const override;

    double GetWeight() const { return _weight; }
    // The stored coordinates stay, so the Cartesian point changes.
    void SetWeight(double weight) { _weight = weight; }
    TOVRPoint3D GetWeightedCoords() const;
    void SetWeightedCoords(TOVRPoint3D const& p);
    // Divided by the weight, unless it is exactly 1 or compares equal to 0.
    TOVRPoint3D GetCoords() const;
    TOVRWeightPoint3D Copy() const { return *this; }

    TOVRWeightPoint3D operator-() const;
    TOVRWeightPoint3D& operator*=(double s);
    // A divisor that compares equal to 0.0 changes nothing.
    TOVRWeightPoint3D& operator/=(double s);
    TOVRWeightPoint3D& operator-=(TOVRWeightPoint3D const& other);
    TOVRWeightPoint3D& operator+=(TOVRWeightPoint3D const& other);

    // Moves the Cartesian point by v: stored coordinate i grows by v[i] w.
    void Shift(TOVRPoint3D const& v);
    using TOVRPoint::IsWithinTolerance;
    // Stored coordinates, then the weight, each within |tol|; no abort check.
    bool IsWithinTolerance(TOVRWeightPoint3D const& other, double tol) const;
    // The same with the tolerances of a third weighted point (its weight for the weights).
    bool IsWithinTolerance(TOVRWeightPoint3D const& other, TOVRWeightPoint3D const& tols) const;

    // The stored coordinates mapped, the weight kept: the Cartesian point is mapped by A too.
    virtual void Transform(TOVRAffine3D const& a);
    // The homogeneous vector w (P, 1) becomes w (s A P + t, 1): the Cartesian point follows the
    // morph and the weight stays.
    virtual void Transform(TOVRMorph3D const& m, bool withoutTranslation);

private:
    friend class TOVRWeightPointAccess;

    double _weight;
};

TOVRBASE_EXPORT TOVRWeightPoint3D operator*(TOVRWeightPoint3D const& p, double s);
TOVRBASE_EXPORT TOVRWeightPoint3D operator*(double s, TOVRWeightPoint3D const& p);
// Sum of the coordinate products plus the product of the weights.
TOVRBASE_EXPORT double operator*(TOVRWeightPoint3D const& p, TOVRWeightPoint3D const& q);
TOVRBASE_EXPORT TOVRWeightPoint3D operator/(TOVRWeightPoint3D const& p, double s);
TOVRBASE_EXPORT TOVRWeightPoint3D operator-(TOVRWeightPoint3D const& p, TOVRWeightPoint3D const& q);
TOVRBASE_EXPORT TOVRWeightPoint3D operator+(TOVRWeightPoint3D const& p, TOVRWeightPoint3D const& q);

#endif
