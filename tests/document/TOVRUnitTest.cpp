/*
 * Checks the length unit code: the process-wide sending and receiving units, the conversions
 * between units, names and scale factors, Gk_Unit, and the settings and display texts. Most
 * conversions return a result code and write through a reference, so the tests preload that
 * variable with a marker to tell a written value from an untouched one. What a failed call leaves
 * behind differs from function to function and is checked for each. Tests that change the shared
 * unit settings use the UnitSettingsTest fixture, while the test of the initial values runs in a
 * child process. Many factors are compared as exact doubles, so a change in the order of the
 * arithmetic can break them.
 */
#include "TOVRUnit.h"

#include "DocumentTestSupport.h"
#include "Gk_Unit.h"
#include "TOVRChildProcess.h"
#include "TOVRParamName.h"
#include "TOVRUnitUtils.h"
#include "TOVRUnitValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

using doctest::Narrow;
using doctest::UnitSettingsTest;

namespace {

// NaN compares false with everything, so it passes through range and tolerance checks differently
// from an ordinary bad number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Lets the tests pass numbers that are not enumerators, such as 15, one past the last unit, or the
// marker -7.
TOVRUnit Unit(int value) {
    return static_cast<TOVRUnit>(value);
}

// Reads the current sending unit. The variable starts at -7, which is no unit, so a getter that
// reports success without writing would be noticed.
TOVRUnit Sending() {
    TOVRUnit unit = Unit(-7);
    EXPECT_EQ(get_sending_system_unit(unit), TOVR_S_SUCCESS);
    return unit;
}

// The counterpart of Sending for the receiving unit, with the same marker.
TOVRUnit Receiving() {
    TOVRUnit unit = Unit(-7);
    EXPECT_EQ(get_receiving_system_unit(unit), TOVR_S_SUCCESS);
    return unit;
}

// --- system units ------------------------------------------------------------------------------

TEST(SystemUnits, StartUnsetWithTheirOwnDefaults) {
    // The settings are shared by the whole process, and other tests change them. Only a process of
    // its own shows the values they start with.
    TOVR_RUN_IN_CHILD({});
    EXPECT_EQ(Sending(), TOVRUnit_Unknown);
    EXPECT_EQ(Receiving(), TOVRUnit_ModelUnit);
    EXPECT_EQ(TOVRUnitValue::GetReadUnit(), TOVRUnit_Unknown);
    EXPECT_EQ(TOVRUnitValue::GetApplicationUnit(), TOVRUnit_ModelUnit);
    EXPECT_EQ(TOVRUnitValue::GetWriteUnit(), TOVRUnit_ModelUnit);
    EXPECT_EQ(TOVRUnitValue::GetUnitWhenUnspecified(), TOVRUnit_Unknown);
}

using SystemUnitsTest = UnitSettingsTest;

TEST_F(SystemUnitsTest, ValuesOutsideTheUnitsAreRefusedAndChangeNothing) {
    // Neither value is a default, so a refused call that fell back to the default would be caught
    // below.
    ASSERT_EQ(set_sending_system_unit(TOVRUnit_Inch), TOVR_S_SUCCESS);
    ASSERT_EQ(set_receiving_system_unit(TOVRUnit_Meter), TOVR_S_SUCCESS);
    for (int bad : {15, 99, -1, -1000}) {
        EXPECT_EQ(set_sending_system_unit(Unit(bad)), TOVR_E_ERROR_ENCOUNTERED) << bad;
        EXPECT_EQ(set_receiving_system_unit(Unit(bad)), TOVR_E_ERROR_ENCOUNTERED) << bad;
        // The pointer overloads check the value pointed to at the time of the call, so a bad
        // variable is refused just like a bad value.
        TOVRUnit variable = Unit(bad);
        EXPECT_EQ(set_sending_system_unit(&variable), TOVR_E_ERROR_ENCOUNTERED) << bad;
        EXPECT_EQ(set_receiving_system_unit(&variable), TOVR_E_ERROR_ENCOUNTERED) << bad;
    }
    EXPECT_EQ(Sending(), TOVRUnit_Inch);
    EXPECT_EQ(Receiving(), TOVRUnit_Meter);
    // Every unit from 0 to 14 is taken.
    for (int unit = 0; unit < TOVRUnit_Count; ++unit) {
        // Units 0 and 1, unknown and model unit, are valid settings here although they have no
        // metre factor.
        EXPECT_EQ(set_sending_system_unit(Unit(unit)), TOVR_S_SUCCESS);
        EXPECT_EQ(Sending(), unit);
    }
}

TEST_F(SystemUnitsTest, NullPointerIsRefusedAndNeverStored) {
    ASSERT_EQ(set_sending_system_unit(TOVRUnit_Foot), TOVR_S_SUCCESS);
    EXPECT_EQ(set_sending_system_unit(static_cast<TOVRUnit*>(nullptr)), TOVR_E_ERROR_ENCOUNTERED);
    EXPECT_EQ(set_receiving_system_unit(static_cast<TOVRUnit*>(nullptr)), TOVR_E_ERROR_ENCOUNTERED);
    EXPECT_EQ(Sending(), TOVRUnit_Foot);
    // The receiving unit was not set in this test, so this relies on the test starting from the
    // default, the model unit.
    EXPECT_EQ(Receiving(), TOVRUnit_ModelUnit);
}

TEST_F(SystemUnitsTest, PointerSettingFollowsTheCallersVariable) {
    // Static because the library keeps the address and reads through it later. The receiving unit
    // still points to its variable when the test body ends, where a local would be gone.
    static TOVRUnit sending = TOVRUnit_Millimeter;
    static TOVRUnit receiving = TOVRUnit_Inch;
    ASSERT_EQ(set_sending_system_unit(&sending), TOVR_S_SUCCESS);
    ASSERT_EQ(set_receiving_system_unit(&receiving), TOVR_S_SUCCESS);
    EXPECT_EQ(Sending(), TOVRUnit_Millimeter);
    // Only the variables change, with no further call of a setter; the getters must read through
    // the stored pointers.
    sending = TOVRUnit_Km;
    receiving = TOVRUnit_Mile;
    EXPECT_EQ(Sending(), TOVRUnit_Km);
    EXPECT_EQ(Receiving(), TOVRUnit_Mile);
    // A value set afterwards is the library's own; the variable is left alone (a heap variable,
    // so that the sanitizer sees any free of it).
    ASSERT_EQ(set_sending_system_unit(TOVRUnit_Meter), TOVR_S_SUCCESS);
    sending = TOVRUnit_Foot;
    EXPECT_EQ(Sending(), TOVRUnit_Meter);
    TOVRUnit* const heap = new TOVRUnit(TOVRUnit_Decimeter);
    ASSERT_EQ(set_sending_system_unit(heap), TOVR_S_SUCCESS);
    EXPECT_EQ(Sending(), TOVRUnit_Decimeter);
    ASSERT_EQ(set_sending_system_unit(TOVRUnit_Centimeter), TOVR_S_SUCCESS);
    EXPECT_EQ(*heap, TOVRUnit_Decimeter);
    // Allowed only now that a value has replaced the pointer: while the pointer is set, Sending
    // reads the variable.
    delete heap;
    EXPECT_EQ(Sending(), TOVRUnit_Centimeter);
}

TEST_F(SystemUnitsTest, InternalUnitsComeFromTheUnitSettings) {
    // The defaults: application 1, write 1, read 0.
    EXPECT_EQ(set_internal_unit(true), TOVR_S_SUCCESS);
    // With true, sending takes the application unit and receiving the write unit. With false,
    // sending takes the read unit and receiving the application unit.
    EXPECT_EQ(Sending(), TOVRUnit_ModelUnit);
    EXPECT_EQ(Receiving(), TOVRUnit_ModelUnit);
    EXPECT_EQ(set_internal_unit(false), TOVR_S_SUCCESS);
    EXPECT_EQ(Sending(), TOVRUnit_Unknown);
    EXPECT_EQ(Receiving(), TOVRUnit_ModelUnit);

    // Three different units, so that each result below shows which setting it came from.
    TOVRUnitValue::SetReadUnit(TOVRUnit_Inch);
    TOVRUnitValue::SetApplicationUnit(TOVRUnit_Millimeter);
    TOVRUnitValue::SetWriteUnit(TOVRUnit_Meter);
    set_internal_unit(true);
    EXPECT_EQ(Sending(), TOVRUnit_Millimeter);
    EXPECT_EQ(Receiving(), TOVRUnit_Meter);
    set_internal_unit(false);
    EXPECT_EQ(Sending(), TOVRUnit_Inch);
    EXPECT_EQ(Receiving(), TOVRUnit_Millimeter);

    // An unchecked write unit of 99 is refused inside, and the call still reports success.
    TOVRUnitValue::SetWriteUnit(Unit(99));
    EXPECT_EQ(TOVRUnitValue::GetWriteUnit(), 99);
    EXPECT_EQ(set_internal_unit(true), TOVR_S_SUCCESS);
    // The refused 99 leaves the receiving unit as the previous call with false set it, at
    // millimeter. It goes back neither to meter nor to the default.
    EXPECT_EQ(Receiving(), TOVRUnit_Millimeter);
    // The overload with two units behaves the same way: both values are refused, success is
    // returned, and the sending unit keeps its value.
    EXPECT_EQ(set_internal_unit(Unit(-3), Unit(15)), TOVR_S_SUCCESS);
    EXPECT_EQ(Sending(), TOVRUnit_Millimeter);
}

// --- unit functions ----------------------------------------------------------------------------

TEST(UnitFunctions, MetreFactorsAreTheTablesDoubles) {
    // Indexed by unit number, in metres per unit. The entries for 0 and 1 only fill their places:
    // those units have no factor, and the loop starts at 2.
    double const expected[TOVRUnit_Count] = {0.0,
                                             0.0,
                                             1e-9,
                                             1e-6,
                                             0.001,
                                             0.01,
                                             0.1,
                                             1.0,
                                             0.0254,
                                             0.30479999999999996,
                                             1609.3439999999998,
                                             1000.0,
                                             2.54e-5,
                                             2.54e-8,
                                             100.0};
    for (int unit = 2; unit < TOVRUnit_Count; ++unit) {
        double factor = -1.0;
        EXPECT_EQ(GetUnitToMeterScaleFactor(Unit(unit), factor), TOVR_S_SUCCESS);
        // Compared bit for bit, so the foot and the mile are written with the digits of the stored
        // doubles and not as 0.3048 and 1609.344.
        EXPECT_EQ(factor, expected[unit]) << unit;
    }
    // The foot lies one unit in the last place below 0.3048.
    double foot = 0.0;
    GetUnitToMeterScaleFactor(TOVRUnit_Foot, foot);
    EXPECT_NE(foot, 0.3048);
    // The next double above the stored foot is exactly 0.3048.
    EXPECT_EQ(std::nextafter(foot, 1.0), 0.3048);
    for (int bad : {0, 1, 15, -1}) {
        double factor = 5.0;
        EXPECT_EQ(GetUnitToMeterScaleFactor(Unit(bad), factor), TOVR_E_ERROR_ENCOUNTERED);
        // A failure overwrites the factor with 0.0. A caller that ignores the result would scale
        // by zero, not by its old value.
        EXPECT_EQ(factor, 0.0) << bad;
    }
}

TEST(UnitFunctions, Names) {
    // Unit 1 is written here without a blank, while GetUnitAsString writes "MODEL UNIT". The two
    // sets of names are not interchangeable.
    char const* const names[TOVRUnit_Count] = {
        "UNKNOWN",    "MODELUNIT", "NANOMETER", "MICROMETER", "MILLIMETER",
        "CENTIMETER", "DECIMETER", "METER",     "INCH",       "FOOT",
        "MILE",       "KM",        "MILLIINCH", "MICROINCH",  "HECTOMETER"};
    for (int unit = 0; unit < TOVRUnit_Count; ++unit) {
        TOVRString name(L"before");
        TOVRResult const result = GetUnitName(Unit(unit), name);
        EXPECT_EQ(Narrow(name), names[unit]);
        // Units 0 and 1 write their name and still fail.
        EXPECT_EQ(result, unit < 2 ? TOVR_E_ERROR_ENCOUNTERED : TOVR_S_SUCCESS) << unit;
    }
    for (int bad : {15, -1, 1 << 30}) {
        TOVRString name(L"before");
        EXPECT_EQ(GetUnitName(Unit(bad), name), TOVR_E_ERROR_ENCOUNTERED);
        // Outside the units nothing is written, unlike units 0 and 1, which fail after writing
        // their name.
        EXPECT_EQ(Narrow(name), "before");
    }
}

// One factor in metres per unit, with the result code and the unit expected for it.
struct FactorCase {
    double factor;
    long result;
    int unit; // -7: untouched
};
// Found by GoogleTest through the argument's type, so a failing case shows its factor instead of
// raw bytes.
void PrintTo(FactorCase const& c, std::ostream* os) {
    *os << c.factor;
}

class UnitFromFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(UnitFromFactor, MatchesWithinEachUnitsTolerance) {
    TOVRUnit unit = Unit(-7);
    // Result and unit are checked apart, because a positive factor that fits no unit is still a
    // success and gives unit 0.
    EXPECT_EQ(GetUnitFromMeterScaleFactor(GetParam().factor, unit), GetParam().result);
    EXPECT_EQ(unit, GetParam().unit);
}

// The tolerance is tied to the unit, not one relative figure. 1.000005 is still a metre and
// 1.00002 is not; 0.00100005, only 5e-8 off, is already no millimetre; 1.05e-9 passes as a
// nanometre, while 1.2e-9 does not. Zero and negative factors fail and leave the unit at -7. NaN,
// infinity and the tiny 1e-11 succeed with unit 0.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitFromFactor,
    ::testing::Values(FactorCase{0.3048, 0, 9}, FactorCase{1.000005, 0, 7},
                      FactorCase{1.00002, 0, 0}, FactorCase{0.00100005, 0, 0},
                      FactorCase{1.05e-9, 0, 2}, FactorCase{0.95e-9, 0, 2},
                      FactorCase{1.2e-9, 0, 0}, FactorCase{0.0254, 0, 8},
                      FactorCase{2.54e-5, 0, 12}, FactorCase{2.54e-8, 0, 13},
                      FactorCase{1609.344, 0, 10}, FactorCase{1000.0, 0, 11},
                      FactorCase{100.0, 0, 14}, FactorCase{0.1, 0, 6}, FactorCase{0.01, 0, 5},
                      FactorCase{1e-6, 0, 3}, FactorCase{kNaN, 0, 0},
                      FactorCase{std::numeric_limits<double>::infinity(), 0, 0},
                      FactorCase{-1.0, TOVR_E_ERROR_ENCOUNTERED, -7},
                      FactorCase{0.0, TOVR_E_ERROR_ENCOUNTERED, -7},
                      FactorCase{-0.0, TOVR_E_ERROR_ENCOUNTERED, -7}, FactorCase{1e-11, 0, 0},
                      FactorCase{-1e-11, TOVR_E_ERROR_ENCOUNTERED, -7}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.factor); }));

TEST(UnitFunctions, GkUnitFromUnit) {
    Gk_Unit unit;
    EXPECT_EQ(GetGkUnitFromTOVRUnit(TOVRUnit_Millimeter, unit), TOVR_S_SUCCESS);
    // Gk_Unit factors count millimetres per unit, where GetUnitToMeterScaleFactor counts metres,
    // so the millimetre is 1.0 here and 0.001 there.
    EXPECT_EQ(unit.getFactor(), 1.0);
    EXPECT_STREQ(unit.getName(), "MILLIMETER");
    EXPECT_EQ(GetGkUnitFromTOVRUnit(TOVRUnit_Nanometer, unit), TOVR_S_SUCCESS);
    // The last digits are rounding from the change between metres and millimetres. The comparison
    // is exact, so they belong to the expected value.
    EXPECT_EQ(unit.getFactor(), 1.0000000000000002e-6);
    EXPECT_STREQ(unit.getName(), "NANOMETER");
    EXPECT_EQ(GetGkUnitFromTOVRUnit(TOVRUnit_Milliinch, unit), TOVR_S_SUCCESS);
    EXPECT_EQ(unit.getFactor(), 0.025400000000000002);
    EXPECT_EQ(GetGkUnitFromTOVRUnit(TOVRUnit_Foot, unit), TOVR_S_SUCCESS);
    EXPECT_EQ(unit.getFactor(), 304.79999999999995);
    for (int bad : {0, 1, 15, -2}) {
        // On failure both name and factor stay as they were, unlike GetUnitToMeterScaleFactor,
        // which clears its output.
        Gk_Unit untouched("kept", 3.0);
        EXPECT_EQ(GetGkUnitFromTOVRUnit(Unit(bad), untouched), TOVR_E_ERROR_ENCOUNTERED);
        EXPECT_STREQ(untouched.getName(), "kept");
        EXPECT_EQ(untouched.getFactor(), 3.0);
    }
}

TEST(UnitFunctions, UnitFromGkUnit) {
    TOVRUnit unit = Unit(-7);
    // Goes by the factor: 25.4 millimetres is 0.0254 metres, which is the inch.
    EXPECT_EQ(GetTOVRUnitFromGkUnit(Gk_Unit::inch, unit), TOVR_S_SUCCESS);
    EXPECT_EQ(unit, TOVRUnit_Inch);
    EXPECT_EQ(GetTOVRUnitFromGkUnit(Gk_Unit::foot, unit), TOVR_S_SUCCESS);
    EXPECT_EQ(unit, TOVRUnit_Foot);
    // An unset unit (factor -1) fails, and the unit has been set to unknown first.
    unit = Unit(-7);
    EXPECT_EQ(GetTOVRUnitFromGkUnit(Gk_Unit(), unit), TOVR_E_ERROR_ENCOUNTERED);
    // GetUnitFromMeterScaleFactor leaves its output alone for a negative factor, so the unknown
    // seen here was set before the factor was judged.
    EXPECT_EQ(unit, TOVRUnit_Unknown);
    // The yard is no TOVRUnit.
    EXPECT_EQ(GetTOVRUnitFromGkUnit(Gk_Unit::yard, unit), TOVR_S_SUCCESS);
    // Success does not mean that a unit was found. Callers must also compare the unit with
    // TOVRUnit_Unknown.
    EXPECT_EQ(unit, TOVRUnit_Unknown);
}

TEST(GkUnit, StaticUnits) {
    // Holds a reference, so the static object itself is examined and not a copy. The factor is in
    // millimetres.
    struct Named {
        Gk_Unit const& unit;
        char const* name;
        double factor;
    };
    // The text is not always the member's name: micr is called "micron", deci "decimeter" and
    // uinch "microinch". Foot, yard and mile carry rounded doubles, compared exactly.
    Named const units[] = {{Gk_Unit::meter, "meter", 1000},
                           {Gk_Unit::hecto, "hecto", 100000},
                           {Gk_Unit::cm, "cm", 10},
                           {Gk_Unit::mm, "mm", 1},
                           {Gk_Unit::inch, "inch", 25.4},
                           {Gk_Unit::foot, "foot", 304.79999999999995},
                           {Gk_Unit::yard, "yard", 914.3999999999999},
                           {Gk_Unit::mile, "mile", 1609343.9999999998},
                           {Gk_Unit::mils, "mils", 0.0254},
                           {Gk_Unit::micr, "micron", 0.001},
                           {Gk_Unit::deci, "decimeter", 100},
                           {Gk_Unit::km, "km", 1000000},
                           {Gk_Unit::uinch, "microinch", 2.5399999999999997e-5}};
    for (Named const& named : units) {
        EXPECT_STREQ(named.unit.getName(), named.name);
        EXPECT_EQ(named.unit.getFactor(), named.factor) << named.name;
        EXPECT_TRUE(named.unit.IsSet());
    }
}

TEST(GkUnit, MapToEqualityAndIsSet) {
    // The unit's own factor is divided by the target's: 25.4 / 1 for inch to mm, and 1 / 25.4 for
    // the way back.
    EXPECT_EQ(Gk_Unit::inch.mapTo(Gk_Unit::mm), 25.4);
    EXPECT_EQ(Gk_Unit::mm.mapTo(Gk_Unit::inch), 1 / 25.4);
    // The absolute value of the quotient.
    EXPECT_EQ(Gk_Unit("neg", -2.0).mapTo(Gk_Unit::mm), 2.0);
    // A zero target factor is not caught: 1 / 0.0 gives infinity, which a caller would carry on
    // into its lengths.
    EXPECT_TRUE(std::isinf(Gk_Unit::mm.mapTo(Gk_Unit("zero", 0.0))));
    // Factors within FuzzReal, names not compared.
    EXPECT_TRUE(Gk_Unit("a", 25.4) == Gk_Unit::inch);
    // A difference of 5e-11 still counts as equal and one of 1e-9 does not. Since equality has a
    // tolerance, it should not be taken for identity of the factors.
    EXPECT_TRUE(Gk_Unit("a", 25.4 + 5e-11) == Gk_Unit::inch);
    EXPECT_FALSE(Gk_Unit("a", 25.4 + 1e-9) == Gk_Unit::inch);
    EXPECT_FALSE(Gk_Unit().IsSet());
    EXPECT_STREQ(Gk_Unit().getName(), "unset");
    EXPECT_EQ(Gk_Unit().getFactor(), -1.0);
    // Name and factor both count: the name "unset" makes a unit unset even with a good factor, and
    // so does a factor of zero or NaN under any other name.
    EXPECT_FALSE(Gk_Unit("unset", 5.0).IsSet());
    EXPECT_FALSE(Gk_Unit("x", 0.0).IsSet());
    EXPECT_FALSE(Gk_Unit("x", kNaN).IsSet());
    // Any factor above zero will do, however small; no tolerance is applied here as it is in the
    // comparison.
    EXPECT_TRUE(Gk_Unit("x", 1e-300).IsSet());
    // A null name is the empty name.
    EXPECT_STREQ(Gk_Unit(nullptr, 2.0).getName(), "");
    EXPECT_TRUE(Gk_Unit(nullptr, 2.0).IsSet());
}

// --- unit values -------------------------------------------------------------------------------

using UnitValueTest = UnitSettingsTest;

TEST_F(UnitValueTest, SettersStoreAnyValue) {
    // These setters check nothing, in contrast to set_sending_system_unit, which refuses 99. A bad
    // value is stored and handed back as it is.
    TOVRUnitValue::SetWriteUnit(Unit(99));
    EXPECT_EQ(TOVRUnitValue::GetWriteUnit(), 99);
    TOVRUnitValue::SetReadUnit(Unit(-5));
    EXPECT_EQ(TOVRUnitValue::GetReadUnit(), -5);
    TOVRUnitValue::SetApplicationUnit(TOVRUnit_Inch);
    EXPECT_EQ(TOVRUnitValue::GetApplicationUnit(), TOVRUnit_Inch);
    TOVRUnitValue::SetUnitWhenUnspecified(TOVRUnit_Meter);
    EXPECT_EQ(TOVRUnitValue::GetUnitWhenUnspecified(), TOVRUnit_Meter);
}

TEST(UnitValue, UnitAsStringRoundTrips) {
    // These are the names that GetUnitFromString reads back, so a change to one has to be matched
    // in the other.
    char const* const names[TOVRUnit_Count] = {
        "UNKNOWN",    "MODEL UNIT", "NANOMETER", "MICROMETER", "MILLIMETER",
        "CENTIMETER", "DECIMETER",  "METER",     "INCH",       "FOOT",
        "MILE",       "KM",         "MILLIINCH", "MICROINCH",  "HECTOMETER"};
    for (int unit = 0; unit < TOVRUnit_Count; ++unit) {
        TOVRString text;
        TOVRUnitValue::GetUnitAsString(Unit(unit), text);
        EXPECT_EQ(Narrow(text), names[unit]);
        // Reset in each round, so a unit left over from the round before cannot pass as a match.
        TOVRUnit back = Unit(-7);
        EXPECT_EQ(TOVRUnitValue::GetUnitFromString(back, text), TOVR_S_SUCCESS);
        EXPECT_EQ(back, unit);
    }
    for (int bad : {15, -1}) {
        TOVRString text(L"before");
        TOVRUnitValue::GetUnitAsString(Unit(bad), text);
        // An unknown number leaves the caller's text alone, and the function returns no result to
        // tell so.
        EXPECT_EQ(Narrow(text), "before");
    }
}

// One text and the unit it should be read as. The marker -7 stands for both a failure and an
// untouched variable.
struct SpellingCase {
    wchar_t const* text;
    int unit; // -7: no match
};
// Narrowed because the message stream takes char, and a wide pointer would print as an address.
void PrintTo(SpellingCase const& c, std::ostream* os) {
    *os << '"' << Narrow(TOVRString(c.text)) << '"';
}

class UnitFromString : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(UnitFromString, ReadsTheListedSpellingsInAnyCase) {
    TOVRUnit unit = Unit(-7);
    TOVRResult const result = TOVRUnitValue::GetUnitFromString(unit, TOVRString(GetParam().text));
    // No match is TOVR_E_FAILURE here, while reading the word "unknown" is a success that gives
    // unit 0.
    EXPECT_EQ(result, GetParam().unit == -7 ? TOVR_E_FAILURE : TOVR_S_SUCCESS);
    // After a failure the variable still holds -7, so callers keep their previous unit.
    EXPECT_EQ(unit, GetParam().unit);
}

// The whole text has to match, so a blank before or after "mm" is enough to fail. Short forms lie
// close together: "mi" is the mile (10), but "mil" and "mils" are the milliinch (12), and "m" is
// the metre (7) in either case. "MODELUNIT", the name that GetUnitName writes for unit 1, is not
// read back.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitFromString,
    ::testing::Values(
        SpellingCase{L"Millimeters", 4}, SpellingCase{L"MM", 4}, SpellingCase{L"mm", 4},
        SpellingCase{L"feet", -7}, SpellingCase{L"FEET", -7}, SpellingCase{L"feets", 9},
        SpellingCase{L"Foot", 9}, SpellingCase{L"FT", 9}, SpellingCase{L"mils", 12},
        SpellingCase{L"MIL", 12}, SpellingCase{L"milliinches", 12}, SpellingCase{L"KM", 11},
        SpellingCase{L"Km", 11}, SpellingCase{L"kilometers", 11}, SpellingCase{L"", -7},
        SpellingCase{L"MODELUNIT", -7}, SpellingCase{L"model", 1}, SpellingCase{L"Model Unit", 1},
        SpellingCase{L"unknown", 0}, SpellingCase{L"nm", 2}, SpellingCase{L"micr", 3},
        SpellingCase{L"MICRON", 3}, SpellingCase{L"um", 3}, SpellingCase{L"micrometers", 3},
        SpellingCase{L"cm", 5}, SpellingCase{L"deci", 6}, SpellingCase{L"DM", 6},
        SpellingCase{L"m", 7}, SpellingCase{L"M", 7}, SpellingCase{L"meters", 7},
        SpellingCase{L"in", 8}, SpellingCase{L"Inches", 8}, SpellingCase{L"mi", 10},
        SpellingCase{L"miles", 10}, SpellingCase{L"uin", 13}, SpellingCase{L"microinches", 13},
        SpellingCase{L"hecto", 14}, SpellingCase{L"HM", 14},
        // Blanks and other texts name nothing.
        SpellingCase{L" mm", -7}, SpellingCase{L"mm ", -7}, SpellingCase{L"millimetre", -7},
        SpellingCase{L"m\u00e8ter", -7}, SpellingCase{L"MILLIMETERSMILLIMETERSMILLIMETERS", -7},
        // The unicode services' case folding maps the Kelvin sign onto k and the long s onto s,
        // so these still read as the names they fold to.
        SpellingCase{L"\u212Am", 11}, SpellingCase{L"mil\u017F", 12}, SpellingCase{L"\u00b5m", -7}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

TEST(UnitValue, ScalingFactors) {
    // The factor turns a length in from into one in to: 7 to 4, metre to millimetre, gives 1000.
    struct Case {
        int from;
        int to;
        double factor;
    };
    // Units 0 and 1 and numbers outside the enumeration give 1.0 on either side. The result 1.0
    // therefore does not prove that the two units are the same.
    Case const cases[] = {{7, 4, 1000.0},
                          {4, 7, 0.001},
                          {4, 8, 1 / 25.4},
                          {1, 4, 1.0},
                          {4, 4, 1.0},
                          {0, 7, 1.0},
                          {7, 0, 1.0},
                          {4, 1, 1.0},
                          {15, 4, 1.0},
                          {4, -1, 1.0},
                          {8, 9, 1 / 12.0},
                          {11, 7, 1000.0},
                          {9, 8, 304.79999999999995 / 25.4}};
    for (Case const& c : cases) {
        // Allows a few units in the last place, because the factors are quotients of rounded
        // numbers. The millimetre to inch case is checked exactly after the loop.
        EXPECT_DOUBLE_EQ(TOVRUnitValue::GetScalingFactor(Unit(c.from), Unit(c.to)), c.factor)
            << c.from << " -> " << c.to;
    }
    EXPECT_EQ(TOVRUnitValue::GetScalingFactor(TOVRUnit_Millimeter, TOVRUnit_Inch), 1 / 25.4);
}

struct ChildCase {
    int parent;
    double scale;
    char const* child; // null: no child
};
void PrintTo(ChildCase const& c, std::ostream* os) {
    *os << c.parent << ':' << c.scale;
}

class ChildUnit : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildUnit, FindsTheFirstChildWithinOnePercent) {
    // Filled beforehand so that the clearing of the text on failure can be seen.
    TOVRString child(L"before");
    TOVRUnit const parent = Unit(GetParam().parent);
    TOVRResult const result =
        TOVRUnitValue::GetChildUnitFromParentUnitAndScaleFactor(parent, GetParam().scale, child);
    if (GetParam().child == nullptr) {
        EXPECT_EQ(result, TOVR_E_FAILURE);
        // A failure empties the text, unlike GetUnitAsString, which leaves it alone.
        EXPECT_EQ(Narrow(child), "");
    } else {
        EXPECT_EQ(result, TOVR_S_SUCCESS);
        EXPECT_EQ(Narrow(child), GetParam().child);
    }
}

// One percent is measured against the table's figure. For feet in inches 12.1 is 0.8 percent off
// and passes, while 12.2 is 1.7 percent off and fails. Where that figure is rounded, the exact
// factor may miss: 2.54e-5 is 1.6 percent away from the 2.5e-5 kept for inches in a kilometre, so
// only the rounded value finds them. Zero, negative and NaN scales find no child.
INSTANTIATE_TEST_SUITE_P(
    Table, ChildUnit,
    ::testing::Values(
        ChildCase{8, 12.0, "feet"}, ChildCase{8, 12.1, "feet"}, ChildCase{8, 12.2, nullptr},
        ChildCase{7, 0.3048, "feet"}, ChildCase{4, 1.0, "millimeters"}, ChildCase{2, 1.0, nullptr},
        ChildCase{7, -1.0, nullptr}, ChildCase{7, 0.0, nullptr}, ChildCase{7, kNaN, nullptr},
        ChildCase{1, 1.0, nullptr}, ChildCase{0, 1.0, nullptr}, ChildCase{12, 1.0, nullptr},
        ChildCase{13, 1.0, nullptr}, ChildCase{15, 1.0, nullptr}, ChildCase{-1, 1.0, nullptr},
        ChildCase{14, 1.0, "hectometer"}, ChildCase{9, 5280.0, "miles"},
        ChildCase{10, 1.0, "miles"}, ChildCase{3, 1000.0, "millimeters"},
        ChildCase{5, 2.54, "inches"}, ChildCase{6, 0.254, "inches"}, ChildCase{11, 0.001, "meters"},
        // The table's rounded figures, kept: the exact factors find no child.
        ChildCase{11, 2.54e-5, nullptr}, ChildCase{11, 2.5e-5, "inches"},
        ChildCase{10, 6.2137e-6, nullptr}, ChildCase{10, 6e-6, "centimeters"},
        ChildCase{10, 1.5783e-5, nullptr}, ChildCase{10, 1.6e-5, "inches"}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamNames(c.parent, c.scale); }));

TEST(UnitUtils, DisplayNames) {
    TOVRString text;
    // These texts are meant for display and differ from the names above: unit 11 is "Kilometer"
    // here and "KM" in GetUnitName.
    TOVRUnitUtils::TOVRUnit_To_String(TOVRUnit_Km, text);
    EXPECT_EQ(Narrow(text), "Kilometer");
    TOVRUnitUtils::TOVRMassUnit_To_String(TOVRMassUnit_lbfsec2_in, text);
    EXPECT_EQ(Narrow(text), "lbf*sec2/in");
    TOVRUnitUtils::TOVRUnitSystem_To_String(TOVRUnitSystem_NOT_APPLICABLE, text);
    EXPECT_EQ(Narrow(text), "Not Applicable");
    TOVRUnitUtils::TOVRTemperatureUnit_To_String(TOVRTemperatureUnit_Kelvin, text);
    EXPECT_EQ(Narrow(text), "Kelvin");
    TOVRUnitUtils::TOVRTimeUnit_To_String(TOVRTimeUnit_Day, text);
    EXPECT_EQ(Narrow(text), "Day");
    TOVRUnitUtils::TOVRUnit_To_String(TOVRUnit_ModelUnit, text);
    EXPECT_EQ(Narrow(text), "Model specific unit");

    // Values outside each enumeration leave the text.
    text = TOVRString(L"before");
    // One variable goes through all the calls, so a write by any of them would show in the single
    // check at the end.
    TOVRUnitUtils::TOVRTimeUnit_To_String(static_cast<TOVRTimeUnit>(9), text);
    TOVRUnitUtils::TOVRTemperatureUnit_To_String(static_cast<TOVRTemperatureUnit>(5), text);
    TOVRUnitUtils::TOVRMassUnit_To_String(static_cast<TOVRMassUnit>(11), text);
    TOVRUnitUtils::TOVRUnitSystem_To_String(static_cast<TOVRUnitSystem>(11), text);
    TOVRUnitUtils::TOVRUnit_To_String(Unit(15), text);
    TOVRUnitUtils::TOVRUnit_To_String(Unit(-1), text);
    EXPECT_EQ(Narrow(text), "before");
}

TEST(UnitUtils, UnknownAndModelUnitAreSharedTextsAndMembersAreRead) {
    // Compares addresses, not characters: these members must point to the same string, and equal
    // text in separate arrays would not do.
    EXPECT_EQ(TOVRUnitUtils::TOVRUNIT_Unknown, TOVRUnitUtils::TOVRMASSUnit_Unknown);
    EXPECT_EQ(TOVRUnitUtils::TOVRUNIT_Unknown, TOVRUnitUtils::TOVRTEMPUnit_Unknown);
    EXPECT_EQ(TOVRUnitUtils::TOVRUNIT_Unknown, TOVRUnitUtils::TOVRTIMEUnit_Unknown);
    EXPECT_EQ(TOVRUnitUtils::TOVRUNIT_Model_unit, TOVRUnitUtils::TOVRTIMEUnit_Model_unit);
    EXPECT_EQ(TOVRUnitUtils::TOVRMASSUnit_Model_unit, TOVRUnitUtils::TOVRTEMPUnit_Model_unit);
    // A host's own name for a value is what the function then writes.
    wchar_t const* const saved = TOVRUnitUtils::TOVRUNIT_Inch;
    // The members are plain pointers that can be changed, read at each call, so the new name takes
    // effect at once for the whole process.
    TOVRUnitUtils::TOVRUNIT_Inch = L"Zoll";
    TOVRString text;
    TOVRUnitUtils::TOVRUnit_To_String(TOVRUnit_Inch, text);
    // Put back right after the call, so that later tests in this process get the usual name.
    TOVRUnitUtils::TOVRUNIT_Inch = saved;
    EXPECT_EQ(Narrow(text), "Zoll");
}

} // namespace
