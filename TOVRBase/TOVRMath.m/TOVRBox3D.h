// TOVRBox3D: the axis-aligned box in space, with a tolerance of its own.
#ifndef TOVRBOX3D_H
#define TOVRBOX3D_H

#include "Gk_Domain.h"
#include "TOVRBaseExport.h"
#include "TOVRBox.h"
#include "TOVRPoint3D.h"

class TOVRMorph3D;

// Empty (every interval unset) or set (every interval finite). Intervals built from corners carry
// the box tolerance; those that ExtendTo makes from the empty state carry FuzzKnot.
class TOVRBASE_EXPORT TOVRBox3D : public TOVRBox {
public:
    // The empty box, tolerance 0.
    TOVRBox3D();
    // [min, max] of the two corners on each axis, with the tolerance.
    TOVRBox3D(TOVRPoint3D const& a, TOVRPoint3D const& b, double tolerance);
    TOVRBox3D(TOVRBox3D const& other) = default;
    TOVRBox3D& operator=(TOVRBox3D const& other) = default;
    ~TOVRBox3D() override;

    // Keeps the box tolerance.
    TOVRResult Reset() override;
    bool expand(double d) override;
    int GetDimension() const override { return 3; }

    virtual TOVRResult Set(TOVRPoint3D const& a, TOVRPoint3D const& b, double tolerance);
    // Each axis grows to the coordinate, beyond its tolerance only; true when one changed.
    virtual bool ExtendTo(TOVRPoint3D const& p);
    // ExtendTo the other's high() then low() corner, as stored: an empty box brings the origin,
    // as translators have always received.
    virtual bool ExtendTo(TOVRBox3D const& other);
    // The stored ends, whatever the state (the origin for an empty box).
    virtual TOVRPoint3D low() const;
    virtual TOVRPoint3D Mid() const;
    virtual TOVRPoint3D high() const;
    virtual double diagonal() const;
    // The box spanned by the images of the low() and high() corners (translation included), with
    // this box's tolerance. Only the two corners move: under a rotation the result does not hold
    // the rotated box, as translators expect of it.
    virtual void apply(TOVRMorph3D const& m);
    // Every axis of other within this box's interval and its tolerance; this box contains.
    virtual bool isContained(TOVRBox3D const& other) const;
    // Every axis the same interval (end condition included) within this box's tolerances.
    virtual bool isEqual(TOVRBox3D const& other) const;

    // The interval of axis 0, 1 or 2 (clamped).
    Gk_Domain const& interval(int axis) const {
        return _axes[axis < 0 ? 0 : (axis > 2 ? 2 : axis)];
    }
    double tolerance() const { return _tolerance; }

private:
    Gk_Domain _axes[3];
    double _tolerance;
};

#endif
