// TOVRUnicodeNumFormatterServices: the operations on the number-formatter handles: eight setters
// that change a handle in place, and FormatInt, FormatDouble, FormatDecimal, which replace the
// content of a text handle of TOVRUnicodeStringFactory with the formatted number.
#ifndef TOVRUNICODENUMFORMATTERSERVICES_H
#define TOVRUNICODENUMFORMATTERSERVICES_H

#include "TOVRicuCExport.h"
#include <cstdarg>

// The setting values follow ICU's number formatter (icu::number::NumberFormatter); their order is
// that of ICU's own declarations, so notation 0 is scientific. A setter returns false, and leaves
// the handle as it was, for a null handle, a value outside its enumeration or further arguments
// that ICU refuses. Settings are not to be changed while another thread formats with the handle.
class TOVRICUC_EXPORT TOVRUnicodeNumFormatterServices {
public:
    enum NotationType : int {
        NotationScientific = 0,
        NotationEngineering = 1,
        NotationCompactShort = 2,
        NotationCompactLong = 3,
        NotationSimple = 4, // ICU's default
    };
    // The further arguments, read from the va_list in this order, are ints unless marked.
    enum PrecisionType : int {
        PrecisionUnlimited = 0,
        PrecisionInteger = 1,
        PrecisionFixedFraction = 2,     // digits 0..999
        PrecisionMinFraction = 3,       // digits 0..999
        PrecisionMaxFraction = 4,       // digits 0..999
        PrecisionMinMaxFraction = 5,    // min, max digits, 0 <= min <= max <= 999
        PrecisionFixedSignificant = 6,  // digits 1..999
        PrecisionMinSignificant = 7,    // digits 1..999
        PrecisionMaxSignificant = 8,    // digits 1..999
        PrecisionMinMaxSignificant = 9, // min, max digits, 1 <= min <= max <= 999
        PrecisionIncrement = 10,        // the increment, a double above 0
    };
    enum UnitType : int {
        UnitNone = 0, // ICU's default: a plain number
        UnitPercent = 1,
        UnitPermille = 2,
        UnitMillimeter = 3,
        UnitCentimeter = 4,
        UnitMeter = 5,
        UnitKilometer = 6,
        UnitMicrometer = 7,
        UnitNanometer = 8,
        UnitInch = 9,
        UnitFoot = 10,
        UnitYard = 11,
        UnitMile = 12,
        UnitDegree = 13,
        UnitRadian = 14,
        UnitGram = 15,
        UnitKilogram = 16,
        UnitPound = 17,
        UnitSquareMeter = 18,
        UnitCubicMeter = 19,
        UnitLiter = 20,
        UnitSecond = 21,
    };
    // ICU's UNumberFormatRoundingMode, value for value; half-even is ICU's default.
    enum RoundingModeType : int {
        RoundingCeiling = 0,
        RoundingFloor = 1,
        RoundingDown = 2,
        RoundingUp = 3,
        RoundingHalfEven = 4,
        RoundingHalfDown = 5,
        RoundingHalfUp = 6,
        RoundingUnnecessary = 7,
        RoundingHalfOdd = 8,
        RoundingHalfCeiling = 9,
        RoundingHalfFloor = 10,
    };
    // ICU's UNumberGroupingStrategy, value for value; the "C" formatter starts with GroupingOff,
    // the others with the locale's own (GroupingAuto).
    enum GroupingType : int {
        GroupingOff = 0,
        GroupingMin2 = 1,
        GroupingAuto = 2,
        GroupingOnAligned = 3,
        GroupingThousands = 4,
    };
    enum IntegerWidthType : int {
        IntegerWidthZeroFillTo = 0,           // min digits 0..999 (ICU's default is 1)
        IntegerWidthZeroFillToTruncateAt = 1, // min 0..999, max min..999 or -1 for none
    };
    enum UnitWidthType : int {
        UnitWidthNarrow = 0,
        UnitWidthShort = 1, // ICU's default
        UnitWidthFullName = 2,
        UnitWidthIsoCode = 3,
        UnitWidthHidden = 4,
    };
    // ICU's UNumberSignDisplay, value for value.
    enum SignDisplayType : int {
        SignAuto = 0, // ICU's default
        SignAlways = 1,
        SignNever = 2,
        SignAccounting = 3,
        SignAccountingAlways = 4,
        SignExceptZero = 5,
        SignAccountingExceptZero = 6,
        SignNegative = 7,
        SignAccountingNegative = 8,
    };

    static bool SetNotationType(void* h, int notation);
    // The further arguments of the type, as listed above; the caller passes exactly those.
    static bool SetPrecisionType(void* h, int precision, va_list args);
    static bool SetUnitType(void* h, int unit);
    static bool SetRoundingModeType(void* h, int roundingMode);
    static bool SetGroupingType(void* h, int grouping);
    static bool SetIntegerWidthType(void* h, int integerWidth, va_list args);
    static bool SetUnitWidthType(void* h, int unitWidth);
    static bool SetSignDisplayType(void* h, int signDisplay);

    // Each writes the number into the text handle and returns true; false, the text unchanged,
    // for a null handle or text, or when ICU cannot format (memory, ROUNDING_UNNECESSARY on an
    // inexact value).
    // Integers and decimal texts use the handle's precision; without one they keep every digit.
    static bool FormatInt(void const* h, void* text, long long value);
    // precisionSet false formats with full precision (the shortest text that reads back as the
    // same double), whatever precision the handle holds: ICU would otherwise round to 6 fraction
    // digits. precisionSet true uses the handle's precision (ICU's 6 digits when it has none);
    // roundingSet false then rounds half-even, the handle's rounding mode set aside.
    static bool FormatDouble(void const* h, void* text, double value, bool precisionSet,
                             bool roundingSet);
    // A zero-terminated decimal number in ASCII ("-12.5", "1e300", "NaN", "Infinity"); false for
    // anything else, leading or trailing blanks included, and for a number longer than 100000
    // characters or with an exponent beyond +-100000, whose text would be out of all measure.
    static bool FormatDecimal(void const* h, void* text, char const* utf8);

    // The same numbers as FormatInt and FormatDouble, in a new text handle of just the number's
    // size for the caller to own; null where those give false.
    static void* FormatIntAsNewText(void const* h, long long value);
    static void* FormatDoubleAsNewText(void const* h, double value, bool precisionSet,
                                       bool roundingSet);
};

#endif
