// TOVRAffine: the small dense matrix of the geometry primitives (dimension 1 to 3): the linear
// part of the morphs, applied to points by their Transform operations.
#ifndef TOVRAFFINE_H
#define TOVRAFFINE_H

#include "TOVRBaseExport.h"

class TOVRStreamFormatter;

// Acts on column vectors: the image of p is A p, so column j holds the image of axis j, and in
// Multiply(b, result) the product this b applies b first. Only the leading n x n block of the
// 3 x 3 store has meaning; the rest of the store is kept at zero. An index outside the dimension
// throws Gk_Exception "Array index is out of bound" (value 0); broken preconditions go to the
// assertion hook and the operation goes on.
class TOVRBASE_EXPORT TOVRAffine {
public:
    // The n x n block zero. A dimension above 3 does not fit the store and throws the index
    // error; one below 1 gives a matrix on which the operations do nothing.
    explicit TOVRAffine(int dimension);
    TOVRAffine(TOVRAffine const& other) = default;
    // The assignment of SetTo, without its checking point: this dimension stays (a 3 x 3 matrix
    // stays one), the other's block is copied and the rest zeroed.
    TOVRAffine& operator=(TOVRAffine const& other);
    virtual ~TOVRAffine();

    int GetDimension() const { return _n; }
    void Initialize(double value);
    // The other's entries into this n x n block, zero where the other's block ends; a dimension
    // mismatch goes to the assertion hook. A checking point of the abort flag.
    TOVRAffine& SetTo(TOVRAffine const& other);
    void MakeIdentity();

    double GetElement(int i, int j) const {
        CheckIndex(i);
        CheckIndex(j);
        return _a[i][j];
    }
    void SetElement(int i, int j, double value) {
        CheckIndex(i);
        CheckIndex(j);
        _a[i][j] = value;
    }
    // The n entries of a row or column, from or into the caller's array.
    void GetRow(int i, double* values) const;
    void GetColumn(int j, double* values) const;
    void SetRow(int i, double const* values);
    void SetColumn(int j, double const* values);

    TOVRAffine& Multiply(double factor);
    // Multiplies by the reciprocal, formed once; a divisor within FuzzReal of 0 goes to the
    // assertion hook and gives infinities. A checking point of the abort flag.
    TOVRAffine& Divide(double divisor);
    // result = this b over this dimension. result may be this matrix or b: the product is formed
    // before it is stored. A b or result of smaller dimension throws the index error.
    void Multiply(TOVRAffine const& b, TOVRAffine& result) const;
    // A checking point of the abort flag; 0 below dimension 1.
    double Determinant() const;
    void Transpose();
    // result SetTo this, then transposed in result's own dimension.
    void GetTranspose(TOVRAffine& result) const;
    // The cofactor of entry (i, j); 0 outside dimensions 2 and 3.
    double DeterminantOfCofactor(int i, int j) const;
    // The adjugate divided by the determinant. result must have this dimension; it may be this
    // matrix. A singular matrix gives infinities, reported only to the assertion hook.
    void GetInverse(TOVRAffine& result) const;

    // The first N coordinates become A c, each sum from 0 in column order over the coordinates as
    // they were: the matrix form of the points' Transform. A matrix of dimension below N throws
    // the index error.
    template <int N>
    void MapCoordinates(double* coords) const {
        if (_n < N) CheckIndex(N - 1);
        MapBlock<N>(coords);
    }

    // Diagonal entries and row sums within FuzzReal of 1. The off-diagonal entries are not
    // tested one by one, as translators have always tested it: the row (1, 0.5, -0.5) passes.
    bool IsIdentity() const;
    // Every entry of this block within FuzzPos of the other's; dimensions are not compared.
    bool operator==(TOVRAffine const& other) const;

protected:
    // MapCoordinates for a caller that knows the dimension is at least N.
    template <int N>
    void MapBlock(double* coords) const {
        double image[N];
        for (int i = 0; i < N; ++i) {
            double sum = 0.0;
            for (int j = 0; j < N; ++j)
                sum += _a[i][j] * coords[j];
            image[i] = sum;
        }
        for (int i = 0; i < N; ++i)
            coords[i] = image[i];
    }

private:
    // The dimension never exceeds the store; saying so lets the compiler see every access in it.
    void CheckIndex(int i) const {
        if (i < 0 || i >= _n || i > 2) ThrowIndexError();
    }
    [[noreturn]] static void ThrowIndexError();

    int _n;
    double _a[3][3];
};

// One line per row: the margin, each entry followed by a tab, the line end.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRAffine const& a);

#endif
