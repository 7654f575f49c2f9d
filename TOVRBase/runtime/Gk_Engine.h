// Gk_Engine: a named object that is entered in a process-wide registry for as long as it exists.
// Gk_System is the engine of the process itself; sibling libraries add their own.
#ifndef GK_ENGINE_H
#define GK_ENGINE_H

#include "Gk_Marker.h"
#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"

class TOVRBASE_EXPORT Gk_Engine : public Gk_Marker {
public:
    // An entry of an engine's file-selector list. The library makes none: its fields are the
    // callers'.
    struct SlctDes {
        char const* description;
        char const* pattern;
    };

    // Copies the marker's name and value, then appends the engine to the registry.
    explicit Gk_Engine(Gk_Marker const& marker);
    // Takes the engine out of the registry (its first entry; the later ones move down).
    virtual ~Gk_Engine();
    // An engine is registered by being made, once: copies would be unregistered engines or
    // entries that outlive their engine.
    Gk_Engine(Gk_Engine const&) = delete;
    Gk_Engine& operator=(Gk_Engine const&) = delete;

    virtual void setAmbient(bool ambient);
    virtual void startEngine();
    virtual void stopEngine();
    // Null.
    virtual char const* shortName() const;
    virtual char const* exportExtn() const;
    // An empty list.
    virtual TOVRDynamicArray<SlctDes> fileSelector() const;

    // The registry: plain pointers, made on first use, owning nothing. Both give the same array.
    static TOVRDynamicArray<Gk_Engine*>& _engines();
    static TOVRDynamicArray<Gk_Engine*>& fetchStack();

    // Byte order of the names.
    bool operator<(Gk_Engine const& other) const { return Gk_Marker::operator<(other); }

    // Keeps the program's arguments (not copied).
    static void setProgArgs(int argc, char** argv);
    static int argc;
    static char** argv;
};

#endif
