// TOVRMatrixOfTOVRWeightPoint3D: a u x v grid of weighted 3-D points, the net of control points
// of a rational surface.
#ifndef TOVRMATRIXOFTOVRWEIGHTPOINT3D_H
#define TOVRMATRIXOFTOVRWEIGHTPOINT3D_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRWeightPoint3D.h"

// The elements lie in one array in row order, element (i, j) at i vSize + j, so grids share the
// array's rules: the copy constructor and assignment share the elements, copy() duplicates them.
// Sizes are kept as given; only positive sizes give elements.
class TOVRBASE_EXPORT TOVRMatrixOfTOVRWeightPoint3D {
public:
    TOVRMatrixOfTOVRWeightPoint3D();
    // Stored coordinates 0 and weight 0. A grid beyond the array core's storage limit raises its
    // message event and TOVRAllocException.
    TOVRMatrixOfTOVRWeightPoint3D(int uSize, int vSize);
    // The first uSize vSize points of the array (stored coordinates and weights), in row order;
    // a null array gives the default points.
    TOVRMatrixOfTOVRWeightPoint3D(TOVRWeightPoint3D const* points, int uSize, int vSize);
    TOVRMatrixOfTOVRWeightPoint3D(int uSize, int vSize, TOVRWeightPoint3D value);
    TOVRMatrixOfTOVRWeightPoint3D(TOVRMatrixOfTOVRWeightPoint3D const& other) = default;
    TOVRMatrixOfTOVRWeightPoint3D& operator=(TOVRMatrixOfTOVRWeightPoint3D const& other) = default;
    ~TOVRMatrixOfTOVRWeightPoint3D() = default;

    int uSize() const { return _uSize; }
    int vSize() const { return _vSize; }
    // Element (i, j) by its linear index, row and column not tested one by one ((0, vSize) is
    // (1, 0)); null outside the elements.
    TOVRWeightPoint3D const* elem(int i, int j) const;
    TOVRWeightPoint3D* elem(int i, int j);

    // An independent grid with copies of the elements.
    TOVRMatrixOfTOVRWeightPoint3D copy() const;
    // This grid becomes its transpose: a square grid in its storage (grids sharing it see the
    // exchange), any other in new storage (grids that shared the old one keep it).
    TOVRMatrixOfTOVRWeightPoint3D& transpose();
    // Rows firstRow to lastRow and columns firstColumn to lastColumn; positions outside this
    // grid give the default point (stored coordinates and weight 0).
    TOVRMatrixOfTOVRWeightPoint3D subset(int lastRow, int lastColumn, int firstRow,
                                         int firstColumn) const;

private:
    TOVRDynamicArray<TOVRWeightPoint3D> _elements;
    int _uSize;
    int _vSize;
};

#endif
