// TOVRMatrixOfTOVRPoint3D: a u x v grid of 3-D points, the net of control points of a surface.
#ifndef TOVRMATRIXOFTOVRPOINT3D_H
#define TOVRMATRIXOFTOVRPOINT3D_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRPoint3D.h"

// The elements lie in one array in row order, element (i, j) at i vSize + j, so grids share the
// array's rules: the copy constructor and assignment share the elements, copy() duplicates them.
// Sizes are kept as given; only positive sizes give elements.
class TOVRBASE_EXPORT TOVRMatrixOfTOVRPoint3D {
public:
    TOVRMatrixOfTOVRPoint3D();
    // Points at the origin. A grid beyond the array core's storage limit raises its message
    // event and TOVRAllocException.
    TOVRMatrixOfTOVRPoint3D(int uSize, int vSize);
    // The first uSize vSize points of the array, in row order; a null array gives the origin.
    TOVRMatrixOfTOVRPoint3D(TOVRPoint3D const* points, int uSize, int vSize);
    TOVRMatrixOfTOVRPoint3D(int uSize, int vSize, TOVRPoint3D value);
    TOVRMatrixOfTOVRPoint3D(TOVRMatrixOfTOVRPoint3D const& other) = default;
    TOVRMatrixOfTOVRPoint3D& operator=(TOVRMatrixOfTOVRPoint3D const& other) = default;
    ~TOVRMatrixOfTOVRPoint3D() = default;

    int uSize() const { return _uSize; }
    int vSize() const { return _vSize; }
    // Element (i, j) by its linear index, row and column not tested one by one ((0, vSize) is
    // (1, 0)); null outside the elements.
    TOVRPoint3D const* elem(int i, int j) const;
    TOVRPoint3D* elem(int i, int j);

    // An independent grid with copies of the elements.
    TOVRMatrixOfTOVRPoint3D copy() const;
    // This grid becomes its transpose: a square grid in its storage (grids sharing it see the
    // exchange), any other in new storage (grids that shared the old one keep it).
    TOVRMatrixOfTOVRPoint3D& transpose();
    // Rows firstRow to lastRow and columns firstColumn to lastColumn; positions outside this
    // grid give the origin.
    TOVRMatrixOfTOVRPoint3D subset(int lastRow, int lastColumn, int firstRow,
                                   int firstColumn) const;

private:
    TOVRDynamicArray<TOVRPoint3D> _elements;
    int _uSize;
    int _vSize;
};

// The point's three coordinates into xyz[0..2]; nothing for a null array.
TOVRBASE_EXPORT void TOVRGetDoublesFromTOVRPoint3D(TOVRPoint3D const& p, double* xyz);

#endif
