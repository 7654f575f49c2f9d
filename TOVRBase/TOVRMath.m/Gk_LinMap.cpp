/*
 * Keeps a linear map and its two flags in step: construction and compose both end in fixFlags, and
 * inverse gets its flags through the constructor.
 */
#include "Gk_LinMap.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "TOVRStreamFormatter.h"

#include <cmath>

Gk_LinMap::Gk_LinMap(double factor, double offset) : _factor(factor), _offset(offset) {
    fixFlags();
}

void Gk_LinMap::fixFlags() {
    _trivial = Gk_Func::equal(std::fabs(_factor), 1.0, Gk_Def::FuzzReal) &&
               Gk_Func::equal(_offset, 0.0, Gk_Def::FuzzReal);
    _reversing = _factor < 0.0;
}

bool Gk_LinMap::operator==(Gk_LinMap const& other) const {
    return Gk_Func::equal(_factor, other._factor, Gk_Def::FuzzReal) &&
           Gk_Func::equal(_offset, other._offset, Gk_Def::FuzzReal);
}

double Gk_LinMap::invert(double y) const {
    // Tested first, so the division below never sees a factor this close to 0.
    if (Gk_Func::equal(_factor, 0.0, Gk_Def::FuzzReal)) return 0.0;
    if (_trivial) return _reversing ? -y : y;
    return (y - _offset) / _factor;
}

Gk_LinMap Gk_LinMap::inverse() const {
    return Gk_LinMap(1.0 / _factor, (-_offset) / _factor);
}

Gk_LinMap& Gk_LinMap::compose(Gk_LinMap const& other, bool after) {
    // The other's factor may differ from 1 by up to FuzzReal: it is not multiplied in.
    if (other._trivial && !other._reversing) return *this;
    if (after) {
        // A trivial other can only be the reversing one here, so negating the offset is enough.
        _offset = other._trivial ? -_offset : other._factor * _offset + other._offset;
    } else if (_trivial) {
        _offset = _reversing ? -other._offset : other._offset;
    } else {
        _offset = _factor * other._offset + _offset;
    }
    // Updated after the offset, which needs the old factor: 2x + 3 composed with 4x + 5 gives 8x +
    // 17 when after is set and 8x + 13 otherwise.
    _factor = other._factor * _factor;
    fixFlags();
    return *this;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_LinMap const& map) {
    return f << f.margin << "#Map: " << map.factor() << "( x) + " << map.offset() << f.endline;
}
