#include "TOVRStringUtil.h"

#include "TOVRNeverDestroyed.h"
#include "TOVRScratchBuffer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <langinfo.h>
#include <memory>
#include <numeric>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

// The room a scratch buffer takes for a text size: none for the sizes below 1 that a failed
// measure gives. Most texts that pass through these functions (numbers, option values, names)
// are short, and stay inside their buffers.
std::size_t Room(int size) {
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

// A text's UTF-16 units with their terminator; units() is null when the form could not be made,
// and for a text without a string object.
class Utf16Form {
public:
    explicit Utf16Form(TOVRString const& text)
        : _size(text.getImpl() != nullptr ? text.getConvertToUTF16Size() : 0), _array(Room(_size)) {
        if (_size < 1 || text.convertToUTF16(_array.data(), _size) != TOVR_S_SUCCESS) return;
        _units = _array.data();
    }

    unsigned short* units() { return _units; }
    // In units, without the terminator.
    int length() const { return _units != nullptr ? _size - 1 : 0; }

private:
    int _size;
    TOVRScratchBuffer<unsigned short, 64> _array;
    unsigned short* _units = nullptr;
};

// A text's wide (UTF-32) characters with their terminator; chars() is null when the form could not
// be made, a size below 1 included.
class WideForm {
public:
    explicit WideForm(TOVRString const& text)
        : _size(text.getConvertToWideCharacterSize()), _array(Room(_size)) {
        if (_size < 1 || text.convertToWideCharacter(_array.data(), _size) != TOVR_S_SUCCESS)
            return;
        _chars = _array.data();
    }

    int size() const { return _size; }
    wchar_t* chars() { return _chars; }

private:
    int _size;
    TOVRScratchBuffer<wchar_t, 64> _array;
    wchar_t* _chars = nullptr;
};

// The number parsers read the text's US-ASCII form, in which every character beyond US-ASCII is the
// converter's substitute 0x1A. It is made from the UTF-16 units, which costs no converter: a
// supplementary character gives two 0x1A instead of one, and no parser reads past the first.
class AsciiNumberText {
public:
    // A text without a string object is no number: the conversions never throw.
    explicit AsciiNumberText(TOVRString const& text)
        : _form(text), _bytes(Room(_form.length() + 1)) {
        unsigned short const* units = _form.units();
        if (units == nullptr) return;
        char* bytes = _bytes.data();
        int const n = _form.length();
        for (int i = 0; i <= n; ++i)
            bytes[i] = units[i] < 0x80 ? static_cast<char>(units[i]) : '\x1a';
        _chars = bytes;
    }

    char const* chars() const { return _chars; }
    // Without the terminator.
    int length() const { return _form.length(); }

private:
    Utf16Form _form;
    TOVRScratchBuffer<char, 64> _bytes;
    char const* _chars = nullptr;
};

// errno as the caller had it, whatever strtod leaves in it.
class ErrnoKeeper {
public:
    ErrnoKeeper() : _saved(errno) { errno = 0; }
    ~ErrnoKeeper() { errno = _saved; }
    ErrnoKeeper(ErrnoKeeper const&) = delete;
    ErrnoKeeper& operator=(ErrnoKeeper const&) = delete;

private:
    int _saved;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The white space that strtol and its kin skip, in the "C" locale.
char const* SkipSpace(char const* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    return s;
}

// atoi and atoll: white space, an optional sign, digits, in base 10. from_chars reads the digits
// (and a minus sign) without strtoll's locale and errno. A number beyond the type is refused,
// where atoi's result would be undefined. No digits give 0.
bool ParseSigned(char const* s, char const* end, long long min, long long max, long long& value) {
    char const* p = SkipSpace(s);
    // from_chars takes no plus sign; after one, only digits may follow ("+-1" is no number).
    if (*p == '+') {
        ++p;
        if (!IsDigit(*p)) {
            value = 0;
            return true;
        }
    }
    long long v = 0;
    std::from_chars_result const r = std::from_chars(p, end, v, 10);
    if (r.ec == std::errc::invalid_argument)
        v = 0;
    else if (r.ec != std::errc() || v < min || v > max)
        return false;
    value = v;
    return true;
}

// The integer rule of atoi: a value of 0 counts only when the text begins with the digit 0 ("0",
// "0abc"), so " 0", "+0", "-0" and a text of letters fail.
template <long long kMin, long long kMax>
bool ParseInteger(char const* s, char const* end, long long& value) {
    long long v = 0;
    if (!ParseSigned(s, end, kMin, kMax, v) || (v == 0 && *s != '0')) return false;
    value = v;
    return true;
}

// strtoul and strtoull, as they are: every text gives a value (0 without digits, the largest
// value beyond the range, a negated one after a minus sign).
template <class T>
bool ParseUnsigned(char const* s, char const*, T& value) {
    ErrnoKeeper keeper;
    if constexpr (std::is_same<T, unsigned long>::value)
        value = std::strtoul(s, nullptr, 10);
    else
        value = std::strtoull(s, nullptr, 10);
    return true;
}

// atof in the current locale: the longest prefix that strtod reads. A plain decimal text in a
// locale whose decimal point is '.' goes through from_chars instead, which gives the same
// correctly rounded value several times faster; everything else (other decimal points,
// hexadecimal, inf and nan, out of range) is left to strtod. A value of 0 counts only when the
// text spells a zero, so "0.0abc" fails; a number beyond the double range fails too.
bool ParseDouble(char const* s, char const* end, double& value) {
    double v = 0;
    char const* p = SkipSpace(s);
    char const* q = *p == '+' || *p == '-' ? p + 1 : p;
    bool const decimal =
        (IsDigit(*q) || *q == '.') && !(q[0] == '0' && (q[1] == 'x' || q[1] == 'X'));
    bool parsed = false;
    if (decimal) {
        // nl_langinfo rather than localeconv, which rebuilds its whole record on every call.
        char const* const point = nl_langinfo(RADIXCHAR);
        if (point[0] == '.' && point[1] == '\0')
            parsed = std::from_chars(*p == '+' ? q : p, end, v).ec == std::errc();
    }
    if (!parsed) {
        ErrnoKeeper keeper;
        v = std::strtod(s, nullptr);
        // Beyond the double range: an infinity that the text did not spell.
        if (errno == ERANGE && std::isinf(v)) return false;
    }
    if (v == 0.0 && !TOVRStringCheckIsZero(s)) return false;
    value = v;
    return true;
}

// The number conversions' frame: the US-ASCII form, the parse, the output only on success.
template <class Out, class Parsed, class Parse>
TOVRResult ConvertNumber(TOVRString const& text, Out& out, Parse parse) {
    TOVRResult result = TOVR_E_FAILURE;
    AsciiNumberText const form(text);
    if (form.chars() == nullptr) return result;
    Parsed value{};
    if (!parse(form.chars(), form.chars() + form.length(), value)) return result;
    out = static_cast<Out>(value);
    result = TOVR_S_SUCCESS;
    return result;
}

// The "C" space characters below 128, the current locale's space class above.
bool IsSpace(unsigned int c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

bool IsHighSurrogate(unsigned int u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(unsigned int u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

unsigned int Combine(unsigned int high, unsigned int low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The unit range [begin, end) of the text without white space at either end. Positions are in
// UTF-16 units, as substring takes them; a lone surrogate is no white space.
void TrimmedRange(Utf16Form& form, int& begin, int& end) {
    unsigned short const* u = form.units();
    int const n = form.length();
    begin = 0;
    while (begin < n) {
        unsigned int c = u[begin];
        int width = 1;
        if (IsHighSurrogate(c) && begin + 1 < n && IsLowSurrogate(u[begin + 1])) {
            c = Combine(c, u[begin + 1]);
            width = 2;
        }
        if (!IsSpace(c)) break;
        begin += width;
    }
    end = n;
    while (end > begin) {
        unsigned int c = u[end - 1];
        int width = 1;
        if (IsLowSurrogate(c) && end - 2 >= begin && IsHighSurrogate(u[end - 2])) {
            c = Combine(u[end - 2], c);
            width = 2;
        }
        if (!IsSpace(c)) break;
        end -= width;
    }
}

// A new array of size elements filled by fill, handed to the caller only when fill succeeds.
template <class C, class Fill>
TOVRResult NewFilledArray(int size, C*& out, Fill fill) {
    out = nullptr;
    if (size < 1) return TOVR_E_FAILURE;
    std::unique_ptr<C[]> array(new C[static_cast<std::size_t>(size)]);
    TOVRResult const result = fill(array.get(), size);
    if (result.IsSuccess()) out = array.release();
    return result;
}

struct BoolWord {
    TOVRString text;
    bool value;
};

// In the order they are tried.
BoolWord const* BoolWords() {
    static TOVRNeverDestroyed<std::array<BoolWord, 8>> const words(
        std::array<BoolWord, 8>{{{TOVRString(L"Yes"), true},
                                 {TOVRString(L"True"), true},
                                 {TOVRString(L"On"), true},
                                 {TOVRString(L"1"), true},
                                 {TOVRString(L"No"), false},
                                 {TOVRString(L"False"), false},
                                 {TOVRString(L"Off"), false},
                                 {TOVRString(L"0"), false}}});
    return words->data();
}

} // namespace

TOVRResult TOVRStringToInteger(TOVRString const& text, int& value) {
    return ConvertNumber<int, long long>(text, value, ParseInteger<INT_MIN, INT_MAX>);
}

TOVRResult TOVRStringToLongLong(TOVRString const& text, long long& value) {
    return ConvertNumber<long long, long long>(text, value, ParseInteger<LLONG_MIN, LLONG_MAX>);
}

TOVRResult TOVRStringToULong(TOVRString const& text, unsigned long& value) {
    return ConvertNumber<unsigned long, unsigned long>(text, value, ParseUnsigned<unsigned long>);
}

TOVRResult TOVRStringToULongLong(TOVRString const& text, unsigned long long& value) {
    return ConvertNumber<unsigned long long, unsigned long long>(text, value,
                                                                 ParseUnsigned<unsigned long long>);
}

TOVRResult TOVRStringToDouble(TOVRString const& text, double& value) {
    return ConvertNumber<double, double>(text, value, ParseDouble);
}

bool TOVRStringCheckIsZero(char const* text) {
    if (text == nullptr || *text == '\0') return false;
    bool dotInStretch = false;
    for (char const* p = text; *p != '\0'; ++p) {
        char const next = p[1];
        switch (*p) {
        case '0':
            break;
        case '.':
            if (dotInStretch) return false;
            dotInStretch = true;
            break;
        case '+':
        case '-':
            if (next == '\0') return false;
            if (p != text && p[-1] != 'E' && p[-1] != 'e') return false;
            break;
        case 'E':
        case 'e':
            if (next != '+' && next != '-' && next != '0') return false;
            dotInStretch = false;
            break;
        default:
            return false;
        }
    }
    return true;
}

TOVRResult TOVRStringToBool(TOVRString const& text, bool& value) {
    TOVRResult result = TOVR_E_FAILURE;
    BoolWord const* words = BoolWords();
    for (int i = 0; i < 8; ++i) {
        if (text.compareToIgnoreCase(words[i].text) == 0) {
            value = words[i].value;
            result = TOVR_S_SUCCESS;
            break;
        }
    }
    return result;
}

TOVRString TOVRStringFromBool(bool value) {
    return TOVRString(value ? L"true" : L"false");
}

TOVRResult TOVRStringToMBCSChars(TOVRString const& text, char*& chars) {
    return NewFilledArray(text.getConvertToMBCSSize(nullptr), chars,
                          [&text](char* array, int size) {
                              return text.convertToMBCS(array, size, nullptr, false, '\0');
                          });
}

TOVRResult TOVRStringToUTF8Chars(TOVRString const& text, char*& chars) {
    return NewFilledArray(text.getConvertToUTF8Size(), chars, [&text](char* array, int size) {
        return text.convertToUTF8(array, size);
    });
}

TOVRResult TOVRStringToWideChars(TOVRString const& text, wchar_t*& chars) {
    return NewFilledArray(
        text.getConvertToWideCharacterSize(), chars,
        [&text](wchar_t* array, int size) { return text.convertToWideCharacter(array, size); });
}

TOVRResult TOVRReleaseChars(char*& chars) {
    delete[] chars;
    chars = nullptr;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRReleaseWideChars(wchar_t*& chars) {
    delete[] chars;
    chars = nullptr;
    return TOVR_S_SUCCESS;
}

TOVRString TOVRStringFromUnicodeWChars(wchar_t const* chars) {
    return TOVRString(chars);
}

TOVRString TOVRStringFromString(std::string text) {
    return TOVRString(text.c_str(), "");
}

TOVRString TOVRStringFromWString(std::wstring text) {
    return TOVRString(text.c_str());
}

TOVRString TOVRStringReplaceNonASCIICharsWith(TOVRString const& text, wchar_t replacement) {
    WideForm form(text);
    if (form.size() < 1) return TOVRString();
    wchar_t* chars = form.chars();
    if (chars == nullptr) return text;
    wchar_t* kept = chars;
    for (wchar_t const* c = chars; *c != 0; ++c) {
        if (static_cast<unsigned int>(*c) <= 127)
            *kept++ = *c;
        else if (replacement != 0)
            *kept++ = replacement;
    }
    *kept = 0;
    return TOVRString(chars);
}

TOVRString TOVRStringConvertToUpperCase(TOVRString const& text) {
    if (text.length() == 0) return TOVRString();
    WideForm form(text);
    wchar_t* chars = form.chars();
    if (chars == nullptr) return TOVRString();
    for (wchar_t* c = chars; *c != 0; ++c)
        *c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*c)));
    return TOVRString(chars);
}

TOVRString TOVRStringGetTrimmedString(TOVRString const& text) {
    if (text.length() == 0) return TOVRString();
    Utf16Form form(text);
    if (form.units() == nullptr) return TOVRString();
    int begin = 0;
    int end = 0;
    TrimmedRange(form, begin, end);
    if (begin >= end) return TOVRString();
    return text.substring(begin, end);
}

bool TOVRStringCheckIfWhiteSpace(TOVRString const& text) {
    if (text.length() == 0) return true;
    Utf16Form form(text);
    if (form.units() == nullptr) return true;
    int begin = 0;
    int end = 0;
    TrimmedRange(form, begin, end);
    return begin >= end;
}

TOVRResult RemoveDoubleQuotesAtStartAndEndOf(TOVRString const& in, TOVRString& out) {
    // Leading marks go first, one at a time, then trailing ones while two characters are left; as
    // the first character is then no mark, that drops every trailing mark.
    int const n = in.length();
    int begin = 0;
    while (begin < n && in.charAt(begin) == '"')
        ++begin;
    int end = n;
    while (end - begin >= 2 && in.charAt(end - 1) == '"')
        --end;
    if (begin == 0 && end == n)
        out = in;
    else if (begin >= end)
        out = TOVRString();
    else
        out = in.substring(begin, end);
    return TOVR_S_SUCCESS;
}

std::ostream& operator<<(std::ostream& stream, TOVRString const& text) {
    int const size = text.getConvertToUTF8Size();
    if (size < 1) return stream << "";
    TOVRScratchBuffer<char, 256> utf8(Room(size));
    char* chars = utf8.data();
    chars[0] = '\0';
    text.convertToUTF8(chars, size);
    return stream << static_cast<char const*>(chars);
}

std::wostream& operator<<(std::wostream& stream, TOVRString const& text) {
    WideForm form(text);
    wchar_t const* chars = form.chars();
    return stream << (chars != nullptr ? chars : L"");
}

template <>
void qsort<TOVRString>(TOVRDynamicArray<TOVRString>& array, int lo, int hi) {
    if (lo < 0) lo = 0;
    if (hi > array.size() - 1) hi = array.size() - 1;
    if (lo >= hi) return;
    // The order is found on indices and the texts are moved once each: a quicksort of the texts
    // themselves recursed once per element on runs of equal texts, and copies three texts a swap.
    std::vector<int> order(static_cast<std::size_t>(hi - lo) + 1);
    std::iota(order.begin(), order.end(), lo);
    std::stable_sort(order.begin(), order.end(),
                     [&array](int a, int b) { return array[a].compareTo(array[b]) < 0; });
    // Every copy is made before the first assignment, so a failure leaves the array as it was.
    std::vector<TOVRString> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.push_back(array[i]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != lo + static_cast<int>(i)) array[lo + static_cast<int>(i)] = sorted[i];
    }
}
