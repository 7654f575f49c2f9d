// TOVQValueImpl: the implementation object of a typed value of the public document interface.
#ifndef TOVQVALUEIMPL_H
#define TOVQVALUEIMPL_H

#include "TOVQObjectImpl.h"
#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRValue.h"

class TOVRBASE_EXPORT TOVQValueImpl : public TOVQObjectImpl {
public:
    // Named "TOVQValue[n]"; holds a copy of the value.
    explicit TOVQValueImpl(TOVRValue const& value);
    ~TOVQValueImpl() override;

    TOVRResult GetValue(TOVRValue& value) const;

    // The held value's text, narrow (default code page) or wide; null when it has none. Made on
    // first use and kept by the object, valid while it lives; making it changes the object, so
    // two threads must not ask one object for it at the same time.
    operator char const*() const;
    operator wchar_t const*() const;

private:
    TOVRValue _value;
};

#endif
