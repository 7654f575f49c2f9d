// Gk_LinMap: the linear parameter map x -> factor x + offset, with which parameter intervals
// (Gk_Domain) are mapped, inverted and composed.
#ifndef GK_LINMAP_H
#define GK_LINMAP_H

#include "TOVRBaseExport.h"

class TOVRStreamFormatter;

// The flags follow factor and offset: they are computed by the constructor and again by every
// operation that changes the map. A trivial map (|factor| and offset within FuzzReal of 1 and 0)
// is applied exactly: the identity keeps a value, the reversing one negates it.
class TOVRBASE_EXPORT Gk_LinMap {
public:
    Gk_LinMap(double factor, double offset);

    double factor() const { return _factor; }
    double offset() const { return _offset; }
    bool isTrivial() const { return _trivial; }
    bool isReversing() const { return _reversing; }

    // Factors and offsets within FuzzReal; the flags are not compared.
    bool operator==(Gk_LinMap const& other) const;

    // The x that maps to y; 0 for a factor within FuzzReal of 0.
    double invert(double y) const;
    // The inverse map; a zero factor is not tested and gives infinities.
    Gk_LinMap inverse() const;
    // This map becomes other(this(x)) when after is set, this(other(x)) otherwise. A trivial
    // map that does not reverse leaves this one exactly as it is.
    Gk_LinMap& compose(Gk_LinMap const& other, bool after);

private:
    void fixFlags();

    double _factor;
    double _offset;
    bool _trivial;
    bool _reversing;
};

// The margin, "#Map: ", the factor, "( x) + ", the offset and a line end.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_LinMap const& map);

#endif
