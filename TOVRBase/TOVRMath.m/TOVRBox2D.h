// TOVRBox2D: the axis-aligned box in the plane (parameter ranges, 2-D extents).
#ifndef TOVRBOX2D_H
#define TOVRBOX2D_H

#include "Gk_Domain.h"
#include "TOVRBaseExport.h"
#include "TOVRBox.h"
#include "TOVRPoint2D.h"

class TOVRMorph2D;

// No tolerance of its own: every interval it builds carries FuzzKnot. No default constructor.
class TOVRBASE_EXPORT TOVRBox2D : public TOVRBox {
public:
    // [min, max] of the two corners on each axis.
    TOVRBox2D(TOVRPoint2D const& a, TOVRPoint2D const& b);
    TOVRBox2D(TOVRBox2D const& other) = default;
    TOVRBox2D& operator=(TOVRBox2D const& other) = default;
    ~TOVRBox2D() override;

    TOVRResult Reset() override;
    bool expand(double d) override;
    int GetDimension() const override { return 2; }

    virtual TOVRResult Set(TOVRPoint2D const& a, TOVRPoint2D const& b);
    virtual bool ExtendTo(TOVRPoint2D const& p);
    // ExtendTo the other's high() then low() corner, as stored: an empty box brings the origin.
    virtual bool ExtendTo(TOVRBox2D const& other);
    virtual TOVRPoint2D low() const;
    virtual TOVRPoint2D high() const;
    virtual double diagonal() const;
    // The box spanned by the images of the two corners only.
    virtual void apply(TOVRMorph2D const& m);
    virtual bool isContained(TOVRBox2D const& other) const;
    virtual bool isEqual(TOVRBox2D const& other) const;

    // The interval of axis 0 or 1 (clamped).
    Gk_Domain const& interval(int axis) const { return _axes[axis <= 0 ? 0 : 1]; }

private:
    Gk_Domain _axes[2];
};

#endif
