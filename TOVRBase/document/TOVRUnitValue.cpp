/*
 * Holds four process-wide unit settings, translates units to and from text, and works out factors
 * between units. The settings are independent atomics that the getters and setters load and store
 * as they are, so the functions that take a unit do their own range handling. Reading a unit name
 * tries a quick US-ASCII comparison and falls back to the string class for other texts, both
 * searching the same spelling table. Scaling goes through Gk_Unit, while naming a child unit uses
 * a separate table of rounded sizes.
 */
#include "TOVRUnitValue.h"

#include "Gk_Func.h"
#include "Gk_Unit.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace {

// Plain settings without validation; atomic so that translators on a pool may read them while
// another thread sets them. Relaxed: each is a value of its own, ordered with nothing else.
std::atomic<TOVRUnit> FileReadUnit{TOVRUnit_Unknown};
// The application and write units start at the model unit, which is a value other than unknown;
// the two behave alike in GetScalingFactor, which gives 1.0 for either.
std::atomic<TOVRUnit> UserApplicationUnit{TOVRUnit_ModelUnit};
std::atomic<TOVRUnit> UserWriteUnit{TOVRUnit_ModelUnit};
// Kept apart from the read unit: neither setter touches the other's value, and no function here
// substitutes one for the other.
std::atomic<TOVRUnit> UnitWhenUnspecifiedInFile{TOVRUnit_Unknown};

// Indexed directly by unit value, so the order must follow TOVRUnit. The fixed size rejects a list
// that is too long, but one that is too short would compile and leave null pointers at the end.
// Each text here is also matched by an entry of kUnitSpellings, so a written name can be read
// back.
char const* const kUnitTexts[TOVRUnit_Count] = {
    "UNKNOWN",    "MODEL UNIT", "NANOMETER", "MICROMETER", "MILLIMETER",
    "CENTIMETER", "DECIMETER",  "METER",     "INCH",       "FOOT",
    "MILE",       "KM",         "MILLIINCH", "MICROINCH",  "HECTOMETER"};

struct NamedUnit {
    char const* name;
    // Characters without the terminating zero, so that it can be compared directly with a text's
    // length.
    std::size_t length;
    TOVRUnit unit;
};

// Taking the array by reference keeps its size: "mm" arrives with N = 3, and N - 1 gives the
// length 2.
template <std::size_t N>
constexpr NamedUnit Named(char const (&name)[N], TOVRUnit unit) {
    return NamedUnit{name, N - 1, unit};
}

// The spellings GetUnitFromString reads, in the order in which they are tried. Spelt exactly so:
// the foot is "FEETS", never "FEET".
constexpr NamedUnit kUnitSpellings[] = {Named("UNKNOWN", TOVRUnit_Unknown),
                                        Named("NANOMETER", TOVRUnit_Nanometer),
                                        Named("nm", TOVRUnit_Nanometer),
                                        Named("MODEL UNIT", TOVRUnit_ModelUnit),
                                        Named("model", TOVRUnit_ModelUnit),
                                        Named("MICROMETER", TOVRUnit_Micrometer),
                                        Named("micr", TOVRUnit_Micrometer),
                                        Named("micron", TOVRUnit_Micrometer),
                                        Named("um", TOVRUnit_Micrometer),
                                        Named("MICROMETERS", TOVRUnit_Micrometer),
                                        Named("MILLIMETER", TOVRUnit_Millimeter),
                                        Named("mm", TOVRUnit_Millimeter),
                                        Named("MILLIMETERS", TOVRUnit_Millimeter),
                                        Named("CENTIMETER", TOVRUnit_Centimeter),
                                        Named("cm", TOVRUnit_Centimeter),
                                        Named("CENTIMETERS", TOVRUnit_Centimeter),
                                        Named("DECIMETER", TOVRUnit_Decimeter),
                                        Named("deci", TOVRUnit_Decimeter),
                                        Named("dm", TOVRUnit_Decimeter),
                                        Named("DECIMETERS", TOVRUnit_Decimeter),
                                        Named("METER", TOVRUnit_Meter),
                                        Named("m", TOVRUnit_Meter),
                                        Named("METERS", TOVRUnit_Meter),
                                        Named("INCH", TOVRUnit_Inch),
                                        Named("in", TOVRUnit_Inch),
                                        Named("INCHES", TOVRUnit_Inch),
                                        Named("FOOT", TOVRUnit_Foot),
                                        Named("ft", TOVRUnit_Foot),
                                        Named("FEETS", TOVRUnit_Foot),
                                        Named("MILE", TOVRUnit_Mile),
                                        Named("mi", TOVRUnit_Mile),
                                        Named("MILES", TOVRUnit_Mile),
                                        Named("KILOMETER", TOVRUnit_Km),
                                        Named("km", TOVRUnit_Km),
                                        Named("KILOMETERS", TOVRUnit_Km),
                                        Named("MILLIINCH", TOVRUnit_Milliinch),
                                        Named("mil", TOVRUnit_Milliinch),
                                        Named("MILLIINCHES", TOVRUnit_Milliinch),
                                        Named("MILS", TOVRUnit_Milliinch),
                                        Named("MICROINCH", TOVRUnit_Microinch),
                                        Named("uin", TOVRUnit_Microinch),
                                        Named("MICROINCHES", TOVRUnit_Microinch),
                                        Named("HECTOMETER", TOVRUnit_Hectometer),
                                        Named("hecto", TOVRUnit_Hectometer),
                                        Named("hm", TOVRUnit_Hectometer)};
// Counted from the table, so an added spelling is picked up by the fallback search as well.
constexpr std::size_t kSpellingCount = sizeof kUnitSpellings / sizeof kUnitSpellings[0];

// Changes only A to Z, whatever the locale: 'M' (77) becomes 'm' (109), while digits, blanks and
// other bytes pass through.
unsigned char LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Texts up to this many units are compared in US-ASCII when they are US-ASCII; every spelling is
// shorter.
constexpr int kAsciiCompareLimit = 32;

// The spelling that a US-ASCII text equals, letter case ignored: for such texts this is exactly
// the unicode services' case-blind comparison, without a call to them per spelling.
NamedUnit const* FindAsciiSpelling(unsigned short const* units, int length) {
    // The caller guarantees at most kAsciiCompareLimit units, each below 0x80; the buffer relies
    // on the first, and the narrowing cast below on the second.
    unsigned char lower[kAsciiCompareLimit];
    for (int i = 0; i < length; ++i)
        lower[i] = LowerAscii(static_cast<unsigned char>(units[i]));
    for (NamedUnit const& spelling : kUnitSpellings) {
        // Only whole texts match, so "mill" does not find "mil". The check also keeps the loop
        // below from reading past the filled part of lower, and makes an empty text match nothing.
        if (spelling.length != static_cast<std::size_t>(length)) continue;
        // The table mixes cases, so its characters are lowered too: "Feets" and the entry "FEETS"
        // both compare as "feets".
        std::size_t i = 0;
        while (i < spelling.length &&
               LowerAscii(static_cast<unsigned char>(spelling.name[i])) == lower[i])
            ++i;
        // Reached with i at the full length only if every character agreed; a mismatch stops
        // earlier and the next spelling is tried.
        if (i == spelling.length) return &spelling;
    }
    return nullptr;
}

// Any other text goes through the unicode services, whose case folding also maps a few
// characters beyond US-ASCII (the Kelvin sign, the long s) onto letters of the spellings.
NamedUnit const* FindSpellingIgnoringCase(TOVRString const& text) {
    // The spellings as texts, made once (thread-safely) and never changed.
    static std::vector<TOVRString> const spellings = [] {
        std::vector<TOVRString> texts;
        // Built in table order, so index i in this vector and in kUnitSpellings stands for the
        // same entry; the search below depends on that.
        for (NamedUnit const& spelling : kUnitSpellings)
            texts.emplace_back(spelling.name);
        return texts;
    }();
    for (std::size_t i = 0; i < kSpellingCount; ++i) {
        // Returns the table's entry, not the text it was compared with, so both search functions
        // give their caller the same kind of pointer, valid for the whole run.
        if (text.compareToIgnoreCase(spellings[i]) == 0) return &kUnitSpellings[i];
    }
    return nullptr;
}

// The size of one child unit in its parent unit, by parent (row) and child (column); the figures
// are the table's as written, rounding included.
constexpr int kChildCount = 11;
// Column headings for kChildRows; reordering one without the other would attach wrong names to
// sizes. Yards have no TOVRUnit value, so a child can be reported only by name.
char const* const kChildNames[kChildCount] = {
    "micrometers", "millimeters", "centimeters", "decimeters", "meters",    "kilometers",
    "inches",      "feet",        "yards",       "miles",      "hectometer"};

struct ChildRow {
    TOVRUnit parent;
    // How many parent units make up one child: in the millimetre row the inches column is 25.4, in
    // the foot row the yards column is 3.
    double sizes[kChildCount];
};

// Each parent has one row, and the lookup stops at the first row whose parent fits, so a second
// row for the same parent would never be consulted.
constexpr ChildRow kChildRows[] = {
    {TOVRUnit_Micrometer,
     {1, 1000, 10000, 100000, 1e6, 1e9, 25400, 304800, 914400, 1609344000, 1e8}},
    {TOVRUnit_Millimeter, {0.001, 1, 10, 100, 1000, 1e6, 25.4, 304.8, 914.4, 1609344, 100000}},
    {TOVRUnit_Centimeter, {0.0001, 0.1, 1, 10, 100, 100000, 2.54, 30.48, 91.44, 160934.4, 10000}},
    {TOVRUnit_Decimeter, {1e-5, 0.01, 0.1, 1, 10, 100, 0.254, 3.048, 9.144, 16093.44, 1000}},
    {TOVRUnit_Meter, {1e-6, 0.001, 0.01, 0.1, 1, 1000, 0.0254, 0.3048, 0.9144, 1609.344, 100}},
    {TOVRUnit_Hectometer,
     {1e-8, 1e-5, 0.0001, 0.001, 0.01, 10, 0.000254, 0.003048, 0.009144, 16.09344, 1}},
    {TOVRUnit_Km, {1e-9, 1e-6, 1e-5, 0.0001, 0.001, 1, 2.5e-5, 0.000305, 0.000914, 1.609344, 0.1}},
    {TOVRUnit_Inch,
     {3.937e-5, 0.03937, 0.393701, 3.937008, 39.37008, 39370.08, 1, 12, 36, 63360, 3937.01}},
    {TOVRUnit_Foot,
     {3.281e-6, 0.003281, 0.032808, 0.328084, 3.28084, 3280.84, 0.083333, 1, 3, 5280, 328.084}},
    {TOVRUnit_Mile,
     {6.21e-10, 6.21e-7, 6e-6, 6.21e-5, 0.000621, 0.621371, 1.6e-5, 0.000189, 0.000568, 1,
      0.0621371}}};

} // namespace

// Gives back whatever was last stored, even a value that is no unit. Each getter is a separate
// load, so two calls in a row are not a joint snapshot: another thread may change a setting in
// between.
TOVRUnit TOVRUnitValue::GetReadUnit() {
    return FileReadUnit.load(std::memory_order_relaxed);
}

TOVRUnit TOVRUnitValue::GetApplicationUnit() {
    return UserApplicationUnit.load(std::memory_order_relaxed);
}

TOVRUnit TOVRUnitValue::GetWriteUnit() {
    return UserWriteUnit.load(std::memory_order_relaxed);
}

TOVRUnit TOVRUnitValue::GetUnitWhenUnspecified() {
    return UnitWhenUnspecifiedInFile.load(std::memory_order_relaxed);
}

// Replaces this one setting only. The relaxed store publishes nothing else, so a thread that sees
// the new unit may not conclude that other data written before it is visible too.
void TOVRUnitValue::SetReadUnit(TOVRUnit unit) {
    FileReadUnit.store(unit, std::memory_order_relaxed);
}

void TOVRUnitValue::SetApplicationUnit(TOVRUnit unit) {
    UserApplicationUnit.store(unit, std::memory_order_relaxed);
}

void TOVRUnitValue::SetWriteUnit(TOVRUnit unit) {
    UserWriteUnit.store(unit, std::memory_order_relaxed);
}

void TOVRUnitValue::SetUnitWhenUnspecified(TOVRUnit unit) {
    UnitWhenUnspecifiedInFile.store(unit, std::memory_order_relaxed);
}

void TOVRUnitValue::GetUnitAsString(TOVRUnit unit, TOVRString& text) {
    // Needed before the table is indexed, because the setters keep unchecked values and a getter's
    // result may be passed straight in.
    if (unit < 0 || unit >= TOVRUnit_Count) return;
    text = TOVRString(kUnitTexts[unit]);
}

TOVRResult TOVRUnitValue::GetUnitFromString(TOVRUnit& unit, TOVRString const& text) {
    TOVRResult result = TOVR_E_FAILURE;
    NamedUnit const* spelling = nullptr;
    int const length = text.length();
    // One element above the limit leaves room for a terminating zero after a text of 32 units.
    unsigned short units[kAsciiCompareLimit + 1];
    // The length is tested first, so a longer text is not converted at all. A failed conversion is
    // no error for the caller; it only sends the text to the slower search.
    bool ascii = length <= kAsciiCompareLimit &&
                 text.convertToUTF16(units, kAsciiCompareLimit + 1) == TOVR_S_SUCCESS;
    // Testing ascii first keeps the loop off the buffer after a failed conversion and ends it at
    // the first unit outside US-ASCII. A micro sign (0xB5), for instance, leads to the fallback.
    for (int i = 0; ascii && i < length; ++i)
        ascii = units[i] < 0x80;
    spelling = ascii ? FindAsciiSpelling(units, length) : FindSpellingIgnoringCase(text);
    // Leaves before unit is written, so the caller's value survives an unrecognised text.
    if (spelling == nullptr) return result;
    unit = spelling->unit;
    result = TOVR_S_SUCCESS;
    return result;
}

double TOVRUnitValue::GetScalingFactor(TOVRUnit from, TOVRUnit to) {
    // Equal units give exactly 1.0 with no rounding from a division, and this covers equal values
    // that are no unit. Unknown means there is nothing to convert from or to, so lengths stay as
    // they are.
    if (from == to || from == TOVRUnit_Unknown || to == TOVRUnit_Unknown) return 1.0;
    Gk_Unit first;
    Gk_Unit second;
    // The results are not checked here: a unit without a size leaves its Gk_Unit as constructed,
    // and the IsSet test below catches that. Both objects must therefore be fresh for each call.
    GetGkUnitFromTOVRUnit(from, first);
    GetGkUnitFromTOVRUnit(to, second);
    if (!first.IsSet() || !second.IsSet()) return 1.0;
    // The direction matters: from inch to millimetre the factor is about 25.4, and swapping the
    // two would give its reciprocal.
    return first.mapTo(second);
}

TOVRResult TOVRUnitValue::GetChildUnitFromParentUnitAndScaleFactor(TOVRUnit const& parent,
                                                                   double const& scale,
                                                                   TOVRString& child) {
    TOVRResult result = TOVR_E_FAILURE;
    // Cleared before the search, so that a failure cannot leave a name from an earlier call
    // looking like a result.
    child = TOVRString();
    for (ChildRow const& row : kChildRows) {
        if (row.parent != parent) continue;
        // One percent of the scale: a negative scale has a negative tolerance and matches
        // nothing.
        for (int i = 0; i < kChildCount; ++i) {
            // For a millimetre parent and scale 25.4 the tolerance is 0.254; the six metric
            // columns before it miss and "inches" matches. The margin also absorbs the table's
            // rounding: 1/12 in a foot parent matches 0.083333. It is taken from the scale, not
            // from the table's figure.
            if (Gk_Func::equal(scale, row.sizes[i], 0.01 * scale)) {
                child = TOVRString(kChildNames[i]);
                result = TOVR_S_SUCCESS;
                return result;
            }
        }
        // The parent's only row has been searched, so the remaining rows cannot help.
        return result;
    }
    // Reached when the parent has no row, as with the model unit or the nanometre; child is then
    // empty.
    return result;
}
