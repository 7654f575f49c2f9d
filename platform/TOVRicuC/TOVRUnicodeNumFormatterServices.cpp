/*
 * Changes the settings of a number-formatter handle and formats integers, doubles and decimal
 * texts through it. Every setter goes through Change, which builds new settings beside the old
 * ones and has Rebuild accept them, so a refused value leaves the handle as it was. The format
 * methods choose between writing digits directly and one of the handle's ICU formatters, depending
 * on flags that Change updates. FormatInt and FormatDouble make a new text first and then copy its
 * content into the caller's.
 */
#include "TOVRUnicodeNumFormatterServices.h"

#include "TOVRicuCNumber.h"
#include "TOVRicuCString.h"

#include <unicode/fmtable.h>
#include <unicode/measunit.h>

#include <cmath>
#include <cstring>

using namespace tovricuc;
using icu::number::IntegerWidth;
using icu::number::LocalizedNumberFormatter;
using icu::number::Notation;
using icu::number::Precision;
using icu::number::UnlocalizedNumberFormatter;
using Services = TOVRUnicodeNumFormatterServices;

namespace {

// Applies one setting to the handle's settings, or leaves the handle as it was when the value is
// outside its enumeration (make gives false) or ICU refuses it.
template <class Make>
bool Change(void* h, Make make, bool precision = false, bool rounding = false) {
    NumFormat* format = AsNumFormat(h);
    if (format == nullptr) return false;
    try {
        // make derives the candidate from the present settings, so settings add up: a unit set
        // earlier survives a later change of sign display. The flags below change only once
        // Rebuild has accepted it.
        UnlocalizedNumberFormatter candidate;
        if (!make(format->settings, candidate) || !format->Rebuild(candidate)) return false;
        // Any accepted setting ends the direct digit path, even one that changes nothing visible,
        // because that path takes no settings into account.
        format->plain = false;
        // These flags only ever turn on here: a later unit change passes false for both and must
        // not undo an earlier precision or rounding mode.
        format->hasPrecision = format->hasPrecision || precision;
        format->hasRounding = format->hasRounding || rounding;
        return true;
    } catch (...) {
        return false;
    }
}

bool IsDigitCount(int n, int min) {
    // 999 is the largest digit count that ICU's precision and integer-width settings take.
    return n >= min && n <= 999;
}

bool ReadPrecision(int type, va_list args, Precision& out) {
    // The type alone decides how many arguments are taken and of which C type, so a caller that
    // passes an int for PrecisionIncrement, which reads a double, has undefined behaviour. On
    // false, out keeps its old value.
    switch (type) {
    case Services::PrecisionUnlimited:
        out = Precision::unlimited();
        return true;
    case Services::PrecisionInteger:
        out = Precision::integer();
        return true;
    case Services::PrecisionFixedFraction:
    case Services::PrecisionMinFraction:
    case Services::PrecisionMaxFraction: {
        int const digits = va_arg(args, int);
        if (!IsDigitCount(digits, 0)) return false;
        out = type == Services::PrecisionFixedFraction ? Precision::fixedFraction(digits)
              : type == Services::PrecisionMinFraction ? Precision::minFraction(digits)
                                                       : Precision::maxFraction(digits);
        return true;
    }
    case Services::PrecisionMinMaxFraction: {
        int const min = va_arg(args, int);
        int const max = va_arg(args, int);
        // min is the lower bound for max: 2 and 5 pass, 5 and 2 are refused, and equal values are
        // allowed.
        if (!IsDigitCount(min, 0) || !IsDigitCount(max, min)) return false;
        out = Precision::minMaxFraction(min, max);
        return true;
    }
    case Services::PrecisionFixedSignificant:
    case Services::PrecisionMinSignificant:
    case Services::PrecisionMaxSignificant: {
        int const digits = va_arg(args, int);
        // Significant digits start at 1, unlike fraction digits, where 0 is a valid count.
        if (!IsDigitCount(digits, 1)) return false;
        out = type == Services::PrecisionFixedSignificant
                  ? Precision::fixedSignificantDigits(digits)
              : type == Services::PrecisionMinSignificant ? Precision::minSignificantDigits(digits)
                                                          : Precision::maxSignificantDigits(digits);
        return true;
    }
    case Services::PrecisionMinMaxSignificant: {
        int const min = va_arg(args, int);
        int const max = va_arg(args, int);
        if (!IsDigitCount(min, 1) || !IsDigitCount(max, min)) return false;
        out = Precision::minMaxSignificantDigits(min, max);
        return true;
    }
    case Services::PrecisionIncrement: {
        double const increment = va_arg(args, double);
        // Written as a negated comparison so that NaN, for which every ordering test is false, is
        // refused together with zero and negative steps.
        if (!(increment > 0.0) || !std::isfinite(increment)) return false;
        out = Precision::increment(increment);
        return true;
    }
    default:
        return false;
    }
}

bool UnitOf(int unit, icu::MeasureUnit& out) {
    switch (unit) {
    case Services::UnitNone:
        // The default MeasureUnit has no dimension, so setting it takes an earlier unit off again.
        out = icu::MeasureUnit();
        return true;
    case Services::UnitPercent:
        out = icu::MeasureUnit::getPercent();
        return true;
    case Services::UnitPermille:
        out = icu::MeasureUnit::getPermille();
        return true;
    case Services::UnitMillimeter:
        out = icu::MeasureUnit::getMillimeter();
        return true;
    case Services::UnitCentimeter:
        out = icu::MeasureUnit::getCentimeter();
        return true;
    case Services::UnitMeter:
        out = icu::MeasureUnit::getMeter();
        return true;
    case Services::UnitKilometer:
        out = icu::MeasureUnit::getKilometer();
        return true;
    case Services::UnitMicrometer:
        out = icu::MeasureUnit::getMicrometer();
        return true;
    case Services::UnitNanometer:
        out = icu::MeasureUnit::getNanometer();
        return true;
    case Services::UnitInch:
        out = icu::MeasureUnit::getInch();
        return true;
    case Services::UnitFoot:
        out = icu::MeasureUnit::getFoot();
        return true;
    case Services::UnitYard:
        out = icu::MeasureUnit::getYard();
        return true;
    case Services::UnitMile:
        out = icu::MeasureUnit::getMile();
        return true;
    case Services::UnitDegree:
        out = icu::MeasureUnit::getDegree();
        return true;
    case Services::UnitRadian:
        out = icu::MeasureUnit::getRadian();
        return true;
    case Services::UnitGram:
        out = icu::MeasureUnit::getGram();
        return true;
    case Services::UnitKilogram:
        out = icu::MeasureUnit::getKilogram();
        return true;
    case Services::UnitPound:
        out = icu::MeasureUnit::getPound();
        return true;
    case Services::UnitSquareMeter:
        out = icu::MeasureUnit::getSquareMeter();
        return true;
    case Services::UnitCubicMeter:
        out = icu::MeasureUnit::getCubicMeter();
        return true;
    case Services::UnitLiter:
        out = icu::MeasureUnit::getLiter();
        return true;
    case Services::UnitSecond:
        out = icu::MeasureUnit::getSecond();
        return true;
    default:
        return false;
    }
}

bool InRange(int value, int last) {
    // Serves enumerations that start at 0 and have no gaps; the setters cast the value, or index a
    // table with it, only after this check.
    return value >= 0 && value <= last;
}

// A new text of ICU's result; null when ICU failed.
Text* NewText(icu::number::FormattedNumber const& formatted, UErrorCode& status) {
    if (U_FAILURE(status)) return nullptr;
    // The temporary string may point into formatted, so its characters are copied into a Text
    // before either goes away.
    icu::UnicodeString const s = formatted.toTempString(status);
    return U_SUCCESS(status) && !s.isBogus() ? Text::Copy(s.getBuffer(), s.length()) : nullptr;
}

// A new text of length units, written by write.
template <class Write>
Text* NewTextOf(int length, Write write) {
    Text* t = Text::New(length);
    if (t == nullptr) return nullptr;
    // write has to fill exactly length units, since the length is set afterwards whatever it
    // wrote.
    write(t->Reserve(length));
    t->SetLength(length);
    return t;
}

// Replaces the text's content with a new text's, which it gives back; false, the text unchanged,
// when there is none.
bool Replace(void* text, Text* made) {
    if (made == nullptr) return false;
    // made belongs to this function from here and is deleted whether or not the assignment
    // succeeds.
    bool const done = AsText(text)->Assign(made->units(), made->length());
    Text::Delete(made);
    return done;
}

// A decimal number text that ICU may take: at most 100000 characters and an exponent within
// +-100000, so that the text it makes stays within measure. ICU judges the syntax.
bool IsMeasuredDecimal(char const* s) {
    // strnlen stops one character past the limit, so an overlong text is recognised without
    // reading it to the end: 100000 characters pass, 100001 do not.
    std::size_t const n = strnlen(s, 100001);
    if (n > 100000) return false;
    char const* e = static_cast<char const*>(std::memchr(s, 'e', n));
    if (e == nullptr) e = static_cast<char const*>(std::memchr(s, 'E', n));
    // The exponent needs its own limit because a short text can ask for a huge number: "1e200000"
    // has 8 characters but would write out 200001 digits. A text without e or E passes here.
    return e == nullptr || ScanExponent(s, static_cast<std::size_t>(e - s), n).magnitude <= 100000;
}

// Integers and decimal texts have no double to round: without a precision of the handle, all
// digits.
LocalizedNumberFormatter const& WithOwnPrecision(NumFormat const& f) {
    return f.hasPrecision ? f.asSet : f.full;
}

} // namespace

bool Services::SetNotationType(void* h, int notation) {
    return Change(h,
                  [notation](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
                      switch (notation) {
                      case NotationScientific:
                          out = s.notation(Notation::scientific());
                          return true;
                      case NotationEngineering:
                          out = s.notation(Notation::engineering());
                          return true;
                      case NotationCompactShort:
                          out = s.notation(Notation::compactShort());
                          return true;
                      case NotationCompactLong:
                          out = s.notation(Notation::compactLong());
                          return true;
                      // Simple is ICU's ordinary notation, so choosing it undoes an earlier
                      // scientific or compact one.
                      case NotationSimple:
                          out = s.notation(Notation::simple());
                          return true;
                      default:
                          return false;
                      }
                  });
}

bool Services::SetPrecisionType(void* h, int precision, va_list args) {
    // The arguments are read once, before anything can fail.
    Precision chosen = Precision::unlimited();
    bool const valid = ReadPrecision(precision, args, chosen);
    return Change(
        h,
        [&](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
            // An invalid choice is refused here, so Change returns false before the handle is
            // touched or hasPrecision is set. Capturing by reference works because Change runs the
            // lambda before it returns.
            if (!valid) return false;
            out = s.precision(chosen);
            return true;
        },
        true);
}

bool Services::SetUnitType(void* h, int unit) {
    return Change(h, [unit](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
        icu::MeasureUnit chosen;
        if (!UnitOf(unit, chosen)) return false;
        out = s.unit(chosen);
        return true;
    });
}

bool Services::SetRoundingModeType(void* h, int roundingMode) {
    return Change(
        h,
        [roundingMode](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
            // The cast needs the service's rounding modes to have ICU's values in ICU's order,
            // with RoundingHalfFloor the last one accepted.
            if (!InRange(roundingMode, RoundingHalfFloor)) return false;
            out = s.roundingMode(static_cast<UNumberFormatRoundingMode>(roundingMode));
            return true;
        },
        false, true);
}

bool Services::SetGroupingType(void* h, int grouping) {
    return Change(h,
                  [grouping](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
                      if (!InRange(grouping, GroupingThousands)) return false;
                      out = s.grouping(static_cast<UNumberGroupingStrategy>(grouping));
                      return true;
                  });
}

bool Services::SetIntegerWidthType(void* h, int integerWidth, va_list args) {
    bool valid = false;
    IntegerWidth chosen = IntegerWidth::zeroFillTo(1);
    if (integerWidth == IntegerWidthZeroFillTo ||
        integerWidth == IntegerWidthZeroFillToTruncateAt) {
        int const min = va_arg(args, int);
        // Read in two statements, so min is taken from the list before max. -1 is ICU's value for
        // no truncation, whether filled in here or passed by the caller.
        int const max = integerWidth == IntegerWidthZeroFillToTruncateAt ? va_arg(args, int) : -1;
        valid = IsDigitCount(min, 0) && (max == -1 || IsDigitCount(max, min));
        // A minimum of 2 and a maximum of 2 write 7 as 07 and 1234 as 34; a minimum of 3 with a
        // maximum of 2 never gets here.
        if (valid) chosen = IntegerWidth::zeroFillTo(min).truncateAt(max);
    }
    return Change(h, [&](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
        if (!valid) return false;
        out = s.integerWidth(chosen);
        return true;
    });
}

bool Services::SetUnitWidthType(void* h, int unitWidth) {
    return Change(
        h, [unitWidth](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
            // A table, not a cast, maps the width: ICU's enumeration can hold other members before
            // hidden, so the positions need not agree. It needs one entry for every value up to
            // UnitWidthHidden, the bound of the range check.
            static constexpr UNumberUnitWidth kWidths[] = {
                UNUM_UNIT_WIDTH_NARROW, UNUM_UNIT_WIDTH_SHORT, UNUM_UNIT_WIDTH_FULL_NAME,
                UNUM_UNIT_WIDTH_ISO_CODE, UNUM_UNIT_WIDTH_HIDDEN};
            if (!InRange(unitWidth, UnitWidthHidden)) return false;
            out = s.unitWidth(kWidths[unitWidth]);
            return true;
        });
}

bool Services::SetSignDisplayType(void* h, int signDisplay) {
    return Change(
        h, [signDisplay](UnlocalizedNumberFormatter const& s, UnlocalizedNumberFormatter& out) {
            // SignAccountingNegative is the upper bound, so a sign display added after it is
            // refused until the bound moves too.
            if (!InRange(signDisplay, SignAccountingNegative)) return false;
            out = s.sign(static_cast<UNumberSignDisplay>(signDisplay));
            return true;
        });
}

void* Services::FormatIntAsNewText(void const* h, long long value) {
    NumFormat const* format = AsNumFormat(h);
    if (format == nullptr) return nullptr;
    try {
        if (format->plain) {
            // The text is allocated at its exact size first, then filled: -42 needs three units,
            // for the sign and two digits.
            int const length = IntegerLength(value);
            return NewTextOf(length, [&](char16_t* out) { WriteInteger(value, length, out); });
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::number::FormattedNumber const formatted =
            WithOwnPrecision(*format).formatInt(value, status);
        return NewText(formatted, status);
    } catch (...) {
        return nullptr;
    }
}

void* Services::FormatDoubleAsNewText(void const* h, double value, bool precisionSet,
                                      bool roundingSet) {
    NumFormat const* format = AsNumFormat(h);
    if (format == nullptr) return nullptr;
    try {
        // The direct path holds only for a finite value with no precision asked for; infinity and
        // NaN go to ICU for their symbols, and a set precision needs ICU's rounding.
        if (format->plain && !precisionSet && std::isfinite(value)) {
            PlainDouble const plain(value);
            return NewTextOf(plain.Length(), [&](char16_t* out) { plain.Write(out); });
        }
        // Without a set precision, full is used. With one, asSet applies when the caller set the
        // rounding as well or the handle never had a rounding mode; otherwise, with precisionSet
        // true, roundingSet false and hasRounding true, halfEven is taken instead.
        LocalizedNumberFormatter const& formatter =
            !precisionSet
                ? format->full
                : (roundingSet || !format->hasRounding ? format->asSet : format->halfEven);
        UErrorCode status = U_ZERO_ERROR;
        icu::number::FormattedNumber const formatted = formatter.formatDouble(value, status);
        return NewText(formatted, status);
    } catch (...) {
        return nullptr;
    }
}

bool Services::FormatInt(void const* h, void* text, long long value) {
    // A null handle or a failed format arrives as a null text, which Replace turns into false.
    return text != nullptr && Replace(text, AsText(FormatIntAsNewText(h, value)));
}

bool Services::FormatDouble(void const* h, void* text, double value, bool precisionSet,
                            bool roundingSet) {
    return text != nullptr &&
           Replace(text, AsText(FormatDoubleAsNewText(h, value, precisionSet, roundingSet)));
}

bool Services::FormatDecimal(void const* h, void* text, char const* utf8) {
    NumFormat const* format = AsNumFormat(h);
    if (format == nullptr || text == nullptr || utf8 == nullptr || !IsMeasuredDecimal(utf8))
        return false;
    try {
        // ICU builds its compiled formatter on the third call even when the number text has
        // already failed to parse, and keeps that broken formatter for good: a bad text must
        // never reach formatDecimal. ICU's own decimal parser judges it first.
        UErrorCode status = U_ZERO_ERROR;
        icu::Formattable const probe(utf8, status);
        if (U_FAILURE(status)) return false;
        // The probe only judges the text; the original characters are what gets formatted, so
        // digits that a double could not hold are not lost on the way.
        icu::number::FormattedNumber const formatted =
            WithOwnPrecision(*format).formatDecimal(utf8, status);
        return Replace(text, NewText(formatted, status));
    } catch (...) {
        return false;
    }
}
