// TOVRTable: a reference-counted table of TOVRValue rows with a hash index on one key column; the
// translators' document-information records live in tables.
#ifndef TOVRTABLE_H
#define TOVRTABLE_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRHashMap.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"
#include "TOVRValue.h"

// Rows are shared, never copied: a row stored or read shares its storage with the caller's array
// (the array sharing rules), so a change through either is seen through both. No two rows have
// equal keys (TOVRValue::operator==: a key of another type never matches, an int 1 is no double
// 1.0, and a TypeUnknown key matches nothing). Copies of a table share its rows and its index.
// Rows are never removed.
class TOVRBASE_EXPORT TOVRTable : public TOVRReferenceCount {
public:
    // A table whose key column lies outside 0 to columnCount - 1 can hold no row: every row is
    // refused as an invalid argument.
    TOVRTable(int keyColumn, int columnCount);
    ~TOVRTable() override;

    // TOVR_E_INVALID_ARGUMENT for a row that does not have the column count; TOVR_E_FAILURE, the
    // table unchanged, when a row with an equal key is present; else the row is appended.
    TOVRResult AddRow(TOVRDynamicArray<TOVRValue> const& row);
    // Replaces the row with an equal key (it then shares the given array) or appends the row.
    TOVRResult SetRow(TOVRDynamicArray<TOVRValue> const& row);
    // The row of the key, or row index; TOVR_E_FAILURE, row untouched, when there is none.
    TOVRResult GetRow(TOVRValue const& key, TOVRDynamicArray<TOVRValue>& row) const;
    TOVRResult GetRow(int index, TOVRDynamicArray<TOVRValue>& row) const;
    int GetNumRows() const { return _rows.size(); }

    int GetKeyColumn() const { return _keyColumn; }
    int GetColumnCount() const { return _columnCount; }

private:
    bool Fits(TOVRDynamicArray<TOVRValue> const& row) const;

    TOVRDynamicArray<TOVRDynamicArray<TOVRValue>> _rows;
    // Declared after the rows, so that it goes first.
    TOVRHashMap<TOVRValue, int> _keyIndex;
    int _keyColumn;
    int _columnCount;
};

#endif
