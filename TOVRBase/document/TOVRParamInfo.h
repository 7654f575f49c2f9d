// TOVRParamInfo: a typed, named parameter of a document with a value and a unit text.
#ifndef TOVRPARAMINFO_H
#define TOVRPARAMINFO_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRValue.h"

// 32-bit; 0 is the default.
enum TOVRParameterType : int {
    TOVRParameterType_Unknown = 0,
    TOVRParameterType_Length = 1,
    TOVRParameterType_Angle = 2,
    TOVRParameterType_Real = 3,
    TOVRParameterType_Integer = 4,
    TOVRParameterType_Boolean = 5,
    TOVRParameterType_String = 6,
};

// An unset value or unit, and a value of TOVRValue::TypeUnknown, are TOVR_E_INVALID_ARGUMENT.
class TOVRBASE_EXPORT TOVRParamInfo {
public:
    TOVRParamInfo();
    ~TOVRParamInfo();

    TOVRResult SetType(TOVRParameterType const& type);
    TOVRResult GetType(TOVRParameterType& type) const;
    // Any name, the empty one included.
    TOVRResult SetName(TOVRString const& name);
    TOVRResult GetName(TOVRString& name) const;
    // A value of TOVRValue::TypeUnknown is refused and the stored value stays.
    TOVRResult SetValue(TOVRValue const& value);
    // Refused, output untouched, while no value is stored.
    TOVRResult GetValue(TOVRValue& value) const;
    // Any unit text, the empty one included; but GetUnit refuses an empty one.
    TOVRResult SetUnit(TOVRString const& unit);
    TOVRResult GetUnit(TOVRString& unit) const;

private:
    TOVRParameterType _type;
    TOVRString _name;
    TOVRValue _value;
    TOVRString _unit;
};

#endif
