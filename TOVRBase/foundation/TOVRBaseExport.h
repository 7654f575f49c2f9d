// TOVRBASE_EXPORT: marks what libTOVRBase offers to translators and hosts. The library is built
// with hidden visibility, so a class, function or variable without this mark stays private to it.
#ifndef TOVRBASEEXPORT_H
#define TOVRBASEEXPORT_H

// Classes with a vtable that cross the library boundary (exceptions above all) need the mark too:
// their type information must be one object for the library and its users, or a catch by type in a
// translator would miss what the library throws.
#define TOVRBASE_EXPORT __attribute__((visibility("default")))

#endif
