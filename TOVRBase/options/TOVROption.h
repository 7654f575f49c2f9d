// TOVROption: one named translation option: a type fixed by its default value, the value in
// force, and a private flag. Translators make their options from the registered option names,
// set them from typed values or from texts, and read them, optionally letting an environment
// variable override the value. Beside it: a scope guard that gives an option a value for a while,
// and getters that turn a missing option into a fixed value.
#ifndef TOVROPTION_H
#define TOVROPTION_H

#include "TOVRBaseExport.h"
#include "TOVROptionName.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRValue.h"

#include <memory>

class TOVROptionLocalOverride;

// An option is unset while its default value has no type (TOVRValue::TypeUnknown): every query
// then answers TOVR_E_NOT_INITIALIZED and leaves its outputs alone, and the first typed value it
// is given becomes its default and fixes its type for good. The value in force normally has the
// option's type but may hold another after SetValue(TOVRValue const&) with a non-text value or an
// assignment from an option of another type; the readers always convert. A moved-from option acts
// as unset.
//
// Options are kept in the library's arrays, which move their elements as bytes: the option holds
// its parts through owning pointers only.
class TOVRBASE_EXPORT TOVROption {
public:
    // Unset, with the empty name or the given one.
    TOVROption();
    explicit TOVROption(TOVRString const& name);
    // Set options: default and current value are the value, the name is the option name's text.
    TOVROption(TOVROptionName const& name, int value, bool isPrivate);
    TOVROption(TOVROptionName const& name, double value, bool isPrivate);
    TOVROption(TOVROptionName const& name, bool value, bool isPrivate);
    TOVROption(TOVROptionName const& name, TOVRString const& value, bool isPrivate);
    // A text option, decoded in the default code page (a literal would otherwise make a bool).
    TOVROption(TOVROptionName const& name, char const* value, bool isPrivate);
    // The value's type becomes the option's; TypeUnknown leaves the option unset.
    TOVROption(TOVROptionName const& name, TOVRValue const& value, bool isPrivate);
    TOVROption(TOVROption const& other);
    // Takes everything; the source is left unset with its flag false.
    TOVROption(TOVROption&& other) noexcept;
    ~TOVROption();

    // The source's default is taken only into an unset option, so a set option keeps its type;
    // the current value, the name and the flag are always taken, without a type check.
    TOVROption& operator=(TOVROption const& other);
    // As the copy, moving: a default this option does not take stays with the source.
    TOVROption& operator=(TOVROption&& other) noexcept;

    // Typed sets. An unset option takes the value as default and current value. A set option
    // takes a value of its own type, and a bool option an int as (value != 0); any other type is
    // refused with TOVR_E_ERROR_ENCOUNTERED and a message (a warning for the int setter, an error
    // for the others), the option unchanged.
    TOVRResult SetValue(int value);
    TOVRResult SetValue(double value);
    TOVRResult SetValue(bool value);
    TOVRResult SetValue(TOVRString const& value);
    // The text, decoded in the default code page; not the bool setter.
    TOVRResult SetValue(char const* value);
    TOVRResult SetValue(wchar_t const* value);
    // An unset option takes the value whole. A text is parsed into the option's type: a real
    // number for a double option; an integer (decimal, "0x" hexadecimal or leading-0 octal) or
    // else a bool word for an int option; a bool word or else an integer for a bool option; the
    // text itself for a string option. A text that does not parse, or any text for a date option,
    // is refused with an error event; an integer beyond the int range is refused with a warning
    // (never cut to 32 bits). Both give TOVR_E_ERROR_ENCOUNTERED and leave the option unchanged.
    // A value of another type becomes the current value as it is.
    TOVRResult SetValue(TOVRValue const& value);

    TOVRResult IsPrivate(bool& isPrivate) const;
    TOVRResult GetName(TOVRString& name) const;
    // Also on an unset option; always TOVR_S_SUCCESS.
    TOVRResult ChangeName(TOVRString const& name);
    // The default's type; it is written also for an unset option, with TOVR_E_NOT_INITIALIZED.
    TOVRResult GetValueType(TOVRValue::TOVRValueType& type) const;
    // "TOVR" followed by the name as it is (no case mapping; every character kept).
    TOVRString FormEnvVarName(TOVRString const& name) const;

    // The current value converted as TOVRValue converts it; on a failed conversion its failure,
    // the output untouched.
    TOVRResult GetValue(int& value) const;
    TOVRResult GetValue(double& value) const;
    TOVRResult GetValue(bool& value) const;
    TOVRResult GetValue(TOVRString& value) const;
    // With useEnvironment set, the variable FormEnvVarName(name) is read first, parsed by the
    // requested type ("C" numbers, switch words, any text); when it reads, it is the answer
    // (TOVR_S_SUCCESS, with a warning naming the override), the option itself unchanged, also
    // for an unset option. Otherwise, and without the flag, the plain read.
    TOVRResult GetValue(int& value, bool useEnvironment) const;
    TOVRResult GetValue(double& value, bool useEnvironment) const;
    TOVRResult GetValue(bool& value, bool useEnvironment) const;
    TOVRResult GetValue(TOVRString& value, bool useEnvironment) const;
    TOVRResult GetValue(TOVRValue& value) const;

    TOVRResult GetDefaultValue(int& value) const;
    TOVRResult GetDefaultValue(double& value) const;
    TOVRResult GetDefaultValue(bool& value) const;
    TOVRResult GetDefaultValue(TOVRString& value) const;
    TOVRResult GetDefaultValue(TOVRValue& value) const;

    // For dumps: the name, and the current value as text ("\"\"", two quotation marks, for the
    // empty text); the text read's result.
    TOVRResult GetNameAndValueAsString(TOVRString& name, TOVRString& value) const;

private:
    friend class TOVROptionLocalOverride;

    bool IsUnset() const;
    // Makes the parts a moved-from option lacks, so that it can be set again.
    void Revive();
    void SetBoth(TOVRValue const& value);
    void SetCurrent(TOVRValue const& value);
    TOVRResult SetTyped(TOVRValue const& value, char const* typeName, bool asWarning);
    TOVRResult Refuse(char const* givenType, bool asWarning) const;
    TOVRResult RefuseBeyondIntRange(TOVRString const& text) const;
    template <class T>
    TOVRResult ReadCurrent(T& value, char const* requestedType) const;
    template <class T>
    TOVRResult ReadDefault(T& value) const;
    template <class T>
    TOVRResult ReadWithEnvironment(T& value, bool useEnvironment) const;

    std::unique_ptr<TOVRValue> _default;
    std::unique_ptr<TOVRValue> _current;
    std::unique_ptr<TOVRString> _name;
    bool _private;
};

// Gives an option a value for the guard's lifetime and puts the value in force before it back
// afterwards. A null option makes a guard that does nothing.
class TOVRBASE_EXPORT TOVROptionLocalOverride {
public:
    // Throws TOVRException, changing nothing, when the value's type is not that of the option's
    // current value.
    TOVROptionLocalOverride(TOVROption* option, TOVRValue const& value);
    // Assigns the saved value back as it was: a text is not parsed again.
    ~TOVROptionLocalOverride();
    TOVROptionLocalOverride(TOVROptionLocalOverride const&) = delete;
    TOVROptionLocalOverride& operator=(TOVROptionLocalOverride const&) = delete;

private:
    TOVROption* _option;
    TOVRValue _saved;
};

// Getters that never consult the environment: a null option gives a fixed value (-1, false,
// -1.0, the empty text); a value that cannot be read as the type throws Gk_Exception ("TOVROption
// value type can not be converted to int", ... "to bool", "to double", "to string"; value 0), and
// so does an unset option.
class TOVRBASE_EXPORT TOVROptionUtils {
public:
    static int GetIntValue(TOVROption const* option);
    static bool GetBoolValue(TOVROption const* option);
    static double GetDoubleValue(TOVROption const* option);
    static TOVRString GetStringValue(TOVROption const* option);
};

#endif
