/*
 * Holds a default value, a current value and a name behind owning pointers, and tests through
 * IsUnset whether they can be used. Typed setters meet in SetTyped, while SetValue(TOVRValue
 * const&) parses texts by the default's type; accepted values are stored by SetBoth on an unset
 * option and by SetCurrent on a set one. Typed reads pass through ReadCurrent or ReadDefault, with
 * ReadWithEnvironment placed in front when a variable may answer first. The private helpers
 * dereference the pointers unchecked, so the unset test has to come before them. The scope guard
 * and the static getters at the end are built on the same reads and writes.
 */
#include "TOVROption.h"

#include "Gk_Exception.h"
#include "Gk_StringParser.h"
#include "TOVRDebug.h"
#include "TOVREnvironment.h"
#include "TOVRError.h"
#include "TOVRException.h"
#include "TOVROptionsText.h"
#include "TOVRStringUtil.h"
#include "TOVRWarning.h"

#include <climits>

namespace {

// A tag outside 0 to 5 is answered with "unknown" and never used as an index, so a message can be
// formed for any type value.
char const* TypeName(TOVRValue::TOVRValueType type) {
    int const tag = static_cast<int>(type);
    return tag >= 0 && tag < 6 ? TOVRValue::TOVRValueTypeNames[tag] : "unknown";
}

// These overloads turn the static type of the caller's output variable into the word for the
// message. The argument is not read, so its content does not matter.
char const* RequestedTypeName(int const&) {
    return "int";
}
char const* RequestedTypeName(double const&) {
    return "double";
}
char const* RequestedTypeName(bool const&) {
    return "bool";
}
char const* RequestedTypeName(TOVRString const&) {
    return "string";
}

// The integer of a text, when the whole text has the integer syntax and the value fits an int.
enum class IntegerText { None, Fits, BeyondRange };
// Writes the output for Fits alone; the other two answers leave it as it was. The number is
// compared as a long before the cast: with a 64-bit long, "3000000000" gives BeyondRange, while
// "42" gives Fits and 42.
IntegerText ParseInteger(TOVRString const& text, int& value) {
    Gk_StringParser parser(text);
    if (!parser.isInteger(0)) return IntegerText::None;
    long const number = parser.intValue();
    if (number < INT_MIN || number > INT_MAX) return IntegerText::BeyondRange;
    value = static_cast<int>(number);
    return IntegerText::Fits;
}

// A missing part is replaced by a default-made one, so a copy taken from a moved-from option has
// all its parts.
template <class T>
std::unique_ptr<T> CopyOf(std::unique_ptr<T> const& part) {
    return part ? std::make_unique<T>(*part) : std::make_unique<T>();
}

} // namespace

TOVROption::TOVROption() : TOVROption(TOVRString()) {}

TOVROption::TOVROption(TOVRString const& name)
    : _default(std::make_unique<TOVRValue>()), _current(std::make_unique<TOVRValue>()),
      _name(std::make_unique<TOVRString>(name)), _private(false) {}

TOVROption::TOVROption(TOVROptionName const& name, TOVRValue const& value, bool isPrivate)
    : _default(std::make_unique<TOVRValue>(value)), _current(std::make_unique<TOVRValue>(value)),
      _name(std::make_unique<TOVRString>(name.GetText())), _private(isPrivate) {}

TOVROption::TOVROption(TOVROptionName const& name, int value, bool isPrivate)
    : TOVROption(name, TOVRValue(value), isPrivate) {}

TOVROption::TOVROption(TOVROptionName const& name, double value, bool isPrivate)
    : TOVROption(name, TOVRValue(value), isPrivate) {}

TOVROption::TOVROption(TOVROptionName const& name, bool value, bool isPrivate)
    : TOVROption(name, TOVRValue(value), isPrivate) {}

TOVROption::TOVROption(TOVROptionName const& name, TOVRString const& value, bool isPrivate)
    : TOVROption(name, TOVRValue(value, TOVRValue::TypeString), isPrivate) {}

TOVROption::TOVROption(TOVROptionName const& name, char const* value, bool isPrivate)
    : TOVROption(name, TOVRString(value), isPrivate) {}

TOVROption::TOVROption(TOVROption const& other)
    : _default(CopyOf(other._default)), _current(CopyOf(other._current)),
      _name(other._name ? std::make_unique<TOVRString>(*other._name)
                        : std::make_unique<TOVRString>()),
      _private(other._private) {}

TOVROption::TOVROption(TOVROption&& other) noexcept
    : _default(std::move(other._default)), _current(std::move(other._current)),
      _name(std::move(other._name)), _private(other._private) {
    // Moving the pointers leaves them null in the source, but a bool is merely copied, so the flag
    // has to be reset by hand.
    other._private = false;
}

TOVROption::~TOVROption() = default;

// An int option with default 5, assigned from a double option whose current value is 2.5, keeps
// the default 5 and the type int but then holds 2.5 as its current value.
TOVROption& TOVROption::operator=(TOVROption const& other) {
    if (this == &other) return *this;
    // Copies first: nothing of this option changes unless all of them could be made.
    std::unique_ptr<TOVRValue> newDefault = IsUnset() ? CopyOf(other._default) : nullptr;
    std::unique_ptr<TOVRValue> newCurrent = CopyOf(other._current);
    std::unique_ptr<TOVRString> newName =
        other._name ? std::make_unique<TOVRString>(*other._name) : std::make_unique<TOVRString>();
    // A null pointer here means that this option already had a type and keeps its own default.
    // From here on only pointers and a bool change hands, which cannot fail.
    if (newDefault) _default = std::move(newDefault);
    _current = std::move(newCurrent);
    _name = std::move(newName);
    _private = other._private;
    return *this;
}

TOVROption& TOVROption::operator=(TOVROption&& other) noexcept {
    if (this == &other) return *this;
    // IsUnset must be asked before the current value and the name are replaced, because it looks
    // at those pointers too. Whether or not the default is taken, the source loses its current
    // value and name and so counts as unset.
    if (IsUnset() && other._default) _default = std::move(other._default);
    _current = std::move(other._current);
    _name = std::move(other._name);
    _private = other._private;
    other._private = false;
    return *this;
}

// The null tests come first because the type is read through _default. The default's type decides,
// so a current value of another type does not make an option unset.
bool TOVROption::IsUnset() const {
    return !_default || !_current || !_name || _default->GetValueType() == TOVRValue::TypeUnknown;
}

void TOVROption::Revive() {
    if (!_default) _default = std::make_unique<TOVRValue>();
    if (!_current) _current = std::make_unique<TOVRValue>();
    if (!_name) _name = std::make_unique<TOVRString>();
}

void TOVROption::SetBoth(TOVRValue const& value) {
    // An option whose parts were moved away also counts as unset and arrives here, and both
    // assignments write through the pointers.
    Revive();
    *_default = value;
    *_current = value;
}

// Neither the pointer nor the type is checked: the caller has ruled out an unset option or called
// Revive, and answers for the value's type.
void TOVROption::SetCurrent(TOVRValue const& value) {
    *_current = value;
}

// The stored type in the message is that of the default, even when the current value has another
// one. _name and _default are read unchecked, so callers deal with unset options before they
// refuse.
TOVRResult TOVROption::Refuse(char const* givenType, bool asWarning) const {
    char const* const format =
        "TOVROption::SetValue: Specified type (%s) doesn't match stored type (%s) for option '%s'.";
    std::string const name = TOVROptionsAscii(*_name);
    char const* const storedType = TypeName(_default->GetValueType());
    if (asWarning)
        TOVRWarning::Printf(format, givenType, storedType, name.c_str());
    else
        TOVRError::Printf(format, givenType, storedType, name.c_str());
    return TOVR_E_ERROR_ENCOUNTERED;
}

TOVRResult TOVROption::RefuseBeyondIntRange(TOVRString const& text) const {
    TOVRWarning::Printf("TOVROption::SetValue: Value '%s' is beyond the int range for option '%s'.",
                        TOVROptionsAscii(text).c_str(), TOVROptionsAscii(*_name).c_str());
    return TOVR_E_ERROR_ENCOUNTERED;
}

// The unset test must come first, since _default may be null. For an int option with default 10,
// an int 20 changes the current value only; a double 2.5 is then refused and 20 stays. typeName
// serves just the message.
TOVRResult TOVROption::SetTyped(TOVRValue const& value, char const* typeName, bool asWarning) {
    TOVRResult result = TOVR_S_SUCCESS;
    if (IsUnset())
        SetBoth(value);
    else if (_default->GetValueType() == value.GetValueType())
        SetCurrent(value);
    else
        result = Refuse(typeName, asWarning);
    return result;
}

TOVRResult TOVROption::SetValue(int value) {
    // A bool option takes an int too; any other refusal of an int is only a warning.
    if (!IsUnset() && _default->GetValueType() == TOVRValue::TypeBool) {
        // The int is turned into a bool before it is stored, so the current value keeps the
        // option's type: 7 is stored as true, 0 as false. An unset option does not come this way
        // and becomes an int option.
        SetCurrent(TOVRValue(value != 0));
        return TOVR_S_SUCCESS;
    }
    return SetTyped(TOVRValue(value), "int", true);
}

TOVRResult TOVROption::SetValue(double value) {
    return SetTyped(TOVRValue(value), "double", false);
}

TOVRResult TOVROption::SetValue(bool value) {
    return SetTyped(TOVRValue(value), "bool", false);
}

TOVRResult TOVROption::SetValue(TOVRString const& value) {
    return SetTyped(TOVRValue(value, TOVRValue::TypeString), "string", false);
}

TOVRResult TOVROption::SetValue(char const* value) {
    return SetValue(TOVRString(value));
}

TOVRResult TOVROption::SetValue(wchar_t const* value) {
    return SetValue(TOVRString(value));
}

// Unlike the typed setters, this one does not compare types: a non-text value is stored as it is,
// so a double given to an int option makes the current value a double. A text is converted first,
// so storing it keeps the option's type. The cases that find no reading break out of the switch
// and meet in the refusal at the end.
TOVRResult TOVROption::SetValue(TOVRValue const& value) {
    TOVRResult result = TOVR_S_SUCCESS;
    if (IsUnset()) {
        SetBoth(value);
        return result;
    }
    if (value.GetValueType() != TOVRValue::TypeString) {
        SetCurrent(value);
        return result;
    }
    TOVRString text;
    value.GetValue(text);
    int number = 0;
    bool word = false;
    switch (_default->GetValueType()) {
    case TOVRValue::TypeDouble: {
        // The parsed number is stored as a double. A text that is not a real number goes straight
        // to the refusal, as no bool words are tried for this type.
        Gk_StringParser parser(text);
        if (parser.isReal(0)) {
            SetCurrent(TOVRValue(parser.realValue()));
            return result;
        }
        break;
    }
    case TOVRValue::TypeInt:
        switch (ParseInteger(text, number)) {
        case IntegerText::Fits:
            SetCurrent(TOVRValue(number));
            return result;
        case IntegerText::BeyondRange:
            // Returns at once: the text was recognised as an integer, so it is neither tried as a
            // bool word nor reported as a type mismatch.
            return RefuseBeyondIntRange(text);
        case IntegerText::None:
            break;
        }
        if (TOVRStringToBool(text, word).IsSuccess()) {
            // The word is stored as 1 or 0, not as a bool, so that the current value stays an int.
            SetCurrent(TOVRValue(word ? 1 : 0));
            return result;
        }
        break;
    // The order is the reverse of the int case: words are tried first, and an integer counts as
    // true when it is not zero.
    case TOVRValue::TypeBool:
        if (TOVRStringToBool(text, word).IsSuccess()) {
            SetCurrent(TOVRValue(word));
            return result;
        }
        switch (ParseInteger(text, number)) {
        case IntegerText::Fits:
            SetCurrent(TOVRValue(number != 0));
            return result;
        case IntegerText::BeyondRange:
            return RefuseBeyondIntRange(text);
        case IntegerText::None:
            break;
        }
        break;
    case TOVRValue::TypeString:
        SetCurrent(value);
        return result;
    default:
        break;
    }
    // Nothing has been stored on any path that leads here, so the current value is still the
    // earlier one.
    return Refuse("string", false);
}

TOVRResult TOVROption::IsPrivate(bool& isPrivate) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    isPrivate = _private;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROption::GetName(TOVRString& name) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    name = *_name;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROption::ChangeName(TOVRString const& name) {
    // The name may have been moved away, in which case a new one is made. Naming such an option
    // does not make it set, since its values are still missing.
    if (_name)
        *_name = name;
    else
        _name = std::make_unique<TOVRString>(name);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVROption::GetValueType(TOVRValue::TOVRValueType& type) const {
    // After a move assignment into a set option, the source may still hold its default; its real
    // type is then written although the result is TOVR_E_NOT_INITIALIZED. Callers should go by the
    // result, not by the type.
    type = _default ? _default->GetValueType() : TOVRValue::TypeUnknown;
    return IsUnset() ? TOVR_E_NOT_INITIALIZED : TOVR_S_SUCCESS;
}

// The name "/XTesk/CheckBody" gives "TOVR/XTesk/CheckBody". The prefix is built once, on the first
// call.
TOVRString TOVROption::FormEnvVarName(TOVRString const& name) const {
    static TOVRString const prefix(L"TOVR");
    return prefix + name;
}

template <class T>
TOVRResult TOVROption::ReadCurrent(T& value, char const* requestedType) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    // TOVRValue does the conversion from whatever type the current value has. A failure is
    // reported as debug output, and its result is passed on unchanged.
    result = _current->GetValue(value);
    if (!result.IsSuccess())
        TOVRDebug::Printf(
            "TOVROption::GetValue: Requested type (%s) doesn't match stored type (%s) for "
            "option '%s'.",
            requestedType, TypeName(_default->GetValueType()), TOVROptionsAscii(*_name).c_str());
    return result;
}

template <class T>
TOVRResult TOVROption::ReadDefault(T& value) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    // A failed conversion is told by the result alone; no message is printed, unlike for the
    // current value.
    result = _default->GetValue(value);
    return result;
}

TOVRResult TOVROption::GetValue(int& value) const {
    return ReadCurrent(value, RequestedTypeName(value));
}

TOVRResult TOVROption::GetValue(double& value) const {
    return ReadCurrent(value, RequestedTypeName(value));
}

TOVRResult TOVROption::GetValue(bool& value) const {
    return ReadCurrent(value, RequestedTypeName(value));
}

TOVRResult TOVROption::GetValue(TOVRString& value) const {
    return ReadCurrent(value, RequestedTypeName(value));
}

namespace {

// The override warnings: numbers name the variable, the others the option.
void WarnOverridden(int value, TOVRString const& variable, TOVRString const&) {
    TOVRWarning::Printf("%s value overridden to %d by environment variable",
                        TOVROptionsAscii(variable).c_str(), value);
}
void WarnOverridden(double value, TOVRString const& variable, TOVRString const&) {
    TOVRWarning::Printf("%s value overridden to %7.3g by environment variable",
                        TOVROptionsAscii(variable).c_str(), value);
}
void WarnOverridden(bool value, TOVRString const&, TOVRString const& option) {
    TOVRWarning::Printf("%s value overridden to %s by environment variable",
                        TOVROptionsAscii(option).c_str(), value ? "On" : "Off");
}
void WarnOverridden(TOVRString const& value, TOVRString const&, TOVRString const& option) {
    TOVRWarning::Printf("%s value overridden to %s by environment variable",
                        TOVROptionsAscii(option).c_str(), TOVROptionsAscii(value).c_str());
}

} // namespace

// The environment is read before the option's state, so that an unset option still gives the
// variable's value. The variable is read into a local: the output changes only when it is the
// answer.
template <class T>
TOVRResult TOVROption::ReadWithEnvironment(T& value, bool useEnvironment) const {
    // A moved-from option has no name to form a variable from, so it goes on to the plain read,
    // which reports it as unset. A variable that is missing or does not parse as T also leads
    // there, without a message.
    if (useEnvironment && _name) {
        TOVRString const variable = FormEnvVarName(*_name);
        T overridden{};
        if (TOVREnvironment::GetVariable(variable, overridden).IsSuccess()) {
            // The variable is parsed as the requested type, and the option's own type plays no
            // part: an int read of a string option succeeds when the variable holds an integer.
            value = overridden;
            WarnOverridden(overridden, variable, *_name);
            return TOVR_S_SUCCESS;
        }
    }
    return GetValue(value);
}

TOVRResult TOVROption::GetValue(int& value, bool useEnvironment) const {
    return ReadWithEnvironment(value, useEnvironment);
}

TOVRResult TOVROption::GetValue(double& value, bool useEnvironment) const {
    return ReadWithEnvironment(value, useEnvironment);
}

TOVRResult TOVROption::GetValue(bool& value, bool useEnvironment) const {
    return ReadWithEnvironment(value, useEnvironment);
}

TOVRResult TOVROption::GetValue(TOVRString& value, bool useEnvironment) const {
    return ReadWithEnvironment(value, useEnvironment);
}

TOVRResult TOVROption::GetValue(TOVRValue& value) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    // The value is handed out unconverted, so its type can differ from the one GetValueType
    // reports.
    value = *_current;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROption::GetDefaultValue(int& value) const {
    return ReadDefault(value);
}

TOVRResult TOVROption::GetDefaultValue(double& value) const {
    return ReadDefault(value);
}

TOVRResult TOVROption::GetDefaultValue(bool& value) const {
    return ReadDefault(value);
}

TOVRResult TOVROption::GetDefaultValue(TOVRString& value) const {
    return ReadDefault(value);
}

TOVRResult TOVROption::GetDefaultValue(TOVRValue& value) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    value = *_default;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROption::GetNameAndValueAsString(TOVRString& name, TOVRString& value) const {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (IsUnset()) return result;
    TOVRString text;
    result = GetValue(text);
    name = *_name;
    // A current value that cannot be read as text also leaves the local text empty and is shown as
    // two quotation marks; the result tells the two cases apart. The name is written in both.
    value = text.length() == 0 ? TOVRString(L"\"\"") : text;
    return result;
}

// The guard keeps a plain pointer, so the option must outlive it. On an int option holding 3, a
// guard with 8 puts 8 in force until it ends and then brings back 3; a guard with 2.5 throws.
TOVROptionLocalOverride::TOVROptionLocalOverride(TOVROption* option, TOVRValue const& value)
    : _option(option) {
    if (_option == nullptr) return;
    _option->GetValue(_saved);
    // The comparison is with the current value's type, not the default's. The test stands before
    // the set because a constructor that throws gets no destructor call, so nothing would put the
    // old value back.
    if (value.GetValueType() != _saved.GetValueType())
        throw TOVRException(TOVRString(L"TOVROptionLocalOverride: the value's type differs from "
                                       L"the type of the option's current value"));
    _option->SetValue(value);
}

TOVROptionLocalOverride::~TOVROptionLocalOverride() {
    if (_option == nullptr) return;
    try {
        // The option may have been moved from during the guard's lifetime, and SetCurrent needs
        // the pointer to be there. Guards on the same option must end in reverse order of their
        // making, as nested scopes do, because each restores what it found.
        _option->Revive();
        _option->SetCurrent(_saved);
    } catch (...) {
        // Nothing may leave a destructor; the option keeps the overriding value.
    }
    _option = nullptr;
}

namespace {

// T is deduced from the value for a missing option, so that argument also picks which GetValue
// overload runs: -1 reads an int, -1.0 a double. Any result other than TOVR_S_SUCCESS throws, and
// the half-made value is not returned.
template <class T>
T ReadOrThrow(TOVROption const* option, T missing, char const* message) {
    if (option == nullptr) return missing;
    T value{};
    if (option->GetValue(value) != TOVR_S_SUCCESS) throw Gk_Exception(message, 0);
    return value;
}

} // namespace

// A result of -1 can mean a null option or a stored -1; callers who must tell them apart have to
// test the pointer themselves.
int TOVROptionUtils::GetIntValue(TOVROption const* option) {
    return ReadOrThrow(option, -1, "TOVROption value type can not be converted to int");
}

// Here too a null option looks the same as one that holds false.
bool TOVROptionUtils::GetBoolValue(TOVROption const* option) {
    return ReadOrThrow(option, false, "TOVROption value type can not be converted to bool");
}

double TOVROptionUtils::GetDoubleValue(TOVROption const* option) {
    return ReadOrThrow(option, -1.0, "TOVROption value type can not be converted to double");
}

// The fallback must be a TOVRString object, since its type selects the text read; a null option
// and an option with an empty text give equal results.
TOVRString TOVROptionUtils::GetStringValue(TOVROption const* option) {
    return ReadOrThrow(option, TOVRString(),
                       "TOVROption value type can not be converted to string");
}
