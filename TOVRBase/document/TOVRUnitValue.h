// TOVRUnitValue: the process-wide unit settings of a translation (the units in which files are
// read and written, the application's unit, the unit of a file that states none), unit names,
// and the factors between units.
#ifndef TOVRUNITVALUE_H
#define TOVRUNITVALUE_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRUnit.h"

// The settings start at read unknown, application model unit, write model unit, unspecified
// unknown. The setters store any value without a check (99 is kept as 99); set_internal_unit
// then passes what they hold to the system-unit setters, which refuse what is no unit. The
// settings may be set and read from several threads at once.
class TOVRBASE_EXPORT TOVRUnitValue {
public:
    static TOVRUnit GetReadUnit();
    static TOVRUnit GetApplicationUnit();
    static TOVRUnit GetWriteUnit();
    static TOVRUnit GetUnitWhenUnspecified();
    static void SetReadUnit(TOVRUnit unit);
    static void SetApplicationUnit(TOVRUnit unit);
    static void SetWriteUnit(TOVRUnit unit);
    static void SetUnitWhenUnspecified(TOVRUnit unit);

    // "UNKNOWN", "MODEL UNIT" (with a blank, unlike GetUnitName), "NANOMETER" ... "HECTOMETER",
    // the kilometre "KM"; a value that is no unit leaves the text untouched.
    static void GetUnitAsString(TOVRUnit unit, TOVRString& text);
    // The unit named by text, letter case ignored: the GetUnitAsString names, their
    // abbreviations and plurals ("mm", "MILLIMETERS", "ft", "FEETS", "mil", "MILS", ...).
    // Exactly the listed spellings count: "feet" and "MODELUNIT" name nothing. TOVR_E_FAILURE,
    // unit untouched, when nothing matches.
    static TOVRResult GetUnitFromString(TOVRUnit& unit, TOVRString const& text);
    // What a length in from is multiplied by to express it in to: 1.0 for equal units, when
    // either is unknown, and when either has no size (the model unit, values that are no unit).
    static double GetScalingFactor(TOVRUnit from, TOVRUnit to);
    // The name of the child unit ("micrometers", "millimeters", "centimeters", "decimeters",
    // "meters", "kilometers", "inches", "feet", "yards", "miles", "hectometer") whose size in the
    // parent unit lies within one percent of scale, the first in that order. The text is emptied
    // first; TOVR_E_FAILURE when nothing matches, and for parents without children (unknown,
    // model unit, nanometre, milli-inch, micro-inch, no unit). The sizes are the table's rounded
    // figures, kept as they are: a kilometre holds 2.5e-5 "inches" and a mile 6e-6
    // "centimeters" and 1.6e-5 "inches", so the exact factors of those pairs find no child.
    static TOVRResult GetChildUnitFromParentUnitAndScaleFactor(TOVRUnit const& parent,
                                                               double const& scale,
                                                               TOVRString& child);
};

#endif
