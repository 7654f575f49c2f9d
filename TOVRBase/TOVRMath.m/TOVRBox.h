// TOVRBox: the axis-aligned boxes that translators compute for bodies, shells and point sets;
// the operations common to both dimensions.
#ifndef TOVRBOX_H
#define TOVRBOX_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

// A box is one tolerant interval per axis; every box operation is the matching interval
// operation applied axis by axis, plus corner points.
class TOVRBASE_EXPORT TOVRBox {
public:
    // Every interval unset (empty box); always TOVR_S_SUCCESS.
    virtual TOVRResult Reset() = 0;
    // Every bounded end outwards by d; always true.
    virtual bool expand(double d) = 0;
    virtual int GetDimension() const = 0;
    virtual ~TOVRBox();
};

#endif
