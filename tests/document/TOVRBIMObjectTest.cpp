/*
 * Checks the property sets and identity data of TOVRBIMObject, then the coordinate data of
 * TOVRCRSInfo. An object reaches its sets by two ways, a name index and an ordered list, and
 * shares them with callers through counted handles. A TOVRCRSInfo is built with either geographic
 * or projected figures; asking for the kind it was not given returns false and leaves the outputs
 * alone.
 */
#include "TOVRBIMObject.h"
#include "TOVRCRSInfo.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

namespace {

TEST(BIMObject, GuidIsSetOnlyOnceAsked) {
    TOVRBIMObject o;
    TOVRString guid(L"stale");
    EXPECT_FALSE(o.GetGuid(guid));
    // A false result still overwrites the output with an empty string, so the stale text is gone.
    EXPECT_EQ(guid, TOVRString());
    o.SetGuid(TOVRString());
    // Setting an empty GUID counts as setting it: the result tells whether SetGuid was called, not
    // whether there is text.
    EXPECT_TRUE(o.GetGuid(guid));
    o.SetGuid(TOVRString(L"2O2Fr$t4X7Zf8NOew3FLOH"));
    EXPECT_TRUE(o.GetGuid(guid));
    EXPECT_EQ(guid, TOVRString(L"2O2Fr$t4X7Zf8NOew3FLOH"));
}

TEST(BIMObject, DisciplineAndSourceTypeAreStoredAsGiven) {
    TOVRBIMObject o;
    EXPECT_EQ(o.GetDiscipline(), 0);
    // The value is kept without a range check.
    o.SetDiscipline(static_cast<TOVRBIMObject::BIMDiscipline>(77));
    EXPECT_EQ(o.GetDiscipline(), 77);
    o.SetSourceType(TOVRString(L"IfcWall"));
    EXPECT_EQ(o.GetSourceType(), TOVRString(L"IfcWall"));
}

TEST(BIMObject, OneSetPerNameAndLetterCaseCounts) {
    TOVRBIMObject o;
    TOVRPropertyContainerHandle const a = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"Wall"));
    TOVRPropertyContainerHandle const b = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"Wall"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a->GetPropertyName(), TOVRString(L"Wall"));
    EXPECT_EQ(a->GetNumberOfUserProperties(), 0);
    // Names are compared exactly, so "wall" adds a second set at index 1.
    TOVRPropertyContainerHandle const c = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"wall"));
    EXPECT_FALSE(a == c);

    TOVRPropertyContainerHandle h;
    o.GetIthPropertySet(0, h);
    EXPECT_TRUE(h == a);
    o.GetIthPropertySet(1, h);
    EXPECT_TRUE(h == c);
    // With two sets the valid indices are 0 and 1; these are the nearest ones outside, and the
    // handle passed in must stay as it was.
    for (int i : {-1, 2}) {
        // This handle ends with each pass, so it adds nothing to the count of 4 below: index,
        // list, a and b, as h refers to c by then.
        TOVRPropertyContainerHandle keep = a;
        o.GetIthPropertySet(i, keep);
        EXPECT_TRUE(keep == a) << i;
    }
    // Held by the name index, the list and the caller's handles.
    EXPECT_EQ(a->GetReferenceCount(), 4);
}

TEST(BIMObject, AfterClearingTheNamesAnEarlierNameMakesASecondSet) {
    TOVRBIMObject o;
    TOVRPropertyContainerHandle const first = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"A"));
    // The added property marks the first set, so that an empty second one is clearly new.
    first->AddProperty(TOVRPropertyHandle(new TOVRProperty));
    // Only the name index is emptied; the list still holds the set at index 0.
    o.ClearContainerMap();
    TOVRPropertyContainerHandle h;
    o.GetIthPropertySet(0, h);
    EXPECT_TRUE(h == first);
    TOVRPropertyContainerHandle const second = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"A"));
    EXPECT_FALSE(second == first);
    EXPECT_EQ(second->GetNumberOfUserProperties(), 0);
    // The new set goes behind the old one, so the list now holds two sets named "A".
    o.GetIthPropertySet(1, h);
    EXPECT_TRUE(h == second);
}

TEST(BIMObject, SetsOutliveTheObjectOnlyThroughOtherHandles) {
    TOVRPropertyContainerHandle kept;
    {
        TOVRBIMObject o;
        kept = o.GetOrCreatePropertySetWithNameOf(TOVRString(L"Pset_WallCommon"));
        o.GetOrCreatePropertySetWithNameOf(TOVRString(L"Other"));
    }
    // The object's index and list have let go of the set, leaving this handle as its only owner.
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    EXPECT_EQ(kept->GetPropertyName(), TOVRString(L"Pset_WallCommon"));
}

TEST(CRSInfo, TextsComeBackInTheirOwnRoles) {
    // The texts are authority, name, code and area, followed by latitude and longitude. Elevation
    // and north angle are left out and read as 0.
    TOVRCRSInfo const crs(TOVRString(L"EPSG"), TOVRString(L"WGS 84"), TOVRString(L"4326"),
                          TOVRString(L"World"), 51.5, -0.12);
    EXPECT_EQ(crs.GetCRSAuthority(), TOVRString(L"EPSG"));
    EXPECT_EQ(crs.GetCRSName(), TOVRString(L"WGS 84"));
    EXPECT_EQ(crs.GetCRSCode(), TOVRString(L"4326"));
    EXPECT_EQ(crs.GetCRSAreaDescription(), TOVRString(L"World"));
    // A missing easting or northing reads as -1, which could also be a real value; the result of
    // GetEastingsNorthingsData tells the two apart.
    EXPECT_EQ(crs.GetEastings(), -1.0);
    EXPECT_EQ(crs.GetNorthings(), -1.0);
    EXPECT_EQ(crs.GetElevationInMM(), 0.0);
    EXPECT_EQ(crs.GetNorthAngle(), 0.0);
    // The outputs start at 7 to show that a refused request does not write to them.
    double e = 7, n = 7, z = 7, a = 7;
    EXPECT_FALSE(crs.GetEastingsNorthingsData(e, n, z, a));
    EXPECT_EQ(e, 7.0);
}

// Sites on the equator and south of it keep their geographic data as northern ones do.
class CRSLatitude : public testing::TestWithParam<double> {};

TEST_P(CRSLatitude, GeographicDataIsPresentWhateverTheLatitudesSign) {
    double const latitude = GetParam();
    TOVRCRSInfo const crs(TOVRString(L"EPSG"), TOVRString(L"n"), TOVRString(L"c"), TOVRString(),
                          latitude, 18.4, 2.5, 12.0);
    double lat = 0, lon = 0, z = 0, north = 0;
    ASSERT_TRUE(crs.GetLatLongData(lat, lon, z, north));
    EXPECT_EQ(lat, latitude);
    EXPECT_EQ(lon, 18.4);
    // The elevation goes in as metres and comes out as millimetres: 2.5 * 1000 = 2500.
    EXPECT_EQ(z, 2500.0);
    EXPECT_EQ(north, 12.0);
    EXPECT_EQ(crs.GetLatitude(), latitude);
    EXPECT_EQ(crs.GetElevationInMM(), 2500.0);
}

// One latitude north of the equator, one on it and one south: zero and negative values must not be
// taken for missing data.
INSTANTIATE_TEST_SUITE_P(CRSInfo, CRSLatitude, testing::Values(52.1, 0.0, -33.9),
                         tovrtest::NameBy([](double latitude) {
                             return tovrtest::ParamName(latitude);
                         }));

TEST(CRSInfo, ProjectedDataIsReportedAsGiven) {
    // The four figures are easting, northing, elevation and azimuth angle. This elevation is not
    // scaled, so 2.5 stays 2.5, and it is separate from GetElevationInMM, which stays 0.
    TOVRCRSInfo const crs(100.0, 200.0, 2.5, 0.5);
    double e = 0, n = 0, z = 0, a = 0;
    ASSERT_TRUE(crs.GetEastingsNorthingsData(e, n, z, a));
    EXPECT_EQ(e, 100.0);
    EXPECT_EQ(n, 200.0);
    EXPECT_EQ(z, 2.5);
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(crs.GetElevationInMMWithEastingNorthing(), 2.5);
    EXPECT_EQ(crs.GetEastings(), 100.0);
    EXPECT_EQ(crs.GetAzimuthAngle(), 0.5);
    EXPECT_EQ(crs.GetLatitude(), -1.0);
    EXPECT_EQ(crs.GetLongitude(), -1.0);
    EXPECT_EQ(crs.GetElevationInMM(), 0.0);
    EXPECT_EQ(crs.GetCRSName(), TOVRString());
    double lat = 9;
    // One variable serves as all four outputs, so a single check covers every one of them.
    EXPECT_FALSE(crs.GetLatLongData(lat, lat, lat, lat));
    EXPECT_EQ(lat, 9.0);
}

TEST(CRSInfo, HandleSharesTheReferenceSystem) {
    TOVRCRSInfoHandle a(new TOVRCRSInfo(1.0, 2.0, 3.0, 4.0));
    TOVRCRSInfoHandle const b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    // Dropping one handle takes the count from 2 to 1 and leaves the data alive for the other.
    a = TOVRCRSInfoHandle();
    EXPECT_EQ(b->GetEastings(), 1.0);
    EXPECT_EQ(b->GetReferenceCount(), 1);
}

} // namespace
