// TOVRAffine2D: the 2 x 2 matrix of plane geometry: the linear part of the 2-D morphs.
#ifndef TOVRAFFINE2D_H
#define TOVRAFFINE2D_H

#include "TOVRAffine.h"
#include "TOVRBaseExport.h"

class TOVRPoint2D;

class TOVRBASE_EXPORT TOVRAffine2D : public TOVRAffine {
public:
    // The zero matrix.
    TOVRAffine2D() : TOVRAffine(2) {}
    ~TOVRAffine2D() override;

    using TOVRAffine::SetColumn;
    // Column j becomes the point's coordinates, read through its indexer.
    void SetColumn(int j, TOVRPoint2D const& p);
    // The 2 coordinates become A c; no index to test, the dimension of this class never changes.
    void MapCoordinates(double* coords) const { MapBlock<2>(coords); }
};

#endif
