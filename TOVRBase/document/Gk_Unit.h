// Gk_Unit: a length unit as a value, its size in millimetres and a narrow name, with the named
// units of the geometry code.
#ifndef GK_UNIT_H
#define GK_UNIT_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_Unit {
public:
    // Not set: factor -1.0, name "unset".
    Gk_Unit();
    // The name is copied; factor is the size of the unit in millimetres.
    Gk_Unit(char const* name, double factor);

    // |this factor / other factor|: what a length in this unit is multiplied by to express it in
    // the other. A zero factor of the other gives an infinity or NaN, unguarded.
    double mapTo(Gk_Unit const& other) const;
    // The factors within Gk_Def::FuzzReal; names are not compared.
    bool operator==(Gk_Unit const& other) const;
    // The name is not "unset" and the factor is above 0.
    bool IsSet() const;

    double getFactor() const { return _factor; }
    char const* getName() const;

    // Built when the library is loaded. The products and quotients are the double results of
    // the written expressions: uinch (25.4 / 1e6) and mils (25.4 / 1000) differ in their last
    // bits from the micro-inch and milli-inch sizes of the TOVRUnit table.
    static Gk_Unit meter; // "meter", 1000
    static Gk_Unit hecto; // "hecto", 100000
    static Gk_Unit cm;    // "cm", 10
    static Gk_Unit mm;    // "mm", 1
    static Gk_Unit inch;  // "inch", 25.4
    static Gk_Unit foot;  // "foot", 25.4 * 12
    static Gk_Unit yard;  // "yard", 25.4 * 12 * 3
    static Gk_Unit mile;  // "mile", the foot factor * 5280
    static Gk_Unit mils;  // "mils", 25.4 / 1000
    static Gk_Unit micr;  // "micron", 0.001
    static Gk_Unit deci;  // "decimeter", 100
    static Gk_Unit km;    // "km", 1000000
    static Gk_Unit uinch; // "microinch", 25.4 / 1000000

private:
    double _factor;
    Gk_String _name;
};

#endif
