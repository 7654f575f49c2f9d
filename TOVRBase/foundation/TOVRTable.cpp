/*
 * Keeps rows in the order they were added and finds them by key through a hash index from key to
 * row position. Adding and replacing share one shape check, and replacing falls back to adding
 * when the key is new.
 */
#include "TOVRTable.h"

TOVRTable::TOVRTable(int keyColumn, int columnCount)
    : TOVRReferenceCount(0), _keyIndex(12, true), _keyColumn(keyColumn), _columnCount(columnCount) {
}

TOVRTable::~TOVRTable() = default;

bool TOVRTable::Fits(TOVRDynamicArray<TOVRValue> const& row) const {
    // The key column is checked too: a row would otherwise be read beyond its end for its key.
    return row.size() == _columnCount && _keyColumn >= 0 && _keyColumn < _columnCount;
}

TOVRResult TOVRTable::AddRow(TOVRDynamicArray<TOVRValue> const& row) {
    TOVRResult result = TOVR_E_FAILURE;
    if (!Fits(row)) return TOVR_E_INVALID_ARGUMENT;
    // The row count before the append is the new row's position: with two rows held, the third is
    // indexed as 2. A refused duplicate returns before the rows change.
    if (!_keyIndex.Add(row[_keyColumn], _rows.size())) return result;
    _rows.add(row);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRTable::SetRow(TOVRDynamicArray<TOVRValue> const& row) {
    TOVRResult result = TOVR_E_FAILURE;
    if (!Fits(row)) return TOVR_E_INVALID_ARGUMENT;
    int index = -1;
    if (!_keyIndex.Get(row[_keyColumn], index)) return AddRow(row);
    // The index stays as it is, since the new row's key equals the old one.
    _rows[index] = row;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRTable::GetRow(TOVRValue const& key, TOVRDynamicArray<TOVRValue>& row) const {
    TOVRResult result = TOVR_E_FAILURE;
    int index = -1;
    if (!_keyIndex.Get(key, index)) return result;
    row = _rows[index];
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRTable::GetRow(int index, TOVRDynamicArray<TOVRValue>& row) const {
    TOVRResult result = TOVR_E_FAILURE;
    if (index < 0 || index >= _rows.size()) return result;
    row = _rows[index];
    result = TOVR_S_SUCCESS;
    return result;
}
