/*
 * Converts between length units by dividing their millimetre factors: from inch to cm, 25.4 / 10 =
 * 2.54.
 */
#include "Gk_Unit.h"

#include "Gk_Def.h"
#include "Gk_Func.h"

#include <cmath>
#include <cstring>

namespace {
constexpr char kUnsetName[] = "unset";
}

Gk_Unit::Gk_Unit() : _factor(-1.0), _name(kUnsetName) {}

Gk_Unit::Gk_Unit(char const* name, double factor) : _factor(factor), _name(name) {}

double Gk_Unit::mapTo(Gk_Unit const& other) const {
    // Dropping the sign makes an unset unit, whose factor is -1.0, convert as if it were 1 mm;
    // call IsSet first where that matters.
    return std::fabs(_factor / other._factor);
}

bool Gk_Unit::operator==(Gk_Unit const& other) const {
    return Gk_Func::equal(_factor, other._factor, Gk_Def::FuzzReal);
}

bool Gk_Unit::IsSet() const {
    return std::strcmp(getName(), kUnsetName) != 0 && _factor > 0.0;
}

char const* Gk_Unit::getName() const {
    // The null check keeps strcmp in IsSet from ever receiving a null pointer.
    char const* const name = _name;
    return name != nullptr ? name : "";
}

// Static objects of other source files must not use these units in their constructors, as the
// order of construction between files is not fixed.
Gk_Unit Gk_Unit::meter("meter", 1000.0);
Gk_Unit Gk_Unit::hecto("hecto", 100000.0);
Gk_Unit Gk_Unit::cm("cm", 10.0);
Gk_Unit Gk_Unit::mm("mm", 1.0);
Gk_Unit Gk_Unit::inch("inch", 25.4);
Gk_Unit Gk_Unit::foot("foot", 25.4 * 12);
Gk_Unit Gk_Unit::yard("yard", 25.4 * 12 * 3);
Gk_Unit Gk_Unit::mile("mile", 25.4 * 12 * 5280);
Gk_Unit Gk_Unit::mils("mils", 25.4 / 1000);
Gk_Unit Gk_Unit::micr("micron", 0.001);
Gk_Unit Gk_Unit::deci("decimeter", 100.0);
Gk_Unit Gk_Unit::km("km", 1000000.0);
Gk_Unit Gk_Unit::uinch("microinch", 25.4 / 1000000);
