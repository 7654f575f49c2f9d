// One implementation of the three grids of control points (doubles, points, weighted points).
#ifndef TOVRGRID_H
#define TOVRGRID_H

#include "TOVRArrayHeader.h"
#include "TOVRDynamicArray.h"

#include <climits>
#include <cstdint>

// The element count of u rows and v columns, in 64 bits: sizes from a file overflow an int
// product. No elements unless both sizes are positive ((-2, -3) is no grid of 6).
inline std::uint64_t TOVRGridCount(int uSize, int vSize) {
    // The grid constructors store the sizes as given even when this answers 0: a grid made with
    // (-2, 3) keeps _uSize -2 and owns no elements. Loops bounded by the sizes then do nothing and
    // elem answers null.
    if (uSize <= 0 || vSize <= 0) return 0;
    // Both factors are widened before the multiplication. 65536 by 65536 gives 4294967296, which
    // 32 bits would wrap to 0; the largest product of two ints stays below 2^62, so it always
    // fits.
    return static_cast<std::uint64_t>(uSize) * static_cast<std::uint64_t>(vSize);
}

// n copies of value in storage of exactly n elements. The storage is reserved through the array
// core, so a grid beyond its limit raises the core's message event and TOVRAllocException
// before anything is built.
template <class T>
void TOVRGridFill(TOVRDynamicArray<T>& elements, std::uint64_t n, T const& value) {
    // An empty grid leaves the array untouched and asks for no storage.
    if (n == 0) return;
    TOVRArrayHeader* header = elements.header();
    // The reservation takes an unsigned int, so a larger count is clamped, not cut. A plain cast
    // would turn 4294967296 into 0, a request that no limit could refuse, and the loop below would
    // then start on billions of elements.
    tovrArrayReallocSize(header, n > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(n));
    // The counter is as wide as n, so it cannot wrap before reaching it. Elements are appended, so
    // the array must be empty on entry for its size to end as n; the grid constructors call this
    // on a newly made member.
    for (std::uint64_t k = 0; k < n; ++k)
        elements.add(value);
}

// Element (i, j) by its linear index; null outside the elements.
template <class T>
T* TOVRGridElement(TOVRDynamicArray<T> const& elements, int vSize, int i, int j) {
    // Rows lie one after another, vSize elements each: in a grid of 3 rows and 4 columns, element
    // (1, 2) is at 1 * 4 + 2 = 6. The stride is the column count, so whoever replaces the elements
    // must replace _vSize with them, as transpose does. The product is taken in 64 bits because i
    // comes from the caller unchecked.
    long long const k = static_cast<long long>(i) * vSize + j;
    // The linear index alone is tested, not i and j separately. With 4 columns, (0, 5) gives 5 and
    // so answers element (1, 1), and (1, -1) gives 3, element (0, 3). Code that needs the column
    // kept in its row must check j first, as subset does.
    if (k < 0 || k >= elements.size()) return nullptr;
    // The cast lets one template serve both forms of elem; the const form returns a pointer to
    // const, which puts the protection back. Narrowing k loses nothing once it is known to be
    // below the size.
    return const_cast<T*>(&elements[static_cast<int>(k)]);
}

// Values, not objects, are exchanged: points keep their own reference counts.
template <class T>
void TOVRGridSwap(T* a, T* b) {
    // The pointers come straight from elem, which may answer null; the pair is then left as it is.
    if (a == nullptr || b == nullptr) return;
    // The first value is kept before it is overwritten. Transposing a square grid visits only j >
    // i, so each pair is exchanged once: for 3 by 3 these are (0, 1), (0, 2) and (1, 2). Visiting
    // both halves would exchange each pair twice and restore the grid.
    T const kept(*a);
    *a = *b;
    *b = kept;
}

// Assigns one element to another for copy, subset and the transposition of a grid that is not
// square. In the last, element (0, 2) of a 2 by 3 grid, index 2, goes to (2, 0) of a 3 by 2 grid,
// index 4. That is why a second grid is filled there: written in place, it would overwrite
// elements still to be read.
template <class T>
void TOVRGridCopy(T* to, T const* from) {
    // With either pointer null the target keeps its value, which in a newly sized result is T().
    if (to != nullptr && from != nullptr) *to = *from;
}

// A cut-out's size, when it fits an int.
inline bool TOVRGridSize(int last, int first, int& size) {
    // Both ends are included: rows 2 to 4 give 4 - 2 + 1 = 3. The last index comes before the
    // first in the parameters, as in subset. The subtraction is done in 64 bits, since INT_MAX -
    // INT_MIN + 1 is 4294967296.
    long long const n = static_cast<long long>(last) - first + 1;
    // On failure size is not written; subset then answers an empty grid with both sizes 0.
    if (n < INT_MIN || n > INT_MAX) return false;
    // Zero and negative sizes count as success. From 3 to 1 the size is -1, and subset builds a
    // grid that records -1 but has no elements, its copying loops never running.
    size = static_cast<int>(n);
    return true;
}

// The members of grid class G of elements T, defined once for the three grids.
#define TOVR_DEFINE_GRID(G, T)                                                                     \
    G::G() : _uSize(0), _vSize(0) {}                                                               \
                                                                                                   \
    G::G(int uSize, int vSize) : _uSize(uSize), _vSize(vSize) {                                    \
        TOVRGridFill(_elements, TOVRGridCount(uSize, vSize), T());                                 \
    }                                                                                              \
                                                                                                   \
    G::G(T const* values, int uSize, int vSize) : G(uSize, vSize) {                                \
        if (values == nullptr) return;                                                             \
        for (int k = 0; k < _elements.size(); ++k)                                                 \
            _elements[k] = values[k];                                                              \
    }                                                                                              \
                                                                                                   \
    G::G(int uSize, int vSize, T value) : _uSize(uSize), _vSize(vSize) {                           \
        TOVRGridFill(_elements, TOVRGridCount(uSize, vSize), value);                               \
    }                                                                                              \
                                                                                                   \
    T const* G::elem(int i, int j) const {                                                         \
        return TOVRGridElement(_elements, _vSize, i, j);                                           \
    }                                                                                              \
                                                                                                   \
    T* G::elem(int i, int j) {                                                                     \
        return TOVRGridElement(_elements, _vSize, i, j);                                           \
    }                                                                                              \
                                                                                                   \
    G G::copy() const {                                                                            \
        G result(_uSize, _vSize);                                                                  \
        for (int i = 0; i < _uSize; ++i)                                                           \
            for (int j = 0; j < _vSize; ++j)                                                       \
                TOVRGridCopy(result.elem(i, j), elem(i, j));                                       \
        return result;                                                                             \
    }                                                                                              \
                                                                                                   \
    G& G::transpose() {                                                                            \
        if (_uSize == _vSize) {                                                                    \
            for (int i = 0; i < _uSize; ++i)                                                       \
                for (int j = i + 1; j < _vSize; ++j)                                               \
                    TOVRGridSwap(elem(i, j), elem(j, i));                                          \
            return *this;                                                                          \
        }                                                                                          \
        G result(_vSize, _uSize);                                                                  \
        for (int i = 0; i < _uSize; ++i)                                                           \
            for (int j = 0; j < _vSize; ++j)                                                       \
                TOVRGridCopy(result.elem(j, i), elem(i, j));                                       \
        _elements = result._elements;                                                              \
        _uSize = result._uSize;                                                                    \
        _vSize = result._vSize;                                                                    \
        return *this;                                                                              \
    }                                                                                              \
                                                                                                   \
    G G::subset(int lastRow, int lastColumn, int firstRow, int firstColumn) const {                \
        int rows = 0, columns = 0;                                                                 \
        if (!TOVRGridSize(lastRow, firstRow, rows) ||                                              \
            !TOVRGridSize(lastColumn, firstColumn, columns))                                       \
            return G();                                                                            \
        G result(rows, columns);                                                                   \
        /* Source row firstRow + r, column firstColumn + s, read only inside this grid. */         \
        for (int r = 0; r < rows; ++r) {                                                           \
            long long const i = static_cast<long long>(firstRow) + r;                              \
            if (i < 0 || i >= _uSize) continue;                                                    \
            for (int s = 0; s < columns; ++s) {                                                    \
                long long const j = static_cast<long long>(firstColumn) + s;                       \
                if (j < 0 || j >= _vSize) continue;                                                \
                TOVRGridCopy(result.elem(r, s), elem(static_cast<int>(i), static_cast<int>(j)));   \
            }                                                                                      \
        }                                                                                          \
        return result;                                                                             \
    }                                                                                              \
    static_assert(true, "")

#endif
