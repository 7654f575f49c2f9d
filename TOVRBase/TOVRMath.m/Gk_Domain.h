// Gk_Domain: the tolerant parameter interval of the geometry primitives; boxes are built from one
// per axis.
#ifndef GK_DOMAIN_H
#define GK_DOMAIN_H

#include "TOVRBaseExport.h"

class Gk_LinMap;
class TOVRStreamFormatter;

// The end condition tells which ends count: bit 1 the low end, bit 2 the high end. Every
// tolerant test uses the interval's own tolerance. A low end above the high end is never
// repaired: the operations work on the ends as stored.
class TOVRBASE_EXPORT Gk_Domain {
public:
    enum EndCondn { Unbounded = 0, BoundedBelow = 1, BoundedAbove = 2, Finite = 3 };

    // The unset interval of an empty box: ends 0, unbounded, tolerance FuzzKnot.
    Gk_Domain();
    Gk_Domain(EndCondn endCondition, double low, double high, double tolerance);
    // A finite interval.
    Gk_Domain(double low, double high, double tolerance);

    double low() const { return _low; }
    double high() const { return _high; }
    double tolerance() const { return _tol; }
    EndCondn endCondition() const { return _endCondn; }

    // [-high, -low], the end condition mirrored; this interval is not changed.
    Gk_Domain operator-() const;

    double length() const;
    bool isFinite() const { return _endCondn == Finite; }
    // Within the bounded ends, tolerance included; an unbounded interval holds everything.
    bool isContained(double x) const;
    // Both ends of other pass isContained; its end condition is not looked at.
    bool isContained(Gk_Domain const& other) const;
    // Same end condition and bounded ends equal within tol; a tol of -1.0 means our own.
    bool isSame(Gk_Domain const& other, double tol) const;
    // Strictly inside the bounded ends, beyond the tolerance.
    bool isInside(double x) const;
    bool isInside(Gk_Domain const& other) const;
    // These four ignore the end condition.
    bool isHigh(double x) const;
    bool isLow(double x) const;
    bool isBoundary(double x) const;
    bool isBelow(double x) const;
    bool isAbove(double x) const;

    // Grows to hold x: an unset interval becomes [x, x]; an end beyond the tolerance moves exactly
    // to x. True when something changed; not-a-number changes nothing.
    bool extend(double x);
    // Extends by other's bounded ends, low first.
    bool extend(Gk_Domain const& other);
    // Moves every bounded end outwards by d (inwards for a negative d); always true.
    bool expand(double d);
    // Finite and shorter than the tolerance.
    bool isDegenerate() const;
    // Maps the bounded ends and the tolerance; a reversing map swaps the ends and mirrors the end
    // condition.
    void apply(Gk_LinMap const& map);
    // The map onto target that keeps the direction (its factor is never negative).
    Gk_LinMap mapTo(Gk_Domain const& target) const;
    // A periodic parameter brought into the finite interval by steps of its length. A value or a
    // period that is not finite, or a period that is not positive, comes back unchanged; values
    // many periods away are reduced with fmod.
    double principalParam(double x) const;
    // Snaps x to an end within the tolerance and clamps it; the low end wins a tie.
    double stick(double x) const;
    // Each end of other that this interval contains, else this interval's end; finite, with
    // tolerance FuzzKnot. Disjoint intervals give this interval's ends.
    Gk_Domain intersection(Gk_Domain const& other) const;
    // (1 - u) low + u high.
    double locate(double u) const;

    // "Domain( low, high)"; tolerance and end condition are not written.
    void dump(TOVRStreamFormatter& f) const;

private:
    bool lowBounded() const { return (_endCondn & BoundedBelow) != 0; }
    bool highBounded() const { return (_endCondn & BoundedAbove) != 0; }
    static EndCondn mirrored(EndCondn condition);

    double _low;
    double _high;
    double _tol;
    EndCondn _endCondn;
};

TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_Domain const& domain);

#endif
