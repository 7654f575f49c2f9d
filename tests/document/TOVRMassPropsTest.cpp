/*
 * Checks three mass property records: the default one with a relative transformation and a
 * location, the embedded one that adds totals, extents and a list of geometry pointers, and the
 * file one that keeps separate groups for sheets, wires, manifolds, non-manifolds and points.
 * Getters write into their arguments, so tests often start these with values that the getter must
 * replace. Comparisons are exact, which is why the expected results of point transforms are
 * written out as rounded to single precision.
 */
#include "TOVRDefaultMassPropsData.h"
#include "TOVREmbeddedMassPropsData.h"
#include "TOVRFileMassPropsData.h"

#include "TOVRAssemblyComponentTransform.h"
#include "TOVRMorph3D.h"
#include "TOVRPoint3D.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ACT = TOVRAssemblyComponentTransform;

// The first nine values are the matrix, three for the image of each axis, and the last three are
// the translation; the scale is fixed at 1.
ACT Transform(double const (&values)[12]) {
    double const scale = 1.0;
    return ACT(values, scale);
}

// x -> y, y -> -x, z -> z: the quarter turn about z.
ACT QuarterTurn() {
    // The triples are the images of x, y and z, so the point (1, 2, 3) goes to (-2, 1, 3).
    return Transform({0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0});
}

void ExpectPoint(TOVRPoint3D const& p, double x, double y, double z) {
    EXPECT_EQ(p[0], x);
    EXPECT_EQ(p[1], y);
    EXPECT_EQ(p[2], z);
}

void ExpectExtents(TOVREmbeddedMassPropsData const& data, double const (&expected)[6]) {
    double extents[6];
    // The six values are the minimum x, y, z followed by the maximum x, y, z.
    data.GetExtents(extents);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(extents[i], expected[i]) << i;
}

TEST(MassProps, EachClassNamesItselfThroughTheBase) {
    // The records are held and destroyed through the base type, so the names must come from a
    // virtual GetType, and the base needs a virtual destructor.
    std::unique_ptr<TOVRDefaultMassPropsData> const records[] = {
        std::make_unique<TOVRDefaultMassPropsData>(), std::make_unique<TOVREmbeddedMassPropsData>(),
        std::make_unique<TOVRFileMassPropsData>()};
    EXPECT_STREQ(records[0]->GetType(), "TOVRDefaultMassPropsData");
    EXPECT_STREQ(records[1]->GetType(), "TOVREmbeddedMassPropsData");
    EXPECT_STREQ(records[2]->GetType(), "TOVRFileMassPropsData");
}

TEST(MassProps, DefaultRecordKeepsTransformationAndLocation) {
    TOVRDefaultMassPropsData data;
    // Starts away from zero, so the zeros checked next must have been written by GetLocation.
    TOVRPoint3D location(9, 9, 9);
    data.GetLocation(location);
    ExpectPoint(location, 0, 0, 0);
    TOVRMorph3D morph(TOVRPoint3D(1, 2, 3));
    data.SetRelativeTransformation3D(morph);
    data.SetLocation(TOVRPoint3D(4, 5, 6));
    TOVRDefaultMassPropsData const copy(data);
    // Despite the equals sign this is copy construction, so the values read below have passed
    // through two copies and no assignment.
    TOVRDefaultMassPropsData same = copy;
    TOVRMorph3D out;
    same.GetRelativeTransformation3D(out);
    ExpectPoint(out.GetTranslation(), 1, 2, 3);
    same.GetLocation(location);
    ExpectPoint(location, 4, 5, 6);
}

TEST(MassProps, AssemblyTransformOfTheMorphDropsItsScale) {
    TOVRDefaultMassPropsData data;
    ACT const turn = QuarterTurn();
    data.SetRelativeTransformation3D(TOVRMorph3D(turn));
    ACT out;
    data.GetRelativeTransformation3D(out);
    double values[12];
    out.Get(values);
    double const expected[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    // Kept as translators have always had it: a scaled morph gives a transform of scale 1 over
    // the same matrix and translation.
    TOVRAffine3D identity;
    identity.MakeIdentity();
    TOVRMorph3D scaled(identity, TOVRPoint3D(7, 8, 9), 2.5);
    scaled.fixMorphFlags();
    data.SetRelativeTransformation3D(scaled);
    data.GetRelativeTransformation3D(out);
    double scale = 0.0;
    out.GetScale(scale);
    // The 2.5 of the morph is lost while its translation comes through; a caller that needs the
    // scale has to read the morph itself.
    EXPECT_EQ(scale, 1.0);
    out.GetTranslation(values);
    EXPECT_EQ(values[0], 7.0);
    EXPECT_EQ(values[2], 9.0);
}

TEST(MassProps, EmbeddedValuesAndExtentForms) {
    TOVREmbeddedMassPropsData data;
    // Negative starting values show that a new record really reports zeros.
    int count = -1;
    double volume = -1.0;
    double area = -1.0;
    data.GetEntityCount(count);
    data.GetVolume(volume);
    data.GetArea(area);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(volume, 0.0);
    EXPECT_EQ(area, 0.0);
    data.SetMassprops(3, 1.5, 2.5, TOVRPoint3D(0.5, 0.25, 0.125));
    data.GetEntityCount(count);
    data.GetVolume(volume);
    data.GetArea(area);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(volume, 1.5);
    EXPECT_EQ(area, 2.5);
    double cog[3];
    data.GetCOG(cog);
    EXPECT_EQ(cog[1], 0.25);

    // Unchecked: a minimum above the maximum is kept.
    data.SetExtents(5, 6, 7, 1, 2, 3);
    ExpectExtents(data, {5, 6, 7, 1, 2, 3});
    double six[6] = {-1, -2, -3, 1, 2, 3};
    data.SetExtents(six);
    ExpectExtents(data, {-1, -2, -3, 1, 2, 3});
    TOVRPoint3D corners[2] = {TOVRPoint3D(0, 0, 0), TOVRPoint3D(4, 4, 4)};
    data.SetExtents(corners);
    // Both forms share the same storage: two corner points set here are read back below as six
    // numbers as well.
    TOVRPoint3D out[2];
    data.GetExtents(out);
    ExpectPoint(out[0], 0, 0, 0);
    ExpectPoint(out[1], 4, 4, 4);
    // The call leaves the values that were set as they are: the extents stay at the last corners
    // and the volume at 1.5, although the geometry list is empty.
    data.CalculateMassprops();
    ExpectExtents(data, {0, 0, 0, 4, 4, 4});
    data.GetVolume(volume);
    EXPECT_EQ(volume, 1.5);
}

TEST(MassProps, GeometryListKeepsEveryPointerInOrder) {
    TOVREmbeddedMassPropsData data;
    EXPECT_EQ(data.begin(), data.end());
    int a = 0;
    int b = 0;
    data.AddGeometry(&a);
    data.AddGeometry(nullptr);
    data.AddGeometry(&a);
    data.AddGeometry(&b);
    // Null and repeated pointers are kept, so code that walks the list must expect both.
    std::vector<void*> const walked(data.begin(), data.end());
    EXPECT_EQ(walked, (std::vector<void*>{&a, nullptr, &a, &b}));
}

TEST(MassProps, CopyAndAssignmentTakeTheValuesButNotTheGeometryList) {
    TOVREmbeddedMassPropsData source;
    int g[3];
    for (int& item : g)
        source.AddGeometry(&item);
    source.SetMassprops(7, 2.0, 3.0, TOVRPoint3D(1, 1, 1));
    source.SetExtents(0, 0, 0, 1, 2, 3);
    source.SetLocation(TOVRPoint3D(5, 5, 5));

    TOVREmbeddedMassPropsData const copy(source);
    // The cast only makes begin and end callable on the const copy; nothing is changed through it.
    TOVREmbeddedMassPropsData& copyRef = const_cast<TOVREmbeddedMassPropsData&>(copy);
    EXPECT_EQ(copyRef.begin(), copyRef.end());
    ExpectExtents(copy, {0, 0, 0, 1, 2, 3});
    int count = 0;
    copy.GetEntityCount(count);
    EXPECT_EQ(count, 7);

    // Assignment behaves as the copy: the target's own list goes too.
    TOVREmbeddedMassPropsData target;
    int mine = 0;
    // Gives the target a list entry first, so that the empty list after the assignment shows it
    // was cleared and not merely left uncopied.
    target.AddGeometry(&mine);
    target = source;
    EXPECT_EQ(target.begin(), target.end());
    ExpectExtents(target, {0, 0, 0, 1, 2, 3});
    TOVRPoint3D location;
    target.GetLocation(location);
    ExpectPoint(location, 5, 5, 5);
    double area = 0.0;
    target.GetArea(area);
    EXPECT_EQ(area, 3.0);
    // The source keeps its list; self-assignment keeps it too.
    EXPECT_EQ(source.end() - source.begin(), 3);
    TOVREmbeddedMassPropsData& alias = source;
    // Self-assignment must not clear the list as an ordinary assignment does; the three entries
    // have to survive.
    source = alias;
    EXPECT_EQ(source.end() - source.begin(), 3);

    // From a base record: its transformation and location, nothing else.
    TOVRDefaultMassPropsData base;
    base.SetLocation(TOVRPoint3D(2, 2, 2));
    TOVREmbeddedMassPropsData const fromBase(base);
    fromBase.GetEntityCount(count);
    // The count still held 7 from the earlier check, so the 0 was written by the new record.
    EXPECT_EQ(count, 0);
    const_cast<TOVREmbeddedMassPropsData&>(fromBase).GetLocation(location);
    ExpectPoint(location, 2, 2, 2);
}

TEST(MassProps, GrowExtents) {
    TOVREmbeddedMassPropsData data;
    data.SetExtents(0, 0, 0, 1, 2, 3);
    // A point inside the box changes nothing, and neither do the two points below, which lie
    // exactly on its corners.
    data.GrowExtents(TOVRPoint3D(0.5, 1, 1));
    ExpectExtents(data, {0, 0, 0, 1, 2, 3});
    data.GrowExtents(TOVRPoint3D(1, 2, 3));
    data.GrowExtents(TOVRPoint3D(0, 0, 0));
    ExpectExtents(data, {0, 0, 0, 1, 2, 3});
    // Only the sides that the point passes move: the maximum x goes from 1 to 5 and the minimum y
    // from 0 to -1, while z = 0 is already within 0 to 3.
    data.GrowExtents(TOVRPoint3D(5, -1, 0));
    ExpectExtents(data, {0, -1, 0, 5, 2, 3});
}

TEST(MassProps, PointTransformRunsInSinglePrecision) {
    TOVREmbeddedMassPropsData data;
    TOVRPoint3D p(0.1, 0.2, 0.3);
    data.Transform(p, ACT());
    // Even the identity changes 0.1, because the coordinates pass through float and come back as
    // the nearest float value.
    ExpectPoint(p, 0.10000000149011612, 0.20000000298023224, 0.30000001192092896);
    TOVRPoint3D q(1, 2, 3);
    double const moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30};
    data.Transform(q, Transform(moved));
    // These whole numbers are exact in float, so the sums 1 + 10, 2 + 20 and 3 + 30 show no
    // rounding.
    ExpectPoint(q, 11, 22, 33);
    // The record itself is not touched.
    double cog[3];
    data.GetCOG(cog);
    EXPECT_EQ(cog[0], 0.0);
}

TEST(MassProps, IdentityTransformRoundsToSinglePrecision) {
    TOVREmbeddedMassPropsData data;
    data.SetMassprops(1, 1.0, 1.0, TOVRPoint3D(0.1, 0.2, 0.3));
    data.SetExtents(0.1, 0.2, 0.3, 1.1, 1.2, 1.3);
    data.Transform(ACT());
    double cog[3];
    data.GetCOG(cog);
    EXPECT_EQ(cog[0], 0.10000000149011612);
    EXPECT_EQ(cog[1], 0.20000000298023224);
    EXPECT_EQ(cog[2], 0.30000001192092896);
    // The float literals widen to double without change, so they name exactly the rounded values
    // that the extents must have.
    ExpectExtents(data, {0.1f, 0.2f, 0.3f, 1.1f, 1.2f, 1.3f});
}

TEST(MassProps, TransformGivesTheBoxOfTheTransformedCorners) {
    TOVREmbeddedMassPropsData data;
    data.SetExtents(0, 0, 0, 1, 2, 3);
    data.SetMassprops(2, 6.0, 22.0, TOVRPoint3D(1, 0, 0));
    int geometry = 0;
    data.AddGeometry(&geometry);
    data.SetLocation(TOVRPoint3D(3, 3, 3));
    data.Transform(QuarterTurn());
    // The turn sends (x, y, z) to (-y, x, z), so x now runs from -2 to 0 and y from 0 to 1. The
    // far corner becomes (-2, 1, 3), so minimum and maximum have to be found again after the
    // transform.
    ExpectExtents(data, {-2, 0, 0, 0, 1, 3});
    double cog[3];
    data.GetCOG(cog);
    EXPECT_EQ(cog[0], 0.0);
    EXPECT_EQ(cog[1], 1.0);
    // The relative transformation is now the turn; the rest stays.
    TOVRMorph3D morph;
    data.GetRelativeTransformation3D(morph);
    // The affine matrix holds the image of an axis in a column: the image of x has its 1 in row 1,
    // column 0. The twelve values of QuarterTurn list the same images in rows.
    EXPECT_EQ(morph.GetAffine().GetElement(1, 0), 1.0);
    EXPECT_EQ(morph.GetAffine().GetElement(0, 1), -1.0);
    TOVRPoint3D location;
    data.GetLocation(location);
    ExpectPoint(location, 3, 3, 3);
    EXPECT_EQ(data.end() - data.begin(), 1);
    double volume = 0.0;
    data.GetVolume(volume);
    EXPECT_EQ(volume, 6.0);
}

TEST(MassProps, TransformComposesTheCurrentMorphAfterTheGivenTransform) {
    // P = R * t applies t first: with R a translation and t the turn, a point p goes to
    // turn(p) + (10, 0, 0).
    TOVREmbeddedMassPropsData data;
    data.SetRelativeTransformation3D(TOVRMorph3D(TOVRPoint3D(10, 0, 0)));
    data.SetExtents(1, 0, 0, 1, 0, 0);
    data.Transform(QuarterTurn());
    // The point (1, 0, 0) is turned to (0, 1, 0) and then moved to (10, 1, 0). The opposite order
    // would move it to (11, 0, 0) first and end at (0, 11, 0).
    ExpectExtents(data, {10, 1, 0, 10, 1, 0});
    TOVRMorph3D morph;
    data.GetRelativeTransformation3D(morph);
    // The translation is not turned, which again shows the order; otherwise it would read (0, 10,
    // 0).
    ExpectPoint(morph.GetTranslation(), 10, 0, 0);
}

TEST(MassProps, FileRecordGroups) {
    TOVRFileMassPropsData data;
    double volume = 0.0;
    data.GetSheetVolume(volume);
    // A new record reports -1 as the sheet volume, and it still does after the 5.0 passed below,
    // while the area of the same call is stored.
    EXPECT_EQ(volume, -1.0);
    double cog[3] = {1, 2, 3};
    data.SetSheetMassProps(1, 5.0, 2.0, cog);
    data.GetSheetVolume(volume);
    EXPECT_EQ(volume, -1.0);
    double area = 0.0;
    data.GetSheetArea(area);
    EXPECT_EQ(area, 2.0);

    data.SetWireMassProps(3, 1.0, 2.0, cog, 7.5);
    double length = 0.0;
    data.GetWireLength(length);
    EXPECT_EQ(length, 7.5);
    int count = 0;
    data.GetWireEntityCount(count);
    EXPECT_EQ(count, 3);

    // A second centre that differs from the first makes it visible if one group's values ended up
    // in another.
    double other[3] = {4, 5, 6};
    data.SetManifoldMassProps(2, 8.0, 9.0, other);
    data.SetNonManifoldMassProps(4, 10.0, 11.0, cog);
    data.SetPointMassProps(6, 99.0, 99.0, other);
    double out[3];
    data.GetManifoldCOG(out);
    EXPECT_EQ(out[2], 6.0);
    data.GetManifoldVolume(volume);
    EXPECT_EQ(volume, 8.0);
    data.GetNonManifoldArea(area);
    EXPECT_EQ(area, 11.0);
    data.GetNonManifoldEntityCount(count);
    EXPECT_EQ(count, 4);
    data.GetPointEntityCount(count);
    EXPECT_EQ(count, 6);
    data.GetPointCOG(out);
    EXPECT_EQ(out[0], 4.0);
    data.GetWireCOG(out);
    EXPECT_EQ(out[0], 1.0);
    // Read after the other groups have been filled, so the sheet centre is shown to be untouched
    // by them.
    data.GetSheetCOG(out);
    EXPECT_EQ(out[1], 2.0);
}

} // namespace
