// TOVRValue: the library's small variant, a double, an int, a bool, a text or a date (held as
// text), or nothing. Options, property bags and tables keep their values in it.
#ifndef TOVRVALUE_H
#define TOVRVALUE_H

#include "TOVRBaseExport.h"
#include "TOVRHashList.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRStreamFormatter;

// The conversions between the types are fixed and do not depend on the process locale: numbers
// are read and written through the shared "C" parser and formatter. The text forms handed out as
// narrow and wide strings are made once and kept until the value changes, so that callers may
// ask for them repeatedly; making them changes the object even through a const reference, so two
// threads must not ask one value for them at the same time.
class TOVRBASE_EXPORT TOVRValue {
public:
    enum TOVRValueType {
        TypeUnknown = 0,
        TypeDouble = 1,
        TypeInt = 2,
        TypeBool = 3,
        TypeString = 4,
        TypeDate = 5,
    };
    // "unknown", "double", "int", "bool", "string", "date", indexed by the type.
    static char const* const TOVRValueTypeNames[6];

    // TypeUnknown, empty text, number 0.
    TOVRValue();
    TOVRValue(int value);
    TOVRValue(bool value);
    TOVRValue(double value);
    // The text read in the default code page; its narrow form is made at once. The type is the
    // one given, TypeString by default: without the default a literal would be taken for a bool.
    TOVRValue(char const* text, TOVRValueType type = TypeString);
    TOVRValue(wchar_t const* text, TOVRValueType type = TypeString);
    TOVRValue(TOVRString const& text, TOVRValueType type = TypeString);
    TOVRValue(TOVRValue const& other);
    ~TOVRValue();

    // Takes the other value's type and the datum of that type (the text only for the text and
    // date types; a TypeUnknown source copies the type alone).
    TOVRValue& operator=(TOVRValue const& other);

    // Each stores the datum and the type, drops the text forms, and always succeeds. Any type may
    // be given with a text: that is how date values are made.
    TOVRResult SetValue(int value);
    TOVRResult SetValue(bool value);
    TOVRResult SetValue(double value);
    TOVRResult SetValue(TOVRString const& text, TOVRValueType type);
    // So that a literal is stored as text, never as a bool.
    TOVRResult SetValue(char const* text, TOVRValueType type = TypeString);
    TOVRResult SetValue(wchar_t const* text, TOVRValueType type = TypeString);

    TOVRResult GetValueType(TOVRValueType& type) const;
    TOVRValueType GetValueType() const { return _type; }
    bool IsValid() const { return _type != TypeUnknown; }
    bool IsInteger() const { return _type == TypeInt; }

    // The conversions. A double becomes an int truncated toward zero; one outside the int range,
    // and NaN, becomes -2147483648. A text that is a bool word ("Yes", "True", "On", "1", "No",
    // "False", "Off", "0", any letter case) gives 1 or 0, another text is parsed as a 32-bit
    // integer or a double by the "C" parser (TOVR_E_FAILURE for the empty text or a text that is
    // no number). Dates give TOVR_E_INVALID_ARGUMENT, except as text; TypeUnknown always. The
    // output is written only on success.
    TOVRResult GetValue(int& value) const;
    TOVRResult GetValue(bool& value) const;
    TOVRResult GetValue(double& value) const;
    // A double as the "C" formatter writes it (',' replaced by '.'), an int likewise, a bool as
    // "true" or "false", a text or date as its text.
    TOVRResult GetValue(TOVRString& text) const;

    // The text form in the default code page, or as wide characters; null when the value has none
    // (TypeUnknown) or it cannot be converted. Owned by the value and valid until it changes.
    operator char const*() const;
    operator wchar_t const*() const;

    // Equal only with equal types: doubles by floating-point equality (NaN is unequal to itself,
    // 0.0 equals -0.0), ints and bools by value, texts by code points. TypeUnknown values are
    // unequal to everything, and so are dates (which all hash to 0).
    bool operator==(TOVRValue const& other) const;
    bool operator!=(TOVRValue const& other) const { return !(*this == other); }

    // Equal values hash alike. A number is mixed as the 32-bit int it converts to (see
    // GetValue(int&)); a text gives its text's hash code.
    int GetHashCode() const;
    static int GetHashCode(int key);

    // Writes the value through the formatter's operators: a double as a double, an int as an
    // int, a bool as the int 0 or 1, a text as text; nothing for TypeUnknown and dates.
    void Dump(TOVRStreamFormatter& formatter) const;

private:
    void DropTextForms();
    template <class T>
    TOVRResult GetNumber(T& value) const;
    // The int that a double converts to and hashes as.
    static int Truncate(double value);

    TOVRString _text;
    mutable char* _narrow;
    mutable wchar_t* _wide;
    // One slot read as the type says; the text is not read for the number types.
    union {
        double _double;
        int _int;
        bool _bool;
    };
    TOVRValueType _type;
};

template <>
inline int TOVRHashList<TOVRValue>::GetHashValue(TOVRValue const& key) {
    return key.GetHashCode();
}

template <>
inline bool TOVRHashList<TOVRValue>::HashEqualFunction(TOVRValue const& a, TOVRValue const& b) {
    return a == b;
}

// Equal values hash alike, so the own table compares values only where the kept hashes agree.
template <>
struct TOVRHashExactHash<TOVRValue> : std::true_type {};

#endif
