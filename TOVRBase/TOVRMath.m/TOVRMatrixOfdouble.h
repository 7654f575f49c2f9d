// TOVRMatrixOfdouble: a u x v grid of doubles, the net of weights or values of a surface.
#ifndef TOVRMATRIXOFDOUBLE_H
#define TOVRMATRIXOFDOUBLE_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"

// The elements lie in one array in row order, element (i, j) at i vSize + j, so grids share the
// array's rules: the copy constructor and assignment share the elements, copy() duplicates them.
// Sizes are kept as given; only positive sizes give elements.
class TOVRBASE_EXPORT TOVRMatrixOfdouble {
public:
    TOVRMatrixOfdouble();
    // Zeros. A grid beyond the array core's storage limit raises its message
    // event and TOVRAllocException.
    TOVRMatrixOfdouble(int uSize, int vSize);
    // The first uSize vSize values of the array, in row order; a null array gives zeros.
    TOVRMatrixOfdouble(double const* values, int uSize, int vSize);
    TOVRMatrixOfdouble(int uSize, int vSize, double value);
    TOVRMatrixOfdouble(TOVRMatrixOfdouble const& other) = default;
    TOVRMatrixOfdouble& operator=(TOVRMatrixOfdouble const& other) = default;
    ~TOVRMatrixOfdouble() = default;

    int uSize() const { return _uSize; }
    int vSize() const { return _vSize; }
    // Element (i, j) by its linear index, row and column not tested one by one ((0, vSize) is
    // (1, 0)); null outside the elements.
    double const* elem(int i, int j) const;
    double* elem(int i, int j);

    // An independent grid with copies of the elements.
    TOVRMatrixOfdouble copy() const;
    // This grid becomes its transpose: a square grid in its storage (grids sharing it see the
    // exchange), any other in new storage (grids that shared the old one keep it).
    TOVRMatrixOfdouble& transpose();
    // Rows firstRow to lastRow and columns firstColumn to lastColumn; positions outside this
    // grid give 0.
    TOVRMatrixOfdouble subset(int lastRow, int lastColumn, int firstRow, int firstColumn) const;

private:
    TOVRDynamicArray<double> _elements;
    int _uSize;
    int _vSize;
};

#endif
