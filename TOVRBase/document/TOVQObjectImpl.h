// TOVQObjectImpl: the base of the implementation objects behind the opaque objects of the public
// document interface, with a use count and an automatic name ("TOVQName[3]").
#ifndef TOVQOBJECTIMPL_H
#define TOVQOBJECTIMPL_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

#include <atomic>

// The interface layer creates and destroys these objects; Ref and Unref only count. The use
// count and the process-wide serial number are atomic, so objects may be made and counted on
// several threads at once and no two named objects of a process share a number.
class TOVRBASE_EXPORT TOVQObjectImpl {
public:
    // Use count 0, empty name; takes no number.
    TOVQObjectImpl();
    // Use count 0, named type + "[" + the next serial number + "]"; the first is 1. The type is
    // read in the default code page.
    explicit TOVQObjectImpl(char const* type);
    virtual ~TOVQObjectImpl();
    TOVQObjectImpl(TOVQObjectImpl const&) = delete;
    TOVQObjectImpl& operator=(TOVQObjectImpl const&) = delete;

    // Each returns the new count; nothing is destroyed at 0 or below.
    int Ref();
    int Unref();

    // The opaque pointer as an object, unchecked: the interface layer hands out only pointers to
    // these objects.
    static TOVQObjectImpl* Cast(void* object);

    void SetName(TOVRString const& name);
    TOVRString GetName() const;

    // The last serial number handed out; never decreased.
    static std::atomic<int> _objectCounter;

private:
    std::atomic<int> _useCount;
    TOVRString _name;
};

#endif
