// TOVRProperty: one user-defined attribute, parameter or building-information property that a
// translator carries from one format to another: a name, a value in text form, a value type, an
// id and a few descriptive texts. Shared through TOVRPropertyHandle.
#ifndef TOVRPROPERTY_H
#define TOVRPROPERTY_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRString.h"

// The property holds data only: it neither parses nor converts the value text, and it stores the
// value type it is given, whatever number that is. Filled at construction; afterwards only the
// built-in flag and the id change.
class TOVRBASE_EXPORT TOVRProperty : public TOVRReferenceCount {
public:
    // What the value text stands for, as the translators agree on it; the property gives the
    // number no meaning of its own.
    enum ValueType : int {
        ValueTypeUnknown = 0,
        ValueTypeString = 1,
        ValueTypeInteger = 2,
        ValueTypeReal = 3,
        ValueTypeBoolean = 4,
        ValueTypeDate = 5
    };

    // Every text is copied. The id starts at 0xFFFFFFFF (only the low 32 bits set) and the
    // built-in flag true.
    TOVRProperty();
    TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value);
    TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value,
                 TOVRString const& userName);
    TOVRProperty(TOVRString const& name, ValueType type, TOVRString const& value,
                 TOVRString const& userName, TOVRString const& first, TOVRString const& second,
                 TOVRString const& third);
    ~TOVRProperty() override;

    // The spelling is the one translators call.
    void SetBuilInParamFlag(bool builtIn);

    // The name, or the user name (also an empty one) when the property is not built in; then the
    // value and the value type.
    void GetData(TOVRString& name, TOVRString& value, int& type) const;
    // Every field; the first output is always the name, whatever the flag.
    void GetData(TOVRString& name, TOVRString& value, int& type, TOVRString& userName,
                 bool& builtIn, TOVRString& first, TOVRString& second, TOVRString& third) const;

    void SetID(unsigned long id);
    unsigned long GetID() const;

private:
    TOVRString _name;
    TOVRString _value;
    ValueType _type;
    unsigned long _id;
    TOVRString _userName;
    TOVRString _first;
    TOVRString _second;
    TOVRString _third;
    bool _builtIn;
};

TOVR_DECLARE_HANDLE(TOVRProperty);

#endif
