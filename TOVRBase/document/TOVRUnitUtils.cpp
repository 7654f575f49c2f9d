/*
 * Turns unit enumeration values into display text for unit systems, mass, length, temperature and
 * time. The texts sit behind writable static pointers, and each conversion function keeps a fixed
 * table of the addresses of those pointers, ordered by enumeration value. A call hands its value
 * and table to one shared helper, which checks the range, follows the address to the current
 * pointer and assigns the text. Because the tables hold addresses and not texts, a pointer that
 * has been replaced shows up in the next conversion without any table being rebuilt.
 */
#include "TOVRUnitUtils.h"

namespace {

// Shared by the four unit enumerations.
constexpr wchar_t kUnknown[] = L"Unknown";
constexpr wchar_t kModelSpecificUnit[] = L"Model specific unit";

// N is deduced from the table passed in, so the range check follows the table's length and not a
// separately kept count. The const qualifiers stop this helper from changing a member through the
// table; they do not stop other code from assigning to the member itself.
template <class Enumeration, int N>
void WriteName(Enumeration value, wchar_t const* const* const (&members)[N], TOVRString& text) {
    // The enumerations have int as their underlying type, so a cast can produce a negative value
    // or one past the end. With the five temperature entries, 4 is written and 5 returns here with
    // the caller's text as it was.
    if (value < 0 || value >= N) return;
    // The single dereference reads the member's pointer at this moment; caching its result in the
    // table would freeze the names.
    text = TOVRString(*members[value]);
}

} // namespace

// The literals are constant initializers, so these pointers are set before any dynamic
// initialization runs and can be used from other static constructors.
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_UNINITIALIZED = L"UNINITIALIZED";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_MKS = L"MKS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_CGS = L"CGS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_FPS = L"FPS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_IPS = L"IPS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_MMKS = L"MMKS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_MMNS = L"MMNS";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_IPSCreo = L"IPSCreo";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_SI = L"SI";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_NOT_APPLICABLE = L"Not Applicable";
wchar_t const* TOVRUnitUtils::TOVRUNITSystem_CUSTOM = L"Custom";

// The members share the array but are separate pointers: giving this one another text leaves the
// unknown names of length, temperature and time unchanged.
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Unknown = kUnknown;
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Model_unit = kModelSpecificUnit;
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Milligram = L"Milligram";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Centigram = L"Centigram";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Decigram = L"Decigram";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Gram = L"Gram";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Kilogram = L"Kilogram";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_PoundMass = L"PoundMass";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Tonne = L"Tonne";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_Slug = L"Slug";
wchar_t const* TOVRUnitUtils::TOVRMASSUnit_lbfsec2_in = L"lbf*sec2/in";

// These length names are in mixed case, apart from the upper-case names that
// TOVRUnitValue::GetUnitAsString writes. As set here, "Model specific unit" is not among the
// spellings that TOVRUnitValue::GetUnitFromString reads.
wchar_t const* TOVRUnitUtils::TOVRUNIT_Unknown = kUnknown;
wchar_t const* TOVRUnitUtils::TOVRUNIT_Model_unit = kModelSpecificUnit;
wchar_t const* TOVRUnitUtils::TOVRUNIT_Nanometer = L"Nanometer";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Micrometer = L"Micrometer";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Millimeter = L"Millimeter";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Centimeter = L"Centimeter";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Decimeter = L"Decimeter";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Meter = L"Meter";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Inch = L"Inch";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Foot = L"Foot";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Mile = L"Mile";
// Spelt out here, while GetUnitAsString writes "KM"; GetUnitFromString reads both back as the same
// unit.
wchar_t const* TOVRUnitUtils::TOVRUNIT_Km = L"Kilometer";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Milliinch = L"Milliinch";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Microinch = L"Microinch";
wchar_t const* TOVRUnitUtils::TOVRUNIT_Hectometer = L"Hectometer";

wchar_t const* TOVRUnitUtils::TOVRTEMPUnit_Unknown = kUnknown;
wchar_t const* TOVRUnitUtils::TOVRTEMPUnit_Model_unit = kModelSpecificUnit;
wchar_t const* TOVRUnitUtils::TOVRTEMPUnit_Fahrenheit = L"Fahrenheit";
wchar_t const* TOVRUnitUtils::TOVRTEMPUnit_Celsius = L"Celsius";
wchar_t const* TOVRUnitUtils::TOVRTEMPUnit_Kelvin = L"Kelvin";

wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Unknown = kUnknown;
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Model_unit = kModelSpecificUnit;
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Nanosecond = L"Nanosecond";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Microsecond = L"Microsecond";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Millisecond = L"Millisecond";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Second = L"Second";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Minute = L"Minute";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Hour = L"Hour";
wchar_t const* TOVRUnitUtils::TOVRTIMEUnit_Day = L"Day";

void TOVRUnitUtils::TOVRUnitSystem_To_String(TOVRUnitSystem value, TOVRString& text) {
    // Position is the enumeration value: 7 must land on the IPSCreo entry. A new enumerator needs
    // its entry at the matching position, since neither the compiler nor WriteName notices two
    // entries that are swapped.
    static wchar_t const* const* const members[] = {&TOVRUNITSystem_UNINITIALIZED,
                                                    &TOVRUNITSystem_MKS,
                                                    &TOVRUNITSystem_CGS,
                                                    &TOVRUNITSystem_FPS,
                                                    &TOVRUNITSystem_IPS,
                                                    &TOVRUNITSystem_MMKS,
                                                    &TOVRUNITSystem_MMNS,
                                                    &TOVRUNITSystem_IPSCreo,
                                                    &TOVRUNITSystem_SI,
                                                    &TOVRUNITSystem_NOT_APPLICABLE,
                                                    &TOVRUNITSystem_CUSTOM};
    WriteName(value, members, text);
}

void TOVRUnitUtils::TOVRMassUnit_To_String(TOVRMassUnit value, TOVRString& text) {
    // Eleven entries for values 0 to 10; for example 7 selects PoundMass and 8 Tonne.
    static wchar_t const* const* const members[] = {
        &TOVRMASSUnit_Unknown,   &TOVRMASSUnit_Model_unit, &TOVRMASSUnit_Milligram,
        &TOVRMASSUnit_Centigram, &TOVRMASSUnit_Decigram,   &TOVRMASSUnit_Gram,
        &TOVRMASSUnit_Kilogram,  &TOVRMASSUnit_PoundMass,  &TOVRMASSUnit_Tonne,
        &TOVRMASSUnit_Slug,      &TOVRMASSUnit_lbfsec2_in};
    WriteName(value, members, text);
}

void TOVRUnitUtils::TOVRUnit_To_String(TOVRUnit value, TOVRString& text) {
    // The order is that of TOVRUnit and not of size: Km (11) follows Mile, and Hectometer (14)
    // comes last, after the inch fractions. Sorting the entries would give wrong names.
    static wchar_t const* const* const members[] = {
        &TOVRUNIT_Unknown,    &TOVRUNIT_Model_unit, &TOVRUNIT_Nanometer, &TOVRUNIT_Micrometer,
        &TOVRUNIT_Millimeter, &TOVRUNIT_Centimeter, &TOVRUNIT_Decimeter, &TOVRUNIT_Meter,
        &TOVRUNIT_Inch,       &TOVRUNIT_Foot,       &TOVRUNIT_Mile,      &TOVRUNIT_Km,
        &TOVRUNIT_Milliinch,  &TOVRUNIT_Microinch,  &TOVRUNIT_Hectometer};
    WriteName(value, members, text);
}

void TOVRUnitUtils::TOVRTemperatureUnit_To_String(TOVRTemperatureUnit value, TOVRString& text) {
    // Five entries, so Kelvin (4) is the last value that gets a name.
    static wchar_t const* const* const members[] = {&TOVRTEMPUnit_Unknown, &TOVRTEMPUnit_Model_unit,
                                                    &TOVRTEMPUnit_Fahrenheit, &TOVRTEMPUnit_Celsius,
                                                    &TOVRTEMPUnit_Kelvin};
    WriteName(value, members, text);
}

void TOVRUnitUtils::TOVRTimeUnit_To_String(TOVRTimeUnit value, TOVRString& text) {
    // Nine entries for values 0 to 8, with the two shared texts first and then the durations from
    // nanosecond to day.
    static wchar_t const* const* const members[] = {
        &TOVRTIMEUnit_Unknown,     &TOVRTIMEUnit_Model_unit,  &TOVRTIMEUnit_Nanosecond,
        &TOVRTIMEUnit_Microsecond, &TOVRTIMEUnit_Millisecond, &TOVRTIMEUnit_Second,
        &TOVRTIMEUnit_Minute,      &TOVRTIMEUnit_Hour,        &TOVRTIMEUnit_Day};
    WriteName(value, members, text);
}
