// TOVRNumFormatter: writes integers, doubles and decimal number texts as TOVRString text in the
// conventions of a locale; the library writes every number of its own through the "C" locale.
#ifndef TOVRNUMFORMATTER_H
#define TOVRNUMFORMATTER_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

// All formatters for "C" share one handle of the unicode services, made at load: building one
// around each number costs no service call. The "C" texts use '.' and '-', never group digits,
// and write a double with every digit it needs to read back as the same double ("0.1",
// "0.30000000000000004", "-0", "1e21" as "1000000000000000000000"), NaN as "NaN" and the
// infinities as the infinity sign U+221E, after '-' for the negative one. A setter gives the
// object a private handle first (copy on write), so no other formatter changes. Formatting
// through one object from several threads at once is safe; changing its settings is not.
class TOVRBASE_EXPORT TOVRNumFormatter {
public:
    // The settings; their values pass unchanged to the unicode services, which follow ICU's
    // number formatter. Notation 0 is scientific ("1.5E-7"); the default is simple.
    enum NotationType : int {
        NotationScientific = 0,
        NotationEngineering = 1,
        NotationCompactShort = 2,
        NotationCompactLong = 3,
        NotationSimple = 4,
    };
    // The further arguments of SetPrecision, passed as ints unless marked: FixedFraction,
    // MinFraction, MaxFraction one digit count 0..999; MinMaxFraction min and max; the
    // significant-digit forms 1..999 likewise; Increment one double above 0.
    enum PrecisionType : int {
        PrecisionUnlimited = 0,
        PrecisionInteger = 1,
        PrecisionFixedFraction = 2,
        PrecisionMinFraction = 3,
        PrecisionMaxFraction = 4,
        PrecisionMinMaxFraction = 5,
        PrecisionFixedSignificant = 6,
        PrecisionMinSignificant = 7,
        PrecisionMaxSignificant = 8,
        PrecisionMinMaxSignificant = 9,
        PrecisionIncrement = 10,
    };
    enum UnitType : int {
        UnitNone = 0,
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
    enum GroupingType : int {
        GroupingOff = 0,
        GroupingMin2 = 1,
        GroupingAuto = 2,
        GroupingOnAligned = 3,
        GroupingThousands = 4,
    };
    // The further arguments of SetIntegerWidth: ZeroFillTo the minimum digit count 0..999;
    // ZeroFillToTruncateAt the minimum and the maximum (-1: none), as ints.
    enum IntegerWidthType : int {
        IntegerWidthZeroFillTo = 0,
        IntegerWidthZeroFillToTruncateAt = 1,
    };
    enum UnitWidthType : int {
        UnitWidthNarrow = 0,
        UnitWidthShort = 1,
        UnitWidthFullName = 2,
        UnitWidthIsoCode = 3,
        UnitWidthHidden = 4,
    };
    enum SignDisplayType : int {
        SignAuto = 0,
        SignAlways = 1,
        SignNever = 2,
        SignAccounting = 3,
        SignAccountingAlways = 4,
        SignExceptZero = 5,
        SignAccountingExceptZero = 6,
        SignNegative = 7,
        SignAccountingNegative = 8,
    };

    // A name beginning with 'C' (or a null name) takes the shared handle: only the first letter
    // is looked at, so "Canada" and "C.UTF-8" are the "C" formatter too, as callers expect. Any
    // other name is a locale of the unicode services with a handle of its own. A name the
    // services refuse leaves the formatter without a handle: every operation then throws
    // TOVRException.
    explicit TOVRNumFormatter(char const* locale);
    TOVRNumFormatter(TOVRNumFormatter const& other);
    TOVRNumFormatter& operator=(TOVRNumFormatter const& other);
    ~TOVRNumFormatter();

    // Each changes this formatter and returns a copy of it, so that a chained call
    // (TOVRNumFormatter("C").SetNotation(...).FormatDouble(d)) and repeated setters on one object
    // both work. A value the services refuse leaves the setting as it was.
    TOVRNumFormatter SetNotation(NotationType notation);
    // Pass exactly the further arguments listed at PrecisionType, with those types.
    TOVRNumFormatter SetPrecision(PrecisionType precision, ...);
    TOVRNumFormatter SetUnit(UnitType unit);
    TOVRNumFormatter SetRoundingMode(RoundingModeType roundingMode);
    TOVRNumFormatter SetGrouping(GroupingType grouping);
    // Pass exactly the further arguments listed at IntegerWidthType, as ints.
    TOVRNumFormatter SetIntegerWidth(IntegerWidthType integerWidth, ...);
    TOVRNumFormatter SetUnitWidth(UnitWidthType unitWidth);
    TOVRNumFormatter SetSignDisplay(SignDisplayType signDisplay);

    // The text of the number; the empty text when the services cannot make one.
    TOVRString FormatInt(long long value) const;
    // Without SetPrecision, with every digit the double needs; with it, rounded as set.
    TOVRString FormatDouble(double value) const;
    // A decimal number text ("-12.50", "1e300"; any number of digits) written in the locale's
    // conventions; the empty text for a text that is no such number.
    TOVRString FormatDecimal(TOVRString const& number) const;

private:
    void* Writable(wchar_t const* request);

    void* ICUpImpl;
    bool precisionSet;
    bool roundingSet;
};

#endif
