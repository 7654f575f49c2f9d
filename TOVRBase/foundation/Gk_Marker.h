// Gk_Marker: a named marker (a static name and a value) that identifies engines and exceptions.
#ifndef GK_MARKER_H
#define GK_MARKER_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_Marker {
public:
    Gk_Marker(char const* name = nullptr, long value = 0) : _name(name), _value(value) {}

    char const* name() const { return _name; }
    long value() const { return _value; }

    // Exact byte comparison of the names; the values take no part.
    bool operator==(Gk_Marker const& other) const;
    bool operator<(Gk_Marker const& other) const;
    // Loose comparison: ASCII letters ignore case, and a '#' makes the rest of its name optional
    // ("IGES#5.3" equals "iges"). -1, 0 or 1.
    int compare(Gk_Marker const& other) const;

private:
    char const* _name; // a static text, not owned
    long _value;
};

#endif
