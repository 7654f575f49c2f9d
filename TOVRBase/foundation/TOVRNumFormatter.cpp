/*
 * Builds number formatters on handles from the factory class and passes settings and numbers on to
 * the services class. Formatters for the "C" locale start from one shared handle kept in
 * g_pCFormatter. Setters obtain their handle from Writable, which replaces a shared handle with a
 * private copy before anything is changed. The format methods leave the handle's settings alone,
 * so they use it as it is, after Checked has seen it.
 */
#include "TOVRNumFormatter.h"

#include "TOVRMissingImpl.h"
#include "TOVRScratchBuffer.h"
#include "TOVRSharedCHandle.h"
#include "TOVRUnicodeNumFormatterFactory.h"
#include "TOVRUnicodeNumFormatterServices.h"

#include <cstdarg>
#include <type_traits>
#include <utility>

// The setters' signatures put an int-based enumeration before the variable arguments. It is
// passed exactly as an int on every ABI we build for; clang still warns, so say so once here.
#if defined(__clang__)
#define TOVR_VA_START_AFTER_ENUM(args, last)                                                       \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wvarargs\"")             \
        va_start(args, last) _Pragma("clang diagnostic pop")
#else
#define TOVR_VA_START_AFTER_ENUM(args, last) va_start(args, last)
#endif

using Factory = TOVRUnicodeNumFormatterFactory;
using Services = TOVRUnicodeNumFormatterServices;

// The settings pass to the services as they are: each value must be the services' own.
#define TOVR_SAME_SETTING(name)                                                                    \
    static_assert(static_cast<int>(TOVRNumFormatter::name) == static_cast<int>(Services::name),    \
                  #name)
// Each line is a compile-time comparison, so renumbering a setting in one class alone stops the
// build instead of silently selecting another setting. A setting added to TOVRNumFormatter is
// covered only once it has a line here.
TOVR_SAME_SETTING(NotationScientific);
TOVR_SAME_SETTING(NotationEngineering);
TOVR_SAME_SETTING(NotationCompactShort);
TOVR_SAME_SETTING(NotationCompactLong);
TOVR_SAME_SETTING(NotationSimple);
TOVR_SAME_SETTING(PrecisionUnlimited);
TOVR_SAME_SETTING(PrecisionInteger);
TOVR_SAME_SETTING(PrecisionFixedFraction);
TOVR_SAME_SETTING(PrecisionMinFraction);
TOVR_SAME_SETTING(PrecisionMaxFraction);
TOVR_SAME_SETTING(PrecisionMinMaxFraction);
TOVR_SAME_SETTING(PrecisionFixedSignificant);
TOVR_SAME_SETTING(PrecisionMinSignificant);
TOVR_SAME_SETTING(PrecisionMaxSignificant);
TOVR_SAME_SETTING(PrecisionMinMaxSignificant);
TOVR_SAME_SETTING(PrecisionIncrement);
TOVR_SAME_SETTING(UnitNone);
TOVR_SAME_SETTING(UnitPercent);
TOVR_SAME_SETTING(UnitPermille);
TOVR_SAME_SETTING(UnitMillimeter);
TOVR_SAME_SETTING(UnitCentimeter);
TOVR_SAME_SETTING(UnitMeter);
TOVR_SAME_SETTING(UnitKilometer);
TOVR_SAME_SETTING(UnitMicrometer);
TOVR_SAME_SETTING(UnitNanometer);
TOVR_SAME_SETTING(UnitInch);
TOVR_SAME_SETTING(UnitFoot);
TOVR_SAME_SETTING(UnitYard);
TOVR_SAME_SETTING(UnitMile);
TOVR_SAME_SETTING(UnitDegree);
TOVR_SAME_SETTING(UnitRadian);
TOVR_SAME_SETTING(UnitGram);
TOVR_SAME_SETTING(UnitKilogram);
TOVR_SAME_SETTING(UnitPound);
TOVR_SAME_SETTING(UnitSquareMeter);
TOVR_SAME_SETTING(UnitCubicMeter);
TOVR_SAME_SETTING(UnitLiter);
TOVR_SAME_SETTING(UnitSecond);
TOVR_SAME_SETTING(RoundingCeiling);
TOVR_SAME_SETTING(RoundingFloor);
TOVR_SAME_SETTING(RoundingDown);
TOVR_SAME_SETTING(RoundingUp);
TOVR_SAME_SETTING(RoundingHalfEven);
TOVR_SAME_SETTING(RoundingHalfDown);
TOVR_SAME_SETTING(RoundingHalfUp);
TOVR_SAME_SETTING(RoundingUnnecessary);
TOVR_SAME_SETTING(RoundingHalfOdd);
TOVR_SAME_SETTING(RoundingHalfCeiling);
TOVR_SAME_SETTING(RoundingHalfFloor);
TOVR_SAME_SETTING(GroupingOff);
TOVR_SAME_SETTING(GroupingMin2);
TOVR_SAME_SETTING(GroupingAuto);
TOVR_SAME_SETTING(GroupingOnAligned);
TOVR_SAME_SETTING(GroupingThousands);
TOVR_SAME_SETTING(IntegerWidthZeroFillTo);
TOVR_SAME_SETTING(IntegerWidthZeroFillToTruncateAt);
TOVR_SAME_SETTING(UnitWidthNarrow);
TOVR_SAME_SETTING(UnitWidthShort);
TOVR_SAME_SETTING(UnitWidthFullName);
TOVR_SAME_SETTING(UnitWidthIsoCode);
TOVR_SAME_SETTING(UnitWidthHidden);
TOVR_SAME_SETTING(SignAuto);
TOVR_SAME_SETTING(SignAlways);
TOVR_SAME_SETTING(SignNever);
TOVR_SAME_SETTING(SignAccounting);
TOVR_SAME_SETTING(SignAccountingAlways);
TOVR_SAME_SETTING(SignExceptZero);
TOVR_SAME_SETTING(SignAccountingExceptZero);
TOVR_SAME_SETTING(SignNegative);
TOVR_SAME_SETTING(SignAccountingNegative);
#undef TOVR_SAME_SETTING

namespace {

// Constant-initialised: usable by any file's load-time objects, whatever runs first.
TOVRSharedCHandle<Factory> g_pCFormatter;
// With no destructor to run at exit, the holder can still take handles back from formatters that
// are static objects of other files and are destroyed late.
static_assert(std::is_trivially_destructible<TOVRSharedCHandle<Factory>>::value,
              "outlives every file's objects");

TOVRSharedCHandleKeeper<Factory> const g_cFormatterKeeper(g_pCFormatter);

// The setters and format methods pass their handle through here with their own name, so a
// formatter left without a handle fails under the name of the method that was called.
void* Checked(void* h, wchar_t const* request) {
    return TOVRCheckedImpl(h, TOVRMissingImplClass::NumFormatter, request);
}

} // namespace

TOVRNumFormatter::TOVRNumFormatter(char const* locale)
    : ICUpImpl(nullptr), precisionSet(false), roundingSet(false) {
    // Only the first letter counts: "Canada" and "C.UTF-8" are the "C" formatter as well.
    if (locale == nullptr || locale[0] == 'C')
        ICUpImpl = g_pCFormatter.Take();
    else
        ICUpImpl = Factory::make(locale);
}

TOVRNumFormatter::TOVRNumFormatter(TOVRNumFormatter const& other)
    : ICUpImpl(nullptr), precisionSet(other.precisionSet), roundingSet(other.roundingSet) {
    // The two flags have to travel with the handle: FormatDouble passes them beside it, and a copy
    // without them would report precision and rounding as never set.
    ICUpImpl = g_pCFormatter.Copy(other.ICUpImpl);
}

TOVRNumFormatter& TOVRNumFormatter::operator=(TOVRNumFormatter const& other) {
    if (this != &other) {
        // The copy is made before this object is touched, so an exception while copying leaves it
        // as it was. After the swap the temporary holds the old handle, and its destructor gives
        // that back.
        TOVRNumFormatter copy(other);
        std::swap(ICUpImpl, copy.ICUpImpl);
        precisionSet = copy.precisionSet;
        roundingSet = copy.roundingSet;
    }
    return *this;
}

TOVRNumFormatter::~TOVRNumFormatter() {
    g_pCFormatter.Give(ICUpImpl);
}

// Returns the handle a setter may change. The first setter on a formatter with the shared handle
// makes the private copy; later setters on the same object find a handle that is not shared and
// keep it.
void* TOVRNumFormatter::Writable(wchar_t const* request) {
    void* h = Checked(ICUpImpl, request);
    if (g_pCFormatter.IsShared(h)) {
        // Copy on write: the shared handle never changes. Without memory the formatter is left
        // without a handle and throws at its next use.
        void* own = Factory::makeCopy(h);
        // Given back only now, because the copy above is made from this handle.
        g_pCFormatter.Give(ICUpImpl);
        ICUpImpl = own;
    }
    return ICUpImpl;
}

// Changes this formatter and then returns a copy of it, as the other setters do. In
// f.SetNotation(a).SetGrouping(b) the grouping therefore reaches only the temporary: f itself gets
// the notation alone, and the formatter with both settings is the returned one.
TOVRNumFormatter TOVRNumFormatter::SetNotation(NotationType notation) {
    Services::SetNotationType(Writable(L"TOVRNumFormatter::SetNotation"), notation);
    return *this;
}

// The compiler cannot check the extra arguments: their number and types must be those the services
// read for the given precision. An int passed where a double is read is not converted; the
// behaviour is undefined.
TOVRNumFormatter TOVRNumFormatter::SetPrecision(PrecisionType precision, ...) {
    // Called before va_start, so an exception for a missing handle cannot leave an argument list
    // without its va_end.
    void* h = Writable(L"TOVRNumFormatter::SetPrecision");
    va_list args;
    TOVR_VA_START_AFTER_ENUM(args, precision);
    Services::SetPrecisionType(h, precision, args);
    va_end(args);
    // Set whatever precision was chosen, and not cleared by any later setter; only assignment from
    // another formatter can turn it off again. FormatDouble is the one format method that passes
    // it on.
    precisionSet = true;
    return *this;
}

TOVRNumFormatter TOVRNumFormatter::SetUnit(UnitType unit) {
    Services::SetUnitType(Writable(L"TOVRNumFormatter::SetUnit"), unit);
    return *this;
}

TOVRNumFormatter TOVRNumFormatter::SetRoundingMode(RoundingModeType roundingMode) {
    Services::SetRoundingModeType(Writable(L"TOVRNumFormatter::SetRoundingMode"), roundingMode);
    roundingSet = true;
    return *this;
}

TOVRNumFormatter TOVRNumFormatter::SetGrouping(GroupingType grouping) {
    Services::SetGroupingType(Writable(L"TOVRNumFormatter::SetGrouping"), grouping);
    return *this;
}

// The extra arguments follow the same rule as in SetPrecision: integerWidth decides what is read,
// and the caller must pass exactly that.
TOVRNumFormatter TOVRNumFormatter::SetIntegerWidth(IntegerWidthType integerWidth, ...) {
    void* h = Writable(L"TOVRNumFormatter::SetIntegerWidth");
    va_list args;
    TOVR_VA_START_AFTER_ENUM(args, integerWidth);
    Services::SetIntegerWidthType(h, integerWidth, args);
    va_end(args);
    return *this;
}

TOVRNumFormatter TOVRNumFormatter::SetUnitWidth(UnitWidthType unitWidth) {
    Services::SetUnitWidthType(Writable(L"TOVRNumFormatter::SetUnitWidth"), unitWidth);
    return *this;
}

TOVRNumFormatter TOVRNumFormatter::SetSignDisplay(SignDisplayType signDisplay) {
    Services::SetSignDisplayType(Writable(L"TOVRNumFormatter::SetSignDisplay"), signDisplay);
    return *this;
}

// The services make the text at the number's size, in one allocation; without one the text is
// empty, as when the services cannot format the number.
TOVRString TOVRNumFormatter::FormatInt(long long value) const {
    void* text =
        Services::FormatIntAsNewText(Checked(ICUpImpl, L"TOVRNumFormatter::FormatInt"), value);
    return text != nullptr ? TOVRString(text) : TOVRString();
}

TOVRString TOVRNumFormatter::FormatDouble(double value) const {
    // The flags tell the services whether the caller has ever set precision or rounding on this
    // formatter, which the handle and the value alone do not say here.
    void* text = Services::FormatDoubleAsNewText(
        Checked(ICUpImpl, L"TOVRNumFormatter::FormatDouble"), value, precisionSet, roundingSet);
    return text != nullptr ? TOVRString(text) : TOVRString();
}

TOVRString TOVRNumFormatter::FormatDecimal(TOVRString const& number) const {
    // A number's UTF-8 form; long ones on the heap. A text without a string object has none, and
    // one beyond what the services take is not converted at all.
    constexpr int kMaxDecimalUnits = 100000;
    TOVRScratchBuffer<char, 128> form;
    char* utf8 = nullptr;
    // The limit is inclusive and is tested before any conversion work: a text of length 100000 is
    // still converted, while one of 100001 leaves utf8 null and gives an empty result.
    if (number.getImpl() != nullptr && number.length() <= kMaxDecimalUnits) {
        // The services receive the converted number without a length, so the form must end with a
        // null character within this size.
        int const size = number.getConvertToUTF8Size();
        if (size > 0) form.Reserve(static_cast<std::size_t>(size));
        utf8 = form.data();
        // From here on a null utf8 means there is no usable number. The size is tested first, so
        // the conversion is not tried when no room was reserved for it.
        if (size < 1 || number.convertToUTF8(utf8, size) != TOVR_S_SUCCESS) utf8 = nullptr;
    }
    // Checked even when the number could not be converted, so that a missing handle is reported
    // for every input and not hidden behind an empty result.
    void* h = Checked(ICUpImpl, L"TOVRNumFormatter::FormatDecimal");
    TOVRString result;
    // The services write into the string object of result, so it must exist; otherwise result goes
    // back as it was constructed.
    if (result.getImpl() != nullptr && utf8 != nullptr)
        Services::FormatDecimal(h, result.getImpl(), utf8);
    return result;
}
