#include "TOVRValue.h"

#include "TOVRNumFormatter.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringUtil.h"

#include <climits>
#include <cstring>
#include <type_traits>

char const* const TOVRValue::TOVRValueTypeNames[6] = {"unknown", "double", "int",
                                                      "bool",    "string", "date"};

TOVRValue::TOVRValue() : _narrow(nullptr), _wide(nullptr), _double(0.0), _type(TypeUnknown) {}

TOVRValue::TOVRValue(int value) : TOVRValue() {
    _int = value;
    _type = TypeInt;
}

TOVRValue::TOVRValue(bool value) : TOVRValue() {
    _bool = value;
    _type = TypeBool;
}

TOVRValue::TOVRValue(double value) : TOVRValue() {
    _double = value;
    _type = TypeDouble;
}

TOVRValue::TOVRValue(char const* text, TOVRValueType type) : TOVRValue() {
    _text = TOVRString(text, nullptr);
    _type = type;
    // Made at once: whoever builds a value from narrow text usually wants it back that way.
    static_cast<void>(static_cast<char const*>(*this));
}

TOVRValue::TOVRValue(wchar_t const* text, TOVRValueType type) : TOVRValue() {
    _text = TOVRString(text);
    _type = type;
}

TOVRValue::TOVRValue(TOVRString const& text, TOVRValueType type) : TOVRValue() {
    _text = text;
    _type = type;
}

TOVRValue::TOVRValue(TOVRValue const& other) : TOVRValue() {
    *this = other;
}

TOVRValue::~TOVRValue() {
    DropTextForms();
}

TOVRValue& TOVRValue::operator=(TOVRValue const& other) {
    if (this == &other) return *this;
    DropTextForms();
    _type = other._type;
    switch (_type) {
    case TypeDouble:
    case TypeInt:
    case TypeBool:
        // The whole slot, whichever member it holds.
        std::memcpy(&_double, &other._double, sizeof _double);
        break;
    case TypeString:
    case TypeDate:
        _text = other._text;
        break;
    case TypeUnknown:
        break;
    }
    return *this;
}

void TOVRValue::DropTextForms() {
    TOVRReleaseChars(_narrow);
    TOVRReleaseWideChars(_wide);
}

TOVRResult TOVRValue::SetValue(int value) {
    DropTextForms();
    _int = value;
    _type = TypeInt;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRValue::SetValue(bool value) {
    DropTextForms();
    _bool = value;
    _type = TypeBool;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRValue::SetValue(double value) {
    DropTextForms();
    _double = value;
    _type = TypeDouble;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRValue::SetValue(TOVRString const& text, TOVRValueType type) {
    DropTextForms();
    _text = text;
    _type = type;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRValue::SetValue(char const* text, TOVRValueType type) {
    return SetValue(TOVRString(text, nullptr), type);
}

TOVRResult TOVRValue::SetValue(wchar_t const* text, TOVRValueType type) {
    return SetValue(TOVRString(text), type);
}

TOVRResult TOVRValue::GetValueType(TOVRValueType& type) const {
    type = _type;
    return TOVR_S_SUCCESS;
}

int TOVRValue::Truncate(double value) {
    // Written so that NaN fails the test too; a cast of any of these would be undefined.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
    return static_cast<int>(value);
}

// The three number conversions share one table; T is int, bool or double.
template <class T>
TOVRResult TOVRValue::GetNumber(T& value) const {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    bool word = false;
    switch (_type) {
    case TypeDouble:
        if constexpr (std::is_same_v<T, int>)
            value = Truncate(_double);
        else if constexpr (std::is_same_v<T, bool>)
            value = _double != 0.0; // NaN is not 0, so it is true
        else
            value = _double;
        break;
    case TypeInt:
        value = static_cast<T>(_int);
        break;
    case TypeBool:
        value = static_cast<T>(_bool);
        break;
    case TypeString:
        if (TOVRStringToBool(_text, word).IsSuccess()) {
            value = static_cast<T>(word);
            break;
        }
        if constexpr (std::is_same_v<T, double>) {
            return TOVRStrToNumFormatter("C").FormatStrToDouble(_text, value);
        } else {
            // A text that is no bool word is read as an int, also for a bool.
            int number = 0;
            result = TOVRStrToNumFormatter("C").FormatStrToInt32_t(_text, number);
            if (result.IsSuccess()) value = static_cast<T>(number);
            return result;
        }
    case TypeDate:
    case TypeUnknown:
        return result;
    }
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRValue::GetValue(int& value) const {
    return GetNumber(value);
}

TOVRResult TOVRValue::GetValue(bool& value) const {
    return GetNumber(value);
}

TOVRResult TOVRValue::GetValue(double& value) const {
    return GetNumber(value);
}

TOVRResult TOVRValue::GetValue(TOVRString& text) const {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    TOVRString formatted;
    switch (_type) {
    case TypeDouble:
        formatted = TOVRNumFormatter("C").FormatDouble(_double).replace(',', '.');
        break;
    case TypeInt:
        formatted = TOVRNumFormatter("C").FormatInt(_int);
        break;
    case TypeBool:
        text = TOVRStringFromBool(_bool);
        result = TOVR_S_SUCCESS;
        return result;
    case TypeString:
    case TypeDate:
        text = _text;
        result = TOVR_S_SUCCESS;
        return result;
    case TypeUnknown:
        return result;
    }
    // The formatter gives the empty text only when the unicode services could make none.
    if (formatted.length() == 0) return TOVR_E_FAILURE;
    text = formatted;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRValue::operator char const*() const {
    if (_narrow != nullptr) return _narrow;
    TOVRString text;
    if (GetValue(text).IsSuccess()) TOVRStringToMBCSChars(text, _narrow);
    return _narrow;
}

TOVRValue::operator wchar_t const*() const {
    if (_wide != nullptr) return _wide;
    TOVRString text;
    if (GetValue(text).IsSuccess()) TOVRStringToWideChars(text, _wide);
    return _wide;
}

bool TOVRValue::operator==(TOVRValue const& other) const {
    if (_type != other._type) return false;
    switch (_type) {
    case TypeDouble:
        return _double == other._double;
    case TypeInt:
        return _int == other._int;
    case TypeBool:
        return _bool == other._bool;
    case TypeString:
        return _text.equals(other._text);
    case TypeDate:
    case TypeUnknown:
        return false;
    }
    return false;
}

int TOVRValue::GetHashCode(int key) {
    return TOVRHashFunctions::IntegerMix(key);
}

int TOVRValue::GetHashCode() const {
    switch (_type) {
    case TypeDouble:
        return GetHashCode(Truncate(_double));
    case TypeInt:
        return GetHashCode(_int);
    case TypeBool:
        return GetHashCode(_bool ? 1 : 0);
    case TypeString:
        return _text.hashCode();
    case TypeDate:
    case TypeUnknown:
        return 0;
    }
    return 0;
}

void TOVRValue::Dump(TOVRStreamFormatter& formatter) const {
    switch (_type) {
    case TypeDouble:
        formatter << _double;
        break;
    case TypeInt:
        formatter << _int;
        break;
    case TypeBool:
        formatter << (_bool ? 1 : 0);
        break;
    case TypeString:
        formatter << _text;
        break;
    case TypeDate:
    case TypeUnknown:
        break;
    }
}
