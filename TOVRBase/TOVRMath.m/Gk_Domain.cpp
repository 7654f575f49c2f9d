#include "Gk_Domain.h"

#include "Gk_Def.h"
#include "Gk_Func.h"
#include "Gk_LinMap.h"
#include "TOVRStreamFormatter.h"

#include <cmath>

namespace {

// Beyond this many periods a parameter is reduced with fmod: stepping would take as many loop
// turns as the value has periods (1e11 for 1e12 on [0, 2 pi]).
constexpr int kMaxPeriodSteps = 1000;

// fmod(a - b, period) for finite a and b, also where a - b overflows: then the remainders of a
// and b are subtracted instead. Not a number when even that overflows (a period above half the
// largest double, so few steps bridge any distance).
double RemainderOfDifference(double a, double b, double period) {
    double const difference = a - b;
    if (std::isfinite(difference)) return std::fmod(difference, period);
    return std::fmod(std::fmod(a, period) - std::fmod(b, period), period);
}

} // namespace

Gk_Domain::Gk_Domain() : _low(0.0), _high(0.0), _tol(Gk_Def::FuzzKnot), _endCondn(Unbounded) {}

Gk_Domain::Gk_Domain(EndCondn endCondition, double low, double high, double tolerance)
    : _low(low), _high(high), _tol(tolerance), _endCondn(endCondition) {}

Gk_Domain::Gk_Domain(double low, double high, double tolerance)
    : _low(low), _high(high), _tol(tolerance), _endCondn(Finite) {}

Gk_Domain::EndCondn Gk_Domain::mirrored(EndCondn condition) {
    int const c = condition;
    return static_cast<EndCondn>(((c & BoundedBelow) << 1) | ((c & BoundedAbove) >> 1));
}

Gk_Domain Gk_Domain::operator-() const {
    return Gk_Domain(mirrored(_endCondn), -_high, -_low, _tol);
}

double Gk_Domain::length() const {
    return std::fabs(_high - _low);
}

bool Gk_Domain::isContained(double x) const {
    if (lowBounded() && !Gk_Func::lesseq(_low, x, _tol)) return false;
    if (highBounded() && !Gk_Func::lesseq(x, _high, _tol)) return false;
    return true;
}

bool Gk_Domain::isContained(Gk_Domain const& other) const {
    return isContained(other._low) && isContained(other._high);
}

bool Gk_Domain::isSame(Gk_Domain const& other, double tol) const {
    if (_endCondn != other._endCondn) return false;
    if (tol == -1.0) tol = _tol;
    if (lowBounded() && !Gk_Func::equal(_low, other._low, tol)) return false;
    if (highBounded() && !Gk_Func::equal(_high, other._high, tol)) return false;
    return true;
}

bool Gk_Domain::isInside(double x) const {
    // Written as "not beyond" so that not-a-number is never inside.
    if (lowBounded() && (Gk_Func::equal(x, _low, _tol) || !(x >= _low))) return false;
    if (highBounded() && (Gk_Func::equal(x, _high, _tol) || !(x <= _high))) return false;
    return true;
}

bool Gk_Domain::isInside(Gk_Domain const& other) const {
    return isInside(other._low) && isInside(other._high);
}

bool Gk_Domain::isHigh(double x) const {
    return Gk_Func::equal(x, _high, _tol);
}

bool Gk_Domain::isLow(double x) const {
    return Gk_Func::equal(x, _low, _tol);
}

bool Gk_Domain::isBoundary(double x) const {
    return isLow(x) || isHigh(x);
}

bool Gk_Domain::isBelow(double x) const {
    return !Gk_Func::lesseq(_low, x, _tol);
}

bool Gk_Domain::isAbove(double x) const {
    return !Gk_Func::lesseq(x, _high, _tol);
}

bool Gk_Domain::extend(double x) {
    // A coordinate read from a broken file would otherwise poison the interval for good.
    if (std::isnan(x)) return false;
    if (_endCondn == Unbounded) {
        _low = _high = x;
        _endCondn = Finite;
        return true;
    }
    bool const belowLow = lowBounded() && !Gk_Func::lesseq(_low, x, _tol);
    bool const aboveHigh = highBounded() && !Gk_Func::lesseq(x, _high, _tol);
    if (!belowLow && !aboveHigh) return false;
    if (lowBounded() && _low > x) _low = x;
    if (highBounded() && _high < x) _high = x;
    return true;
}

bool Gk_Domain::extend(Gk_Domain const& other) {
    bool changed = false;
    if (other.lowBounded()) changed = extend(other._low);
    if (other.highBounded()) changed = extend(other._high) || changed;
    return changed;
}

bool Gk_Domain::expand(double d) {
    if (lowBounded()) _low -= d;
    if (highBounded()) _high += d;
    return true;
}

bool Gk_Domain::isDegenerate() const {
    return isFinite() && std::fabs(_high - _low) < _tol;
}

void Gk_Domain::apply(Gk_LinMap const& map) {
    auto image = [&map](double v) {
        if (map.isTrivial()) return map.isReversing() ? -v : v;
        return map.factor() * v + map.offset();
    };
    if (lowBounded()) _low = image(_low);
    if (highBounded()) _high = image(_high);
    _tol *= map.factor();
    if (map.isReversing()) {
        _tol = -_tol;
        double const low = _low;
        _low = _high;
        _high = low;
        _endCondn = mirrored(_endCondn);
    }
}

Gk_LinMap Gk_Domain::mapTo(Gk_Domain const& target) const {
    double const factor = std::fabs(target._high - target._low) / std::fabs(_high - _low);
    return Gk_LinMap(factor, target._low - _low * factor);
}

double Gk_Domain::principalParam(double x) const {
    if (!isFinite()) return x;
    double const period = std::fabs(_high - _low);
    if (!std::isfinite(x) || !std::isfinite(period) || !(period > 0.0)) return x;

    // Values a few periods away are stepped as translators have always stepped them (the result
    // carries the rounding of the steps). Values farther away are first reduced with fmod, from
    // the value itself, so that no rounding of earlier steps adds up; so are values that stepping
    // cannot move (a period below their precision).
    double const lowest = _low - Gk_Def::FuzzReal;
    auto reduceDown = [&](double v) {
        double rest = RemainderOfDifference(v, _high, period);
        if (std::isnan(rest)) return v;
        if (rest < 0.0) rest += period;
        // high - (period - rest), not high + rest - period: no intermediate beyond the ends.
        return rest == 0.0 ? _high : _high - (period - rest);
    };
    auto reduceUp = [&](double v) {
        double rest = RemainderOfDifference(lowest, v, period);
        if (std::isnan(rest)) return v;
        if (rest < 0.0) rest += period;
        return rest == 0.0 ? lowest : lowest + (period - rest);
    };
    auto stepDown = [&](double v) {
        for (int n = 0; v > _high && n < kMaxPeriodSteps; ++n)
            v -= period;
        return v;
    };
    auto stepUp = [&](double v) {
        for (int n = 0; !Gk_Func::lesseq(_low, v, Gk_Def::FuzzReal) && n < kMaxPeriodSteps; ++n)
            v += period;
        return v;
    };
    if (x > _high) {
        if ((x - _high) / period > kMaxPeriodSteps) x = reduceDown(x);
        x = stepDown(x);
        if (x > _high) x = stepDown(reduceDown(x));
    }
    if (!Gk_Func::lesseq(_low, x, Gk_Def::FuzzReal)) {
        if ((lowest - x) / period > kMaxPeriodSteps) x = reduceUp(x);
        x = stepUp(x);
        if (!Gk_Func::lesseq(_low, x, Gk_Def::FuzzReal)) x = stepUp(reduceUp(x));
    }
    if (x < _low) x = _low;
    return x;
}

double Gk_Domain::stick(double x) const {
    if (Gk_Func::equal(x, _low, _tol) || x < _low) return _low;
    if (Gk_Func::equal(x, _high, _tol)) return _high;
    return x < _high ? x : _high;
}

Gk_Domain Gk_Domain::intersection(Gk_Domain const& other) const {
    double const low = isContained(other._low) ? other._low : _low;
    double const high = isContained(other._high) ? other._high : _high;
    return Gk_Domain(Finite, low, high, Gk_Def::FuzzKnot);
}

double Gk_Domain::locate(double u) const {
    return (1.0 - u) * _low + u * _high;
}

void Gk_Domain::dump(TOVRStreamFormatter& f) const {
    f << "Domain"
      << "( " << _low << ", " << _high << ")";
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_Domain const& domain) {
    domain.dump(f);
    return f;
}
