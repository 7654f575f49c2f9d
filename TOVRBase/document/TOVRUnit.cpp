#include "TOVRUnit.h"

#include "Gk_Unit.h"
#include "TOVRUnitValue.h"

#include <atomic>
#include <cmath>

namespace {

bool IsUnit(TOVRUnit unit) {
    return unit >= 0 && unit < TOVRUnit_Count;
}

// Units 2 to 14, the ones with a size.
bool HasSize(TOVRUnit unit) {
    return unit >= TOVRUnit_Nanometer && unit < TOVRUnit_Count;
}

// Metres per unit, by unit (0 for the two units without a size). Foot and mile are the products
// as written, evaluated left to right in double arithmetic.
constexpr double kMetresPerUnit[TOVRUnit_Count] = {
    0.0,    0.0,     1e-9,    1e-6, 0.001, 0.01, 0.1, 1.0, 0.0254, 0.0254 * 12, 0.0254 * 12 * 5280,
    1000.0, 2.54e-5, 2.54e-8, 100.0};

constexpr double MillimetresPerUnit(TOVRUnit unit) {
    return kMetresPerUnit[unit] * 1000.0;
}

char const* const kUnitNames[TOVRUnit_Count] = {
    "UNKNOWN",    "MODELUNIT", "NANOMETER", "MICROMETER", "MILLIMETER",
    "CENTIMETER", "DECIMETER", "METER",     "INCH",       "FOOT",
    "MILE",       "KM",        "MILLIINCH", "MICROINCH",  "HECTOMETER"};

struct FactorMatch {
    TOVRUnit unit;
    double tolerance;
};

// The order in which GetUnitFromMeterScaleFactor tries the units, with their tolerances.
constexpr FactorMatch kFactorMatches[] = {
    {TOVRUnit_Nanometer, 1e-10},  {TOVRUnit_Micrometer, 1e-10}, {TOVRUnit_Millimeter, 1e-10},
    {TOVRUnit_Centimeter, 1e-10}, {TOVRUnit_Meter, 1e-5},       {TOVRUnit_Hectometer, 1e-5},
    {TOVRUnit_Decimeter, 1e-5},   {TOVRUnit_Km, 1e-5},          {TOVRUnit_Microinch, 1e-10},
    {TOVRUnit_Milliinch, 1e-10},  {TOVRUnit_Inch, 1e-5},        {TOVRUnit_Foot, 1e-5},
    {TOVRUnit_Mile, 1e-5}};

// One system unit: a pointer to the unit in force (null while none is set), and whether the unit
// is the library's own. The library's units are the immutable copies below rather than heap
// copies: a reader on another thread may still be reading through the old pointer when a setter
// replaces it, and a copy that is never freed cannot go away under it.
struct SystemUnit {
    std::atomic<TOVRUnit*> unit;
    std::atomic<bool> owned;
    TOVRUnit unsetValue;
};

// Written only here; handed out by address only to the settings above.
TOVRUnit gOwnedUnits[TOVRUnit_Count] = {
    TOVRUnit_Unknown,    TOVRUnit_ModelUnit,  TOVRUnit_Nanometer, TOVRUnit_Micrometer,
    TOVRUnit_Millimeter, TOVRUnit_Centimeter, TOVRUnit_Decimeter, TOVRUnit_Meter,
    TOVRUnit_Inch,       TOVRUnit_Foot,       TOVRUnit_Mile,      TOVRUnit_Km,
    TOVRUnit_Milliinch,  TOVRUnit_Microinch,  TOVRUnit_Hectometer};

// Constant-initialised: they hold their unset state before any file's initialiser runs.
SystemUnit gSendingSysUnit{{nullptr}, {false}, TOVRUnit_Unknown};
SystemUnit gReceivingSysUnit{{nullptr}, {false}, TOVRUnit_ModelUnit};

TOVRResult SetOwned(SystemUnit& setting, TOVRUnit unit) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    if (!IsUnit(unit)) return result;
    setting.owned.store(true, std::memory_order_relaxed);
    setting.unit.store(&gOwnedUnits[unit], std::memory_order_release);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult SetBorrowed(SystemUnit& setting, TOVRUnit* unit) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    if (unit == nullptr || !IsUnit(*unit)) return result;
    setting.owned.store(false, std::memory_order_relaxed);
    // Release: a reader that sees the pointer also sees the caller's writes to the variable made
    // before this call.
    setting.unit.store(unit, std::memory_order_release);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRUnit Get(SystemUnit const& setting) {
    TOVRUnit const* const unit = setting.unit.load(std::memory_order_acquire);
    return unit != nullptr ? *unit : setting.unsetValue;
}

// Drops the library's own units when the library is unloaded, so that a query made during the
// rest of the process's exit reads the unset defaults. A caller's pointer stays: it is the
// caller's.
class ReleaseUnits {
public:
    ReleaseUnits() = default;
    ~ReleaseUnits() {
        Release(gSendingSysUnit);
        Release(gReceivingSysUnit);
    }
    ReleaseUnits(ReleaseUnits const&) = delete;
    ReleaseUnits& operator=(ReleaseUnits const&) = delete;

private:
    static void Release(SystemUnit& setting) {
        if (!setting.owned.load(std::memory_order_relaxed)) return;
        setting.unit.store(nullptr, std::memory_order_release);
        setting.owned.store(false, std::memory_order_relaxed);
    }
};

ReleaseUnits releaseUnits;

} // namespace

TOVRResult set_sending_system_unit(TOVRUnit unit) {
    return SetOwned(gSendingSysUnit, unit);
}

TOVRResult set_sending_system_unit(TOVRUnit* unit) {
    return SetBorrowed(gSendingSysUnit, unit);
}

TOVRResult set_receiving_system_unit(TOVRUnit unit) {
    return SetOwned(gReceivingSysUnit, unit);
}

TOVRResult set_receiving_system_unit(TOVRUnit* unit) {
    return SetBorrowed(gReceivingSysUnit, unit);
}

TOVRResult get_sending_system_unit(TOVRUnit& unit) {
    unit = Get(gSendingSysUnit);
    return TOVR_S_SUCCESS;
}

TOVRResult get_receiving_system_unit(TOVRUnit& unit) {
    unit = Get(gReceivingSysUnit);
    return TOVR_S_SUCCESS;
}

TOVRResult set_internal_unit(TOVRUnit sending, TOVRUnit receiving) {
    set_sending_system_unit(sending);
    set_receiving_system_unit(receiving);
    return TOVR_S_SUCCESS;
}

TOVRResult set_internal_unit(bool writing) {
    if (writing)
        return set_internal_unit(TOVRUnitValue::GetApplicationUnit(),
                                 TOVRUnitValue::GetWriteUnit());
    return set_internal_unit(TOVRUnitValue::GetReadUnit(), TOVRUnitValue::GetApplicationUnit());
}

TOVRResult GetUnitToMeterScaleFactor(TOVRUnit unit, double& factor) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    factor = 0.0;
    if (!HasSize(unit)) return result;
    factor = kMetresPerUnit[unit];
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult GetUnitName(TOVRUnit unit, TOVRString& name) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    if (!IsUnit(unit)) return result;
    name = TOVRString(kUnitNames[unit]);
    if (HasSize(unit)) result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult GetUnitFromMeterScaleFactor(double factor, TOVRUnit& unit) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    for (FactorMatch const& match : kFactorMatches) {
        if (std::fabs(factor - kMetresPerUnit[match.unit]) < match.tolerance) {
            unit = match.unit;
            result = TOVR_S_SUCCESS;
            return result;
        }
    }
    if (factor <= 0.0) return result;
    // Kept as it is: a positive factor that names no unit, and a NaN, are "unknown" and no error.
    unit = TOVRUnit_Unknown;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult GetGkUnitFromTOVRUnit(TOVRUnit const& unit, Gk_Unit& gkUnit) {
    TOVRResult result = TOVR_E_ERROR_ENCOUNTERED;
    if (!HasSize(unit)) return result;
    gkUnit = Gk_Unit(kUnitNames[unit], MillimetresPerUnit(unit));
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult GetTOVRUnitFromGkUnit(Gk_Unit const& gkUnit, TOVRUnit& unit) {
    unit = TOVRUnit_Unknown;
    return GetUnitFromMeterScaleFactor(gkUnit.getFactor() / 1000.0, unit);
}
