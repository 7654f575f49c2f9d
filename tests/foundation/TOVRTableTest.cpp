/*
 * Checks a table of TOVRValue rows that are found either by position or by the value in one key
 * column, which is fixed along with the row width at construction. Small helpers build two-column
 * rows and read a cell back, and the tests check the result code, the number of rows and the
 * stored values together. Rows, the arrays handed in or out, and copies of a table share storage,
 * so several tests write through one handle and read through another.
 */
#include "TOVRTable.h"

#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TOVRDynamicArray<TOVRValue> Row(TOVRValue const& key, TOVRValue const& value) {
    TOVRDynamicArray<TOVRValue> row;
    row.add(key);
    row.add(value);
    return row;
}

TOVRValue Text(char const* text) {
    return TOVRValue(TOVRString(text), TOVRValue::TypeString);
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. If the
// cell holds no int, the -1 that comes back makes the caller's comparison fail too.
int IntAt(TOVRDynamicArray<TOVRValue> const& row, int column) {
    int value = -1;
    EXPECT_EQ(row[column].GetValue(value), TOVR_S_SUCCESS);
    return value;
}

} // namespace

TEST(Table, AddRowRefusesDuplicateKeysAndWrongWidths) {
    TOVRTable table(0, 2);
    EXPECT_EQ(table.GetReferenceCount(), 0);
    EXPECT_EQ(table.AddRow(Row(Text("a"), TOVRValue(1))), TOVR_S_SUCCESS);
    // Refuses the key although the other column differs. The first row stays as it was, which the
    // read at the end confirms.
    EXPECT_EQ(table.AddRow(Row(Text("a"), TOVRValue(2))), TOVR_E_FAILURE);
    EXPECT_EQ(table.GetNumRows(), 1);
    // The key "b" is new, so the refusals below can come only from the third column.
    TOVRDynamicArray<TOVRValue> wide = Row(Text("b"), TOVRValue(1));
    wide.add(TOVRValue(3));
    EXPECT_EQ(table.AddRow(wide), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(table.SetRow(wide), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(table.AddRow(TOVRDynamicArray<TOVRValue>()), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(table.GetNumRows(), 1);
    TOVRDynamicArray<TOVRValue> row;
    EXPECT_EQ(table.GetRow(Text("a"), row), TOVR_S_SUCCESS);
    EXPECT_EQ(IntAt(row, 1), 1);
}

TEST(Table, SetRowReplacesOrAppends) {
    TOVRTable table(0, 2);
    table.AddRow(Row(Text("a"), TOVRValue(1)));
    EXPECT_EQ(table.SetRow(Row(Text("a"), TOVRValue(2))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 1);
    TOVRDynamicArray<TOVRValue> row;
    EXPECT_EQ(table.GetRow(Text("a"), row), TOVR_S_SUCCESS);
    EXPECT_EQ(IntAt(row, 1), 2);
    EXPECT_EQ(table.SetRow(Row(Text("b"), TOVRValue(3))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 2);
    // A plain int selects by position, so this reads the second row, the one that SetRow just
    // appended. A key has to be passed as a TOVRValue.
    EXPECT_EQ(table.GetRow(1, row), TOVR_S_SUCCESS);
    EXPECT_EQ(IntAt(row, 1), 3);
    // Setting a row that is already the stored one changes nothing.
    EXPECT_EQ(table.SetRow(row), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 2);
}

TEST(Table, RowsShareStorageWithTheCallersArrays) {
    TOVRTable table(0, 2);
    TOVRDynamicArray<TOVRValue> given = Row(Text("k"), TOVRValue(1));
    table.AddRow(given);
    // The table took over the caller's storage and not a copy of it, so this write changes the
    // stored row. Anyone who reuses an array for the next row must make a new one first.
    given[1] = TOVRValue(10);
    TOVRDynamicArray<TOVRValue> read;
    ASSERT_EQ(table.GetRow(Text("k"), read), TOVR_S_SUCCESS);
    EXPECT_TRUE(read.sharesStorageWith(given));
    EXPECT_EQ(IntAt(read, 1), 10);
    read[1] = TOVRValue(20);
    TOVRDynamicArray<TOVRValue> again;
    table.GetRow(0, again);
    EXPECT_EQ(IntAt(again, 1), 20);
}

TEST(Table, FailedReadsLeaveTheRowAlone) {
    TOVRTable table(0, 2);
    table.AddRow(Row(TOVRValue(1), TOVRValue(2)));
    TOVRDynamicArray<TOVRValue> const mine = Row(Text("mine"), TOVRValue(0));
    // Shares its storage with mine, so the check at the end notices if a failed read swaps the
    // handle, even for an equal row.
    TOVRDynamicArray<TOVRValue> row = mine;
    // The table does hold a row with the key 1, but the plain int means position 1, which is one
    // past the end.
    EXPECT_EQ(table.GetRow(1, row), TOVR_E_FAILURE);
    EXPECT_EQ(table.GetRow(-1, row), TOVR_E_FAILURE);
    EXPECT_EQ(table.GetRow(Text("none"), row), TOVR_E_FAILURE);
    EXPECT_TRUE(row.sharesStorageWith(mine));
}

TEST(Table, KeysMatchOnlyWithTheirType) {
    TOVRTable table(0, 2);
    table.AddRow(Row(TOVRValue(1), Text("int")));
    TOVRDynamicArray<TOVRValue> row;
    // 1, 1.0 and true are three different keys, so neither lookup finds the int row, and the
    // double key can be added beside it below.
    EXPECT_EQ(table.GetRow(TOVRValue(1.0), row), TOVR_E_FAILURE);
    EXPECT_EQ(table.GetRow(TOVRValue(true), row), TOVR_E_FAILURE);
    EXPECT_EQ(table.AddRow(Row(TOVRValue(1.0), Text("double"))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetRow(TOVRValue(1), row), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetRow(TOVRValue(1.0), row), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 2);
}

TEST(Table, UnknownKeysAreAlwaysAppended) {
    // Section headers of document information use such keys: every one is a row of its own.
    TOVRTable table(0, 2);
    EXPECT_EQ(table.SetRow(Row(TOVRValue(), Text("one"))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.SetRow(Row(TOVRValue(), Text("two"))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 2);
    TOVRDynamicArray<TOVRValue> row;
    // A value without a type matches nothing, not even another one like it, so such rows can be
    // read only by position.
    EXPECT_EQ(table.GetRow(TOVRValue(), row), TOVR_E_FAILURE);
}

TEST(Table, KeyColumnOutsideTheRowIsRefused) {
    // The rows have two columns, so 2 is the first index past the end. The bad column does not
    // stop the construction; it shows when a row is added or set.
    for (int keyColumn : {-1, 2, 5}) {
        TOVRTable table(keyColumn, 2);
        EXPECT_EQ(table.AddRow(Row(TOVRValue(1), TOVRValue(2))), TOVR_E_INVALID_ARGUMENT);
        EXPECT_EQ(table.SetRow(Row(TOVRValue(1), TOVRValue(2))), TOVR_E_INVALID_ARGUMENT);
        EXPECT_EQ(table.GetNumRows(), 0);
    }
    // The key may be any column within the row.
    TOVRTable last(1, 2);
    EXPECT_EQ(last.AddRow(Row(TOVRValue(1), Text("k"))), TOVR_S_SUCCESS);
    TOVRDynamicArray<TOVRValue> row;
    EXPECT_EQ(last.GetRow(Text("k"), row), TOVR_S_SUCCESS);
}

TEST(Table, CopiesShareRowsAndIndex) {
    TOVRTable table(0, 2);
    table.AddRow(Row(TOVRValue(1), TOVRValue(1)));
    TOVRTable copy(table);
    EXPECT_EQ(copy.GetReferenceCount(), 0);
    // Adding through the copy also adds to the original, and its key enters the shared index: the
    // original finds the row and refuses the same key afterwards.
    EXPECT_EQ(copy.AddRow(Row(TOVRValue(2), TOVRValue(2))), TOVR_S_SUCCESS);
    EXPECT_EQ(table.GetNumRows(), 2);
    TOVRDynamicArray<TOVRValue> row;
    EXPECT_EQ(table.GetRow(TOVRValue(2), row), TOVR_S_SUCCESS);
    EXPECT_EQ(table.AddRow(Row(TOVRValue(2), TOVRValue(3))), TOVR_E_FAILURE);
}

TEST(Table, ManyRowsStayIndexed) {
    TOVRTable table(1, 2);
    int const n = 20000;
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(table.AddRow(Row(TOVRValue(i * 3), TOVRValue(i))), TOVR_S_SUCCESS);
    // The keys are the values of i in column 1, and column 0 holds three times as much. A lookup
    // that used the wrong column or row would therefore return a different number.
    for (int i = 0; i < n; i += 7) {
        TOVRDynamicArray<TOVRValue> row;
        ASSERT_EQ(table.GetRow(TOVRValue(i), row), TOVR_S_SUCCESS);
        EXPECT_EQ(IntAt(row, 0), i * 3);
    }
}

TEST(Table, OutlivesNoHandleButItsRows) {
    TOVRDynamicArray<TOVRValue> kept;
    {
        TOVRTable* table = new TOVRTable(0, 2);
        // A new table starts with a count of 0 and does not count its creator. The count goes to 1
        // here and back to 0 below, where the caller deletes the table itself.
        table->RaiseReference();
        table->AddRow(Row(Text("x"), TOVRValue(5)));
        table->GetRow(0, kept);
        if (table->LowerReference() == 0) delete table;
    }
    // The table is gone by now, but the row array keeps its own hold on the shared storage.
    EXPECT_EQ(IntAt(kept, 1), 5);
}
