/*
 * Checks how TOVRPMIUtils sorts a type and subtype text into a category, numbers ids within that
 * category, and stores ids under keys. The Id helper drives id creation for the numbering tests,
 * while the parameterised suite sends the same pair through the static predicates and through id
 * creation, so the two must agree on the category. The counters belong to a TOVRPMIUtils object,
 * so a test that expects a number ending in 1 needs a new instance or an untouched category. The
 * key map is separate from the counters and is filled only by its own update call.
 */
#include "TOVRPMIUtils.h"

#include "DocumentTestSupport.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using doctest::Narrow;

namespace {

// A failed status is recorded without stopping the test, and the text is returned anyway. A call
// uses up a number in its category, so the order and count of calls decide the expected texts.
std::string Id(TOVRPMIUtils& pmi, wchar_t const* type, wchar_t const* subtype) {
    TOVRString id;
    EXPECT_EQ(pmi.CreateMechanicalPMIId(TOVRString(type), TOVRString(subtype), id), TOVR_S_SUCCESS);
    return Narrow(id);
}

TEST(PMIIds, NumbersEachCategoryFromOne) {
    TOVRPMIUtils pmi;
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_DatumSimple"), "DATUM_1");
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_DatumSimple"), "DATUM_2");
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_Form", L""), "GDT_1");
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_SizeAndDimension", L"anything"), "DIMENSION_1");
    // The type belongs to a datum and the subtype to a label, but the pair fits no category. It
    // starts the UNKNOWNPMI count that the next three calls carry on to 4.
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_Text"), "UNKNOWNPMI_1");
    EXPECT_EQ(Id(pmi, L"", L""), "UNKNOWNPMI_2");
    EXPECT_EQ(Id(pmi, L"", L""), "UNKNOWNPMI_3");
    EXPECT_EQ(Id(pmi, L"xcad_ktb_datum", L"XCAD_KTB_SUBTYPE_DatumSimple"), "UNKNOWNPMI_4");
    // The count goes by category, not by type text: two XCAD_KTB_Datum ids came before, so this
    // other datum type gets 3. Its subtype has no influence.
    EXPECT_EQ(Id(pmi, L"TOVR_DatumFeature", L"q"), "DATUM_3");
    EXPECT_EQ(Id(pmi, L"TOVR_VisuDimension", L"q"), "VISUDIMENSION_1");
    EXPECT_EQ(Id(pmi, L"XCAD_KTB_NonSemantic", L"XCAD_KTB_SUBTYPE_Text"), "LABEL_1");
    EXPECT_EQ(Id(pmi, L"TOVR_Text", L""), "LABEL_2");
    // A second instance numbers on its own.
    TOVRPMIUtils other;
    EXPECT_EQ(Id(other, L"TOVR_DatumFeature", L""), "DATUM_1");
}

// Only the id of the last of 1234 calls is compared, which shows that the number is written in
// full, without padding or cutting.
TEST(PMIIds, NumbersBeyondOneDigit) {
    TOVRPMIUtils pmi;
    std::string last;
    for (int i = 0; i < 1234; ++i)
        last = Id(pmi, L"TOVR_Welding", L"");
    EXPECT_EQ(last, "WELD_1234");
}

// One row of the table below. The prefix is the id text before the underscore, and the raw
// pointers refer to string literals, which live as long as the program.
struct PairCase {
    wchar_t const* type;
    wchar_t const* subtype;
    TOVRPMICategory category;
    char const* prefix;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PairCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(PairCase const& c, std::ostream* os) {
    *os << Narrow(TOVRString(c.type)) << ',' << Narrow(TOVRString(c.subtype));
}

using Predicate = bool (*)(TOVRString const&, TOVRString const&);

// Indexed by category, UNKNOWNPMI excluded.
Predicate const kPredicates[] = {
    TOVRPMIUtils::IsDatum,         TOVRPMIUtils::IsDatumTarget, TOVRPMIUtils::IsDimension,
    TOVRPMIUtils::IsVisuDimension, TOVRPMIUtils::IsGDT,         TOVRPMIUtils::IsRoughness,
    TOVRPMIUtils::IsNote,          TOVRPMIUtils::IsFlagNote,    TOVRPMIUtils::IsNOA,
    TOVRPMIUtils::IsWeld,          TOVRPMIUtils::IsView,        TOVRPMIUtils::IsCapture};

class PMIClassification : public ::testing::TestWithParam<PairCase> {};

TEST_P(PMIClassification, ExactlyOnePredicateHolds) {
    TOVRString const type(GetParam().type);
    TOVRString const subtype(GetParam().subtype);
    // The category value serves as the index, so the order of kPredicates must follow the
    // enumeration, with TOVRPMI_UNKNOWNPMI right after the twelve others. For a row without a
    // category c never equals the expected value, and so all twelve predicates must answer false.
    for (int c = 0; c < TOVRPMI_UNKNOWNPMI; ++c)
        EXPECT_EQ(kPredicates[c](type, subtype), c == GetParam().category) << c;
    TOVRPMIUtils pmi;
    EXPECT_EQ(Id(pmi, GetParam().type, GetParam().subtype), std::string(GetParam().prefix) + "_1");
}

// With this type the subtype decides: the Weld subtype gives WELD, while an empty or lower-case
// subtype gives no category.
constexpr wchar_t kNS[] = L"XCAD_KTB_NonSemantic";

// Rows with a TOVR_ type are classified by the type alone, and the match is exact, so a lower-case
// letter or a trailing space loses the category. GoogleTest needs unique names in a suite, and
// these are built from both texts.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PMIClassification,
    ::testing::Values(
        PairCase{L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_DatumSimple", TOVRPMI_DATUM, "DATUM"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_DatumSimple", TOVRPMI_DATUM, "DATUM"},
        PairCase{L"TOVR_DatumFeature", L"x", TOVRPMI_DATUM, "DATUM"},
        PairCase{L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_DatumTarget", TOVRPMI_DATUMTARGET,
                 "DATUMTARGET"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_DatumTarget", TOVRPMI_DATUMTARGET, "DATUMTARGET"},
        PairCase{L"TOVR_DatumTarget", L"", TOVRPMI_DATUMTARGET, "DATUMTARGET"},
        PairCase{L"XCAD_KTB_SizeAndDimension", L"", TOVRPMI_DIMENSION, "DIMENSION"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_CoordinateDimension", TOVRPMI_DIMENSION, "DIMENSION"},
        PairCase{L"TOVR_Dimension", L"", TOVRPMI_DIMENSION, "DIMENSION"},
        PairCase{L"TOVR_VisuDimension", L"", TOVRPMI_VISUDIMENSION, "VISUDIMENSION"},
        PairCase{L"XCAD_KTB_Form", L"", TOVRPMI_GDT, "GDT"},
        PairCase{L"XCAD_KTB_Orientation", L"q", TOVRPMI_GDT, "GDT"},
        PairCase{L"XCAD_KTB_Position", L"", TOVRPMI_GDT, "GDT"},
        PairCase{L"XCAD_KTB_RunOut", L"", TOVRPMI_GDT, "GDT"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_GeometricalTolerance", TOVRPMI_GDT, "GDT"},
        PairCase{L"TOVR_GDT", L"", TOVRPMI_GDT, "GDT"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_Roughness", TOVRPMI_ROUGHNESS, "ROUGHNESS"},
        PairCase{L"TOVR_Rough", L"", TOVRPMI_ROUGHNESS, "ROUGHNESS"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_Text", TOVRPMI_LABEL, "LABEL"},
        PairCase{L"TOVR_Text", L"", TOVRPMI_LABEL, "LABEL"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_FlagNote", TOVRPMI_FLAGNOTE, "FLAGNOTE"},
        PairCase{L"TOVR_FlagNote", L"", TOVRPMI_FLAGNOTE, "FLAGNOTE"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_Noa", TOVRPMI_NOA, "NOA"},
        PairCase{L"TOVR_NOA", L"", TOVRPMI_NOA, "NOA"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_Weld", TOVRPMI_WELD, "WELD"},
        PairCase{L"TOVR_Welding", L"", TOVRPMI_WELD, "WELD"},
        PairCase{L"XCAD_KTB_View", L"XCAD_KTB_SUBTYPE_View", TOVRPMI_VIEW, "VIEW"},
        PairCase{L"TOVRPMITypeAnnotationView", L"", TOVRPMI_VIEW, "VIEW"},
        PairCase{kNS, L"XCAD_KTB_SUBTYPE_Group", TOVRPMI_CAPTURE, "CAPTURE"},
        PairCase{L"TOVRPMITypeCapture", L"", TOVRPMI_CAPTURE, "CAPTURE"},
        // No category.
        PairCase{L"XCAD_KTB_View", L"", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"},
        PairCase{L"XCAD_KTB_Datum", L"XCAD_KTB_SUBTYPE_Weld", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"},
        PairCase{kNS, L"", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"},
        PairCase{kNS, L"xcad_ktb_subtype_text", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"},
        PairCase{L"TOVR_text", L"", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"},
        PairCase{L"TOVR_Text ", L"", TOVRPMI_UNKNOWNPMI, "UNKNOWNPMI"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.type, c.subtype); }));

TEST(PMIIds, MapKeepsTheFirstIdOfAKey) {
    TOVRPMIUtils pmi;
    TOVRString const key(L"k");
    EXPECT_EQ(pmi.UpdateMechanicalPMIIdMap(key, TOVRString(L"DATUM_1")), TOVR_S_SUCCESS);
    // The second update also reports success although the stored id stays DATUM_1, so the status
    // does not tell whether the id was taken.
    EXPECT_EQ(pmi.UpdateMechanicalPMIIdMap(key, TOVRString(L"DATUM_2")), TOVR_S_SUCCESS);
    TOVRString id;
    EXPECT_EQ(pmi.GetMechanicalPMIId(key, id), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(id), "DATUM_1");
    // Keys compare exactly.
    TOVRString untouched(L"before");
    // A failed lookup must not write to its output, hence the text set beforehand.
    EXPECT_EQ(pmi.GetMechanicalPMIId(TOVRString(L"K"), untouched), TOVR_E_FAILURE);
    EXPECT_EQ(pmi.GetMechanicalPMIId(TOVRString(L"never"), untouched), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(untouched), "before");
    // Creating ids leaves the map alone.
    TOVRString created;
    pmi.CreateMechanicalPMIId(key, key, created);
    EXPECT_EQ(pmi.GetMechanicalPMIId(created, untouched), TOVR_E_FAILURE);
}

} // namespace
