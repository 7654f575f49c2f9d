/*
 * Prints points; the stream operator leaves the format to the dynamic class's Dump.
 */
#include "TOVRPoint.h"

#include "TOVRStreamFormatter.h"

void TOVRPoint::Dump(TOVRStreamFormatter& f) const {
    for (int i = 0; i < _dimension; ++i)
        f << _coords[i] << f.space;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRPoint const& p) {
    p.Dump(f);
    return f;
}
