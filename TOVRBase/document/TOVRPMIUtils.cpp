/*
 * Turns a type and subtype name into a category, and the category into a numbered id.
 * CreateMechanicalPMIId runs Classify, which asks the predicates in turn, and the resulting index
 * picks both the counter to raise and the prefix to print. The id is only returned: a caller that
 * wants to find it again must pass it to UpdateMechanicalPMIIdMap under its own key, after which
 * GetMechanicalPMIId can look it up.
 */
#include "TOVRPMIUtils.h"

#include "TOVRNumFormatter.h"

namespace {

// Indexed by TOVRPMICategory, so the order must follow the enum: entry 6 is "LABEL_" because
// TOVRPMI_LABEL is 6. The extra last slot serves TOVRPMI_UNKNOWNPMI.
char const* const kPrefixes[TOVRPMI_UNKNOWNPMI + 1] = {
    "DATUM_",    "DATUMTARGET_", "DIMENSION_", "VISUDIMENSION_", "GDT_",     "ROUGHNESS_", "LABEL_",
    "FLAGNOTE_", "NOA_",         "WELD_",      "VIEW_",          "CAPTURE_", "UNKNOWNPMI_"};

bool Is(TOVRString const& text, wchar_t const* name) {
    return text == TOVRString(name);
}

// The source system's non-semantic annotations (and, for datums, its datum type) tell their kind
// by the subtype.
bool IsNonSemantic(TOVRString const& type, TOVRString const& subtype, wchar_t const* kind) {
    return Is(type, L"XCAD_KTB_NonSemantic") && Is(subtype, kind);
}

bool IsDatumOrNonSemantic(TOVRString const& type, TOVRString const& subtype, wchar_t const* kind) {
    return (Is(type, L"XCAD_KTB_Datum") || Is(type, L"XCAD_KTB_NonSemantic")) && Is(subtype, kind);
}

// The shared "C" formatter: one object for every id, safe to format through from any thread.
TOVRNumFormatter const& CNumbers() {
    static TOVRNumFormatter const formatter("C");
    return formatter;
}

} // namespace

// The empty initializer zeroes the whole counter array; without it the first ids would carry
// indeterminate numbers.
TOVRPMIUtils::TOVRPMIUtils() : _counters(), _ids(12, true) {}

TOVRPMIUtils::~TOVRPMIUtils() = default;

// A source datum needs the matching subtype as well, while the library's own name decides by type
// alone. XCAD_KTB_Datum with the DatumTarget subtype therefore falls to IsDatumTarget.
bool TOVRPMIUtils::IsDatum(TOVRString const& type, TOVRString const& subtype) {
    return IsDatumOrNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_DatumSimple") ||
           Is(type, L"TOVR_DatumFeature");
}

bool TOVRPMIUtils::IsDatumTarget(TOVRString const& type, TOVRString const& subtype) {
    return IsDatumOrNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_DatumTarget") ||
           Is(type, L"TOVR_DatumTarget");
}

bool TOVRPMIUtils::IsDimension(TOVRString const& type, TOVRString const& subtype) {
    return Is(type, L"XCAD_KTB_SizeAndDimension") ||
           IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_CoordinateDimension") ||
           Is(type, L"TOVR_Dimension");
}

// The subtype plays no part; the parameter stays so that the function fits the Predicate signature
// in Classify.
bool TOVRPMIUtils::IsVisuDimension(TOVRString const& type, TOVRString const&) {
    return Is(type, L"TOVR_VisuDimension");
}

// The four source tolerance types count whatever their subtype; only a non-semantic annotation has
// to name the geometrical tolerance subtype.
bool TOVRPMIUtils::IsGDT(TOVRString const& type, TOVRString const& subtype) {
    return Is(type, L"XCAD_KTB_Form") || Is(type, L"XCAD_KTB_Orientation") ||
           Is(type, L"XCAD_KTB_Position") || Is(type, L"XCAD_KTB_RunOut") ||
           IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_GeometricalTolerance") ||
           Is(type, L"TOVR_GDT");
}

bool TOVRPMIUtils::IsRoughness(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_Roughness") || Is(type, L"TOVR_Rough");
}

bool TOVRPMIUtils::IsNote(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_Text") || Is(type, L"TOVR_Text");
}

bool TOVRPMIUtils::IsFlagNote(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_FlagNote") || Is(type, L"TOVR_FlagNote");
}

bool TOVRPMIUtils::IsNOA(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_Noa") || Is(type, L"TOVR_NOA");
}

bool TOVRPMIUtils::IsWeld(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_Weld") || Is(type, L"TOVR_Welding");
}

// Views have a source type of their own, so the non-semantic helper does not apply; type and
// subtype must both match.
bool TOVRPMIUtils::IsView(TOVRString const& type, TOVRString const& subtype) {
    return (Is(type, L"XCAD_KTB_View") && Is(subtype, L"XCAD_KTB_SUBTYPE_View")) ||
           Is(type, L"TOVRPMITypeAnnotationView");
}

bool TOVRPMIUtils::IsCapture(TOVRString const& type, TOVRString const& subtype) {
    return IsNonSemantic(type, subtype, L"XCAD_KTB_SUBTYPE_Group") ||
           Is(type, L"TOVRPMITypeCapture");
}

TOVRPMICategory TOVRPMIUtils::Classify(TOVRString const& type, TOVRString const& subtype) {
    using Predicate = bool (*)(TOVRString const&, TOVRString const&);
    // The position in this table is the category returned, so it must stay in enum order. A new
    // category needs its enum value, prefix and predicate together: a slot left without an
    // initializer would be a null function pointer, and the loop would call it.
    static Predicate const predicates[TOVRPMI_UNKNOWNPMI] = {
        IsDatum, IsDatumTarget, IsDimension, IsVisuDimension, IsGDT,  IsRoughness,
        IsNote,  IsFlagNote,    IsNOA,       IsWeld,          IsView, IsCapture};
    for (int category = 0; category < TOVRPMI_UNKNOWNPMI; ++category) {
        if (predicates[category](type, subtype)) return static_cast<TOVRPMICategory>(category);
    }
    return TOVRPMI_UNKNOWNPMI;
}

TOVRResult TOVRPMIUtils::CreateMechanicalPMIId(TOVRString const& type, TOVRString const& subtype,
                                               TOVRString& id) {
    TOVRPMICategory const category = Classify(type, subtype);
    // Raised before use, so numbers start at 1, and each category counts separately: two datums
    // and then one weld give "DATUM_1", "DATUM_2", "WELD_1".
    int const number = ++_counters[category];
    id = TOVRString(kPrefixes[category]) + CNumbers().FormatInt(number);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRPMIUtils::UpdateMechanicalPMIIdMap(TOVRString const& key, TOVRString const& id) {
    _ids.Add(key, id);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRPMIUtils::GetMechanicalPMIId(TOVRString const& key, TOVRString& id) {
    TOVRResult result = TOVR_E_FAILURE;
    // A failed lookup returns before success is set, so callers must check the result before using
    // id.
    if (!_ids.Get(key, id)) return result;
    result = TOVR_S_SUCCESS;
    return result;
}
