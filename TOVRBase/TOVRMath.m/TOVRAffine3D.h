// TOVRAffine3D: the 3 x 3 matrix of the geometry primitives: the linear part of the 3-D
// morphs.
#ifndef TOVRAFFINE3D_H
#define TOVRAFFINE3D_H

#include "TOVRAffine.h"
#include "TOVRBaseExport.h"

class TOVRPoint3D;

class TOVRBASE_EXPORT TOVRAffine3D : public TOVRAffine {
public:
    // The zero matrix.
    TOVRAffine3D() : TOVRAffine(3) {}
    ~TOVRAffine3D() override;

    using TOVRAffine::SetColumn;
    // Column j becomes the point's coordinates, read through its indexer.
    void SetColumn(int j, TOVRPoint3D const& p);
    // The 3 coordinates become A c; no index to test, the dimension of this class never changes.
    void MapCoordinates(double* coords) const { MapBlock<3>(coords); }
};

#endif
