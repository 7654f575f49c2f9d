// TOVRUnit: the length units in which translators exchange lengths, and the unit functions under
// plain names: the name and size of a unit, the unit of a size, the conversion to and from
// Gk_Unit, and the sending and receiving system units through which a translation pair agrees on
// its units.
#ifndef TOVRUNIT_H
#define TOVRUNIT_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class Gk_Unit;

// 32-bit; values below 0 and from 15 up are no unit.
enum TOVRUnit : int {
    TOVRUnit_Unknown = 0,
    TOVRUnit_ModelUnit = 1, // the model's own unit, whose size is not stated
    TOVRUnit_Nanometer = 2,
    TOVRUnit_Micrometer = 3,
    TOVRUnit_Millimeter = 4,
    TOVRUnit_Centimeter = 5,
    TOVRUnit_Decimeter = 6,
    TOVRUnit_Meter = 7,
    TOVRUnit_Inch = 8,
    TOVRUnit_Foot = 9,
    TOVRUnit_Mile = 10,
    TOVRUnit_Km = 11,
    TOVRUnit_Milliinch = 12,
    TOVRUnit_Microinch = 13,
    TOVRUnit_Hectometer = 14,
};
constexpr int TOVRUnit_Count = 15;

// The failure of every unit function is TOVR_E_ERROR_ENCOUNTERED.
//
// The system units start unset: the sending unit then reads as unknown, the receiving unit as the
// model unit. The value forms of the setters store the unit; the pointer forms store the caller's
// pointer, and every later query reads the caller's variable through it, so the caller keeps that
// variable alive (and at a valid unit) for as long as the setting is in use, that is until the
// next setter call on that side or the end of the process. A unit that is not valid (below 0, or
// 15 and up), and a null pointer, are refused and change nothing. Setting and reading the system
// units is safe from several threads at once; the caller's variable behind a pointer setting is
// the caller's to guard.
TOVRBASE_EXPORT TOVRResult set_sending_system_unit(TOVRUnit unit);
TOVRBASE_EXPORT TOVRResult set_sending_system_unit(TOVRUnit* unit);
TOVRBASE_EXPORT TOVRResult set_receiving_system_unit(TOVRUnit unit);
TOVRBASE_EXPORT TOVRResult set_receiving_system_unit(TOVRUnit* unit);
// Always succeed.
TOVRBASE_EXPORT TOVRResult get_sending_system_unit(TOVRUnit& unit);
TOVRBASE_EXPORT TOVRResult get_receiving_system_unit(TOVRUnit& unit);
// Both setters (value forms) with the given units; success whatever they return.
TOVRBASE_EXPORT TOVRResult set_internal_unit(TOVRUnit sending, TOVRUnit receiving);
// From the unit settings of TOVRUnitValue: writing (true) sends in the application unit and
// receives in the write unit; reading (false) sends in the read unit and receives in the
// application unit. Success whatever the setters return.
TOVRBASE_EXPORT TOVRResult set_internal_unit(bool writing);

// Metres per unit for units 2 to 14; 0.0 and failure otherwise. The foot is 0.0254 * 12 in double
// arithmetic (0.30479999999999996, one unit in the last place below 0.3048), the mile that times
// 5280: translators compare with exactly these values.
TOVRBASE_EXPORT TOVRResult GetUnitToMeterScaleFactor(TOVRUnit unit, double& factor);
// "NANOMETER" ... "HECTOMETER" (the kilometre is "KM") for units 2 to 14. Units 0 and 1 write
// "UNKNOWN" and "MODELUNIT" and still fail; other values fail and leave the name untouched.
TOVRBASE_EXPORT TOVRResult GetUnitName(TOVRUnit unit, TOVRString& name);
// The first unit whose metres-per-unit factor lies strictly within its tolerance of factor (1e-10
// for the metric units below the metre and the inch fractions, 1e-5 for the others). Without a
// match a factor of 0 or below fails with the unit untouched; any other factor, NaN included,
// gives unknown and success.
TOVRBASE_EXPORT TOVRResult GetUnitFromMeterScaleFactor(double factor, TOVRUnit& unit);
// Units 2 to 14: the unit's millimetre factor and its GetUnitName text. Other values fail and
// leave gkUnit untouched.
TOVRBASE_EXPORT TOVRResult GetGkUnitFromTOVRUnit(TOVRUnit const& unit, Gk_Unit& gkUnit);
// unit becomes unknown, then GetUnitFromMeterScaleFactor of the factor in metres.
TOVRBASE_EXPORT TOVRResult GetTOVRUnitFromGkUnit(Gk_Unit const& gkUnit, TOVRUnit& unit);

#endif
