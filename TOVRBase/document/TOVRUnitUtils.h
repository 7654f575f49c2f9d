// TOVRUnitUtils: the display names of the unit enumerations: unit systems, mass, length,
// temperature and time units.
#ifndef TOVRUNITUTILS_H
#define TOVRUNITUTILS_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"
#include "TOVRUnit.h"

// 32-bit enumerations; values at or above the count are outside them.
enum TOVRUnitSystem : int {
    TOVRUnitSystem_UNINITIALIZED = 0,
    TOVRUnitSystem_MKS = 1,
    TOVRUnitSystem_CGS = 2,
    TOVRUnitSystem_FPS = 3,
    TOVRUnitSystem_IPS = 4,
    TOVRUnitSystem_MMKS = 5,
    TOVRUnitSystem_MMNS = 6,
    TOVRUnitSystem_IPSCreo = 7,
    TOVRUnitSystem_SI = 8,
    TOVRUnitSystem_NOT_APPLICABLE = 9,
    TOVRUnitSystem_CUSTOM = 10,
};

enum TOVRMassUnit : int {
    TOVRMassUnit_Unknown = 0,
    TOVRMassUnit_Model_unit = 1,
    TOVRMassUnit_Milligram = 2,
    TOVRMassUnit_Centigram = 3,
    TOVRMassUnit_Decigram = 4,
    TOVRMassUnit_Gram = 5,
    TOVRMassUnit_Kilogram = 6,
    TOVRMassUnit_PoundMass = 7,
    TOVRMassUnit_Tonne = 8,
    TOVRMassUnit_Slug = 9,
    TOVRMassUnit_lbfsec2_in = 10,
};

enum TOVRTemperatureUnit : int {
    TOVRTemperatureUnit_Unknown = 0,
    TOVRTemperatureUnit_Model_unit = 1,
    TOVRTemperatureUnit_Fahrenheit = 2,
    TOVRTemperatureUnit_Celsius = 3,
    TOVRTemperatureUnit_Kelvin = 4,
};

enum TOVRTimeUnit : int {
    TOVRTimeUnit_Unknown = 0,
    TOVRTimeUnit_Model_unit = 1,
    TOVRTimeUnit_Nanosecond = 2,
    TOVRTimeUnit_Microsecond = 3,
    TOVRTimeUnit_Millisecond = 4,
    TOVRTimeUnit_Second = 5,
    TOVRTimeUnit_Minute = 6,
    TOVRTimeUnit_Hour = 7,
    TOVRTimeUnit_Day = 8,
};

// Each function writes the name that the member of that value points to when it is called (the
// members are writable: a host may give a name of its own), and leaves the text untouched for a
// value outside the enumeration. The "Unknown" and "Model specific unit" members of the four
// unit enumerations point to one text each.
class TOVRBASE_EXPORT TOVRUnitUtils {
public:
    static void TOVRUnitSystem_To_String(TOVRUnitSystem value, TOVRString& text);
    static void TOVRMassUnit_To_String(TOVRMassUnit value, TOVRString& text);
    static void TOVRUnit_To_String(TOVRUnit value, TOVRString& text);
    static void TOVRTemperatureUnit_To_String(TOVRTemperatureUnit value, TOVRString& text);
    static void TOVRTimeUnit_To_String(TOVRTimeUnit value, TOVRString& text);

    static wchar_t const* TOVRUNITSystem_UNINITIALIZED;
    static wchar_t const* TOVRUNITSystem_MKS;
    static wchar_t const* TOVRUNITSystem_CGS;
    static wchar_t const* TOVRUNITSystem_FPS;
    static wchar_t const* TOVRUNITSystem_IPS;
    static wchar_t const* TOVRUNITSystem_MMKS;
    static wchar_t const* TOVRUNITSystem_MMNS;
    static wchar_t const* TOVRUNITSystem_IPSCreo;
    static wchar_t const* TOVRUNITSystem_SI;
    static wchar_t const* TOVRUNITSystem_NOT_APPLICABLE;
    static wchar_t const* TOVRUNITSystem_CUSTOM;

    static wchar_t const* TOVRMASSUnit_Unknown;
    static wchar_t const* TOVRMASSUnit_Model_unit;
    static wchar_t const* TOVRMASSUnit_Milligram;
    static wchar_t const* TOVRMASSUnit_Centigram;
    static wchar_t const* TOVRMASSUnit_Decigram;
    static wchar_t const* TOVRMASSUnit_Gram;
    static wchar_t const* TOVRMASSUnit_Kilogram;
    static wchar_t const* TOVRMASSUnit_PoundMass;
    static wchar_t const* TOVRMASSUnit_Tonne;
    static wchar_t const* TOVRMASSUnit_Slug;
    static wchar_t const* TOVRMASSUnit_lbfsec2_in;

    static wchar_t const* TOVRUNIT_Unknown;
    static wchar_t const* TOVRUNIT_Model_unit;
    static wchar_t const* TOVRUNIT_Nanometer;
    static wchar_t const* TOVRUNIT_Micrometer;
    static wchar_t const* TOVRUNIT_Millimeter;
    static wchar_t const* TOVRUNIT_Centimeter;
    static wchar_t const* TOVRUNIT_Decimeter;
    static wchar_t const* TOVRUNIT_Meter;
    static wchar_t const* TOVRUNIT_Inch;
    static wchar_t const* TOVRUNIT_Foot;
    static wchar_t const* TOVRUNIT_Mile;
    static wchar_t const* TOVRUNIT_Km;
    static wchar_t const* TOVRUNIT_Milliinch;
    static wchar_t const* TOVRUNIT_Microinch;
    static wchar_t const* TOVRUNIT_Hectometer;

    static wchar_t const* TOVRTEMPUnit_Unknown;
    static wchar_t const* TOVRTEMPUnit_Model_unit;
    static wchar_t const* TOVRTEMPUnit_Fahrenheit;
    static wchar_t const* TOVRTEMPUnit_Celsius;
    static wchar_t const* TOVRTEMPUnit_Kelvin;

    static wchar_t const* TOVRTIMEUnit_Unknown;
    static wchar_t const* TOVRTIMEUnit_Model_unit;
    static wchar_t const* TOVRTIMEUnit_Nanosecond;
    static wchar_t const* TOVRTIMEUnit_Microsecond;
    static wchar_t const* TOVRTIMEUnit_Millisecond;
    static wchar_t const* TOVRTIMEUnit_Second;
    static wchar_t const* TOVRTIMEUnit_Minute;
    static wchar_t const* TOVRTIMEUnit_Hour;
    static wchar_t const* TOVRTIMEUnit_Day;
};

#endif
