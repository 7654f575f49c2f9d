// TOVRObject: a counted object that carries a type name, for the few places that ask an object
// what it is.
#ifndef TOVROBJECT_H
#define TOVROBJECT_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"

class TOVRBASE_EXPORT TOVRObject : public TOVRReferenceCount {
public:
    explicit TOVRObject(char const* typeName);
    ~TOVRObject() override;
    // The name is owned; a copy would free it twice.
    TOVRObject(TOVRObject const&) = delete;
    TOVRObject& operator=(TOVRObject const&) = delete;

    // Exact, case-sensitive comparison of the type names; no inheritance test.
    virtual bool IsKindOf(char const* name);
    char const* GetTypeName() const { return _typeName; }

private:
    char* _typeName;
};

#endif
