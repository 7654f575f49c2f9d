/*
 * Checks a pointer map with its replacement callback, a parameter holder, a polyline set and the
 * surfacic shells. The shell tests turn on who owns the arrays: SetData borrows the caller's,
 * while CopyData makes copies the shell must free. They move between the two states, copy a shell
 * from its own arrays and pass counts that must be refused. The getters return pointers to the
 * arrays in use, so the tests fetch them again after a call that may have replaced them.
 */
#include "TOVROldToNewMapping.h"
#include "TOVRParamInfo.h"
#include "TOVRPolylineSet.h"
#include "TOVRStrippedShell.h"
#include "TOVRSurfacicShell.h"

#include "DocumentTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using doctest::Narrow;

namespace {

// --- old-to-new map ----------------------------------------------------------------------------

TEST(OldToNewMapping, FirstMappingOfAKeyStays) {
    TOVROldToNewMapping map;
    int a = 0;
    int b = 0;
    int c = 0;
    map.Add(&a, &b);
    // A second Add for a known key is ignored, so the key still leads to b. Only after Remove can
    // it be mapped to something else, as the end of the test does.
    map.Add(&a, &c);
    void* out = nullptr;
    EXPECT_TRUE(map.Get(&a, out));
    EXPECT_EQ(out, &b);
    EXPECT_EQ(map.Size(), 1);
    map.Remove(&a);
    // The output is set to a known address first, to show that a failed Get does not write to it.
    out = &c;
    EXPECT_FALSE(map.Get(&a, out));
    EXPECT_EQ(out, &c);
    EXPECT_EQ(map.Size(), 0);
    map.Add(&a, &c);
    EXPECT_TRUE(map.Get(&a, out));
    EXPECT_EQ(out, &c);
}

TEST(OldToNewMapping, UnknownKeysAndNulls) {
    TOVROldToNewMapping map;
    int a = 0;
    void* out = &a;
    EXPECT_FALSE(map.Get(&a, out));
    EXPECT_EQ(out, &a);
    // Removing a key the map does not hold has no effect.
    map.Remove(&a);
    EXPECT_EQ(map.Size(), 0);
    // Null pointers are keys and values like any other.
    map.Add(nullptr, &a);
    map.Add(&a, nullptr);
    EXPECT_TRUE(map.Get(nullptr, out));
    EXPECT_EQ(out, &a);
    // Only the result tells a key mapped to null from an unknown key; the output alone does not.
    EXPECT_TRUE(map.Get(&a, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(map.Size(), 2);
}

// Notes each call in a log shared by reference between replacers, so the order across different
// replacers can be seen. The log has to outlive them.
class RecordingReplacer : public TOVROldToNewMapping::Replacer_t {
public:
    RecordingReplacer(std::string name, std::vector<std::string>& log)
        : _name(std::move(name)), _log(log) {}
    void Replace(TOVROldToNewMapping::ReplacementData_t& record) override {
        // The data pointer is used as a plain number and is never followed: replacer "o1" with
        // data 3 logs "o1<-3".
        _log.push_back(_name + "<-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(record.data)));
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

TEST(OldToNewMapping, ReplacementCallbackCallsEachReplacerWithItsRecordInOrder) {
    std::vector<std::string> log;
    RecordingReplacer first("o1", log);
    RecordingReplacer second("o2", log);
    // The record without a replacer is skipped, so 1 is missing from the log. The first replacer
    // appears twice and is called twice, in list order rather than grouped.
    std::vector<TOVROldToNewMapping::ReplacementData_t> records = {
        {&first, nullptr, nullptr, reinterpret_cast<void*>(0)},
        {nullptr, nullptr, nullptr, reinterpret_cast<void*>(1)},
        {&second, nullptr, nullptr, reinterpret_cast<void*>(2)},
        {&first, nullptr, nullptr, reinterpret_cast<void*>(3)}};
    TOVROldToNewMapping::EntityReplacementCallback_t callback;
    callback.Replace(records);
    EXPECT_EQ(log, (std::vector<std::string>{"o1<-0", "o2<-2", "o1<-3"}));
    std::vector<TOVROldToNewMapping::ReplacementData_t> none;
    callback.Replace(none);
    // An empty list calls nobody, so the log keeps its three entries.
    EXPECT_EQ(log.size(), 3u);
}

// --- parameters --------------------------------------------------------------------------------

TEST(ParamInfo, UnsetValueAndUnitAreRefused) {
    TOVRParamInfo param;
    TOVRValue value(7);
    EXPECT_EQ(param.GetValue(value), TOVR_E_INVALID_ARGUMENT);
    // The value still holds 7, so the refused GetValue did not touch it.
    int kept = 0;
    value.GetValue(kept);
    EXPECT_EQ(kept, 7);
    TOVRString unit(L"before");
    EXPECT_EQ(param.GetUnit(unit), TOVR_E_INVALID_ARGUMENT);
    // Storing an empty unit succeeds but counts as having none, so GetUnit goes on refusing and
    // leaves its output alone.
    EXPECT_EQ(param.SetUnit(TOVRString()), TOVR_S_SUCCESS);
    EXPECT_EQ(param.GetUnit(unit), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Narrow(unit), "before");
    EXPECT_EQ(param.SetUnit(TOVRString(L"mm")), TOVR_S_SUCCESS);
    EXPECT_EQ(param.GetUnit(unit), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(unit), "mm");
}

TEST(ParamInfo, UntypedValueIsRefusedAndTheEarlierOneStays) {
    TOVRParamInfo param;
    EXPECT_EQ(param.SetValue(TOVRValue(2.5)), TOVR_S_SUCCESS);
    // The refusal comes before anything is stored, so 2.5 can still be read afterwards.
    EXPECT_EQ(param.SetValue(TOVRValue()), TOVR_E_INVALID_ARGUMENT);
    TOVRValue out;
    EXPECT_EQ(param.GetValue(out), TOVR_S_SUCCESS);
    double d = 0.0;
    EXPECT_EQ(out.GetValue(d), TOVR_S_SUCCESS);
    EXPECT_EQ(d, 2.5);
}

TEST(ParamInfo, TypeAndName) {
    TOVRParamInfo param;
    TOVRParameterType type = TOVRParameterType_Angle;
    // A new parameter has a type that reads as 0 and an empty name, and both reads succeed, unlike
    // those of an unset value or unit.
    EXPECT_EQ(param.GetType(type), TOVR_S_SUCCESS);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(param.SetType(TOVRParameterType_Length), TOVR_S_SUCCESS);
    param.GetType(type);
    EXPECT_EQ(type, TOVRParameterType_Length);
    TOVRString name(L"before");
    EXPECT_EQ(param.GetName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(name), "");
    param.SetName(TOVRString(L"Width"));
    param.GetName(name);
    EXPECT_EQ(Narrow(name), "Width");
}

// --- polylines ---------------------------------------------------------------------------------

TEST(PolylineSet, BorrowsTheCallersArrays) {
    TOVRPolylineSet set(-42);
    EXPECT_EQ(set.GetKey(), -42);
    int count = -1;
    // This made-up address is never followed; it only shows that GetPoints writes null for an
    // empty set.
    float* points = reinterpret_cast<float*>(1);
    set.GetPoints(count, points);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(points, nullptr);
    // A point takes three floats, so these six make the 2 points passed to SetData.
    float const pts[6] = {0, 0, 0, 1, 1, 1};
    int const lines[2] = {0, 1};
    float const colors[3] = {1, 0, 0};
    EXPECT_EQ(set.SetData(2, pts, 1, lines, 1, colors), TOVR_S_SUCCESS);
    set.GetPoints(count, points);
    EXPECT_EQ(count, 2);
    // The same address comes back, so nothing was copied: the caller must keep the arrays alive as
    // long as the set uses them.
    EXPECT_EQ(points, pts);
    int* polylines = nullptr;
    set.GetPolylines(count, polylines);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(polylines, lines);
    float* colours = nullptr;
    set.GetColors(count, colours);
    EXPECT_EQ(colours, colors);
}

// --- shells ------------------------------------------------------------------------------------

struct ShellData {
    // Nine floats make 3 points, three make 1 normal and six make 2 colours. Faces are counted by
    // single index, not by triangle, so their count is 3. CopyInto passes exactly these counts.
    std::vector<float> points{0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<float> normals{0, 0, 1};
    std::vector<int> faces{0, 1, 2};
    std::vector<float> colors{1, 0, 0, 0, 1, 0};

    TOVRResult CopyInto(TOVRSurfacicShell& shell) const {
        return shell.CopyData(3, points.data(), 1, normals.data(), 3, faces.data(), 2,
                              colors.data());
    }
};

void ExpectCounts(TOVRSurfacicShell const& shell, int points, int normals, int faces, int colors) {
    // Starting at -1 shows that even a count of 0 was written by the getter.
    int count = -1;
    float* f = nullptr;
    int* i = nullptr;
    shell.GetPoints(count, f);
    EXPECT_EQ(count, points);
    shell.GetNormals(count, f);
    EXPECT_EQ(count, normals);
    shell.GetFaces(count, i);
    EXPECT_EQ(count, faces);
    shell.GetColors(count, f);
    EXPECT_EQ(count, colors);
}

TEST(SurfacicShell, KeyLevelOfDetailAndPass) {
    TOVRSurfacicShell const shell(7, 2, 3);
    EXPECT_EQ(shell.GetKey(), 7);
    EXPECT_EQ(shell.GetLOD(), 2);
    EXPECT_EQ(shell.GetPass(), 3);
    EXPECT_FALSE(shell.IsStripped());
    ExpectCounts(shell, 0, 0, 0, 0);
    // Held and deleted through the base type, so the calls and the destructor must reach the
    // derived class.
    std::unique_ptr<TOVRSurfacicShell> const stripped(new TOVRStrippedShell(1, 0, 0));
    EXPECT_TRUE(stripped->IsStripped());
    EXPECT_EQ(stripped->GetKey(), 1);
}

TEST(SurfacicShell, CopyDataOwnsCopiesAndSetDataBorrows) {
    ShellData data;
    TOVRSurfacicShell shell(1, 0, 0);
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    ExpectCounts(shell, 3, 1, 3, 2);
    int count = 0;
    float* points = nullptr;
    shell.GetPoints(count, points);
    EXPECT_NE(points, data.points.data());
    // Index 3 is the x of the second point. The shell still reads 1 after the source changes to
    // 99, so its array is a copy.
    data.points[3] = 99.0f;
    EXPECT_EQ(points[3], 1.0f);
    int* faces = nullptr;
    shell.GetFaces(count, faces);
    EXPECT_EQ(faces[2], 2);
    float* colors = nullptr;
    shell.GetColors(count, colors);
    // Index 4 is the second component of the second colour, so more than the first triple was
    // copied.
    EXPECT_EQ(colors[4], 1.0f);

    // The shell now drops its own copies and points at the caller's arrays; the pointers fetched
    // earlier must not be used any more.
    ASSERT_EQ(shell.SetData(3, data.points.data(), 1, data.normals.data(), 3, data.faces.data(), 2,
                            data.colors.data()),
              TOVR_S_SUCCESS);
    shell.GetPoints(count, points);
    EXPECT_EQ(points, data.points.data());
    float* normals = nullptr;
    shell.GetNormals(count, normals);
    EXPECT_EQ(normals, data.normals.data());
    // A copy after borrowing frees nothing of the caller's (the sanitizer would see it).
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    shell.GetPoints(count, points);
    // The source was changed to 99 before, so this new copy carries 99.
    EXPECT_EQ(points[3], 99.0f);
}

TEST(SurfacicShell, AllZeroCopyOwnsNothingYetCountsAsOwned) {
    TOVRSurfacicShell shell(1, 0, 0);
    // Null arrays are accepted as long as their counts are 0.
    EXPECT_EQ(shell.CopyData(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr), TOVR_S_SUCCESS);
    ExpectCounts(shell, 0, 0, 0, 0);
}

TEST(SurfacicShell, OwnedArraysWithoutPointsAreFreedToo) {
    // Leak-checked by the sanitizer configuration: no points, three face indices.
    int const faces[3] = {0, 1, 2};
    float const normal[3] = {0, 0, 1};
    // Held by a unique_ptr so that the destructor can be run at a chosen point, with reset below.
    auto shell = std::make_unique<TOVRSurfacicShell>(1, 0, 0);
    // Freeing must not depend on the point count: there are no points here, but a normal and three
    // indices are owned.
    ASSERT_EQ(shell->CopyData(0, nullptr, 1, normal, 3, faces, 0, nullptr), TOVR_S_SUCCESS);
    ExpectCounts(*shell, 0, 1, 3, 0);
    shell.reset();
    // The same case for the derived class; its destructor runs at the end of the test.
    TOVRStrippedShell stripped(2, 0, 0);
    ASSERT_EQ(stripped.CopyData(0, nullptr, 0, nullptr, 3, faces, 0, nullptr), TOVR_S_SUCCESS);
}

TEST(SurfacicShell, CopyFromItsOwnArraysCopiesBeforeFreeing) {
    ShellData data;
    TOVRSurfacicShell shell(1, 0, 0);
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    int n = 0;
    float* points = nullptr;
    float* normals = nullptr;
    int* faces = nullptr;
    float* colors = nullptr;
    shell.GetPoints(n, points);
    shell.GetNormals(n, normals);
    shell.GetFaces(n, faces);
    shell.GetColors(n, colors);
    // The arguments are the very arrays this call replaces. Freeing them before the new copies are
    // made would read released memory.
    ASSERT_EQ(shell.CopyData(3, points, 1, normals, 3, faces, 2, colors), TOVR_S_SUCCESS);
    // A new pointer is fetched because the earlier one may refer to an array that was freed.
    float* copied = nullptr;
    shell.GetPoints(n, copied);
    EXPECT_EQ(copied[3], 1.0f);
    EXPECT_EQ(copied[7], 1.0f);
    int* copiedFaces = nullptr;
    shell.GetFaces(n, copiedFaces);
    EXPECT_EQ(copiedFaces[1], 1);
}

TEST(SurfacicShell, RenewingOwnedDataOfTheSameSizeCopiesTheNewItems) {
    ShellData data;
    TOVRSurfacicShell shell(1, 0, 0);
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    // The counts stay the same, so only the contents tell whether the second copy took place.
    data.points[0] = 5.0f;
    data.faces[0] = 7;
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    int n = 0;
    float* points = nullptr;
    int* faces = nullptr;
    shell.GetPoints(n, points);
    shell.GetFaces(n, faces);
    // The new first items, 5 and 7, must arrive even where the old arrays would be large enough to
    // keep.
    EXPECT_EQ(points[0], 5.0f);
    EXPECT_EQ(faces[0], 7);
    // Fewer points: a new array.
    ASSERT_EQ(shell.CopyData(1, data.points.data(), 0, nullptr, 0, nullptr, 0, nullptr),
              TOVR_S_SUCCESS);
    ExpectCounts(shell, 1, 0, 0, 0);
    shell.GetPoints(n, points);
    EXPECT_EQ(points[0], 5.0f);
}

TEST(SurfacicShell, ArraysCopiedFromEachOtherInTheShellStayWhole) {
    // Points and normals of one count, each copied from the other: neither may be written
    // before the other has been read.
    TOVRSurfacicShell shell(1, 0, 0);
    float const p[3] = {1, 2, 3};
    float const q[3] = {4, 5, 6};
    // Points and colours both start as 1, 2, 3 and normals as 4, 5, 6.
    ASSERT_EQ(shell.CopyData(1, p, 1, q, 0, nullptr, 1, p), TOVR_S_SUCCESS);
    int n = 0;
    float* points = nullptr;
    float* normals = nullptr;
    float* colors = nullptr;
    shell.GetPoints(n, points);
    shell.GetNormals(n, normals);
    shell.GetColors(n, colors);
    // Points and normals trade places, and colours are copied onto themselves. If 4, 5, 6 were
    // written over the points first, the normals would then read 4, 5, 6 too instead of 1, 2, 3.
    ASSERT_EQ(shell.CopyData(1, normals, 1, points, 0, nullptr, 1, colors), TOVR_S_SUCCESS);
    shell.GetPoints(n, points);
    shell.GetNormals(n, normals);
    shell.GetColors(n, colors);
    EXPECT_EQ(points[0], 4.0f);
    EXPECT_EQ(points[2], 6.0f);
    EXPECT_EQ(normals[0], 1.0f);
    EXPECT_EQ(normals[2], 3.0f);
    EXPECT_EQ(colors[1], 2.0f);
}

// One refused call: the four counts to pass, and whether the points pointer is null. Each row
// below spoils a single argument and keeps the rest valid.
struct BadCopy {
    char const* what;
    int points, normals, faces, colors;
    bool nullPoints;
};
// GoogleTest finds this function by the argument's type and prints the description instead of the
// raw bytes.
void PrintTo(BadCopy const& c, std::ostream* os) {
    *os << c.what;
}

class ShellBadCopy : public ::testing::TestWithParam<BadCopy> {};

TEST_P(ShellBadCopy, IsRefusedAndChangesNothing) {
    ShellData data;
    TOVRSurfacicShell shell(1, 0, 0);
    ASSERT_EQ(data.CopyInto(shell), TOVR_S_SUCCESS);
    int n = 0;
    // This address is compared after the refused call.
    float* before = nullptr;
    shell.GetPoints(n, before);
    BadCopy const& c = GetParam();
    // The arrays hold a few items only: a refused count is never read.
    EXPECT_EQ(shell.CopyData(c.points, c.nullPoints ? nullptr : data.points.data(), c.normals,
                             data.normals.data(), c.faces, data.faces.data(), c.colors,
                             data.colors.data()),
              TOVR_E_INVALID_ARGUMENT)
        << c.what;
    ExpectCounts(shell, 3, 1, 3, 2);
    float* after = nullptr;
    shell.GetPoints(n, after);
    // The same address, together with unchanged counts, shows that all arguments were checked
    // before any array was freed or replaced.
    EXPECT_EQ(after, before);
    EXPECT_EQ(after[3], 1.0f);
}

// Points, normals and colours take three values each, and that product must fit in an int. INT_MAX
// / 3 + 1 is 715827883, and three times that is 2147483649, two more than INT_MAX. Faces are
// counted in single ints, so they have only a negative row.
INSTANTIATE_TEST_SUITE_P(
    Counts, ShellBadCopy,
    ::testing::Values(BadCopy{"negative points", -1, 1, 3, 2, false},
                      BadCopy{"negative normals", 3, -1, 3, 2, false},
                      BadCopy{"negative faces", 3, 1, -3, 2, false},
                      BadCopy{"negative colours", 3, 1, 3, INT_MIN, false},
                      BadCopy{"points beyond int values", INT_MAX / 3 + 1, 1, 3, 2, false},
                      BadCopy{"colours beyond int values", 3, 1, 3, INT_MAX, false},
                      BadCopy{"normals beyond int values", 3, INT_MAX / 2, 3, 2, false},
                      BadCopy{"points without an array", 3, 1, 3, 2, true}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.what); }));

} // namespace
