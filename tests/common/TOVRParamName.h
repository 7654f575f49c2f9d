// Names of the cases of parameterised suites, for their name generators. A case is named after
// the values that tell it apart, spelt in the letters, digits and '_' that a test name may hold:
// letters and digits stay, a space or '_' becomes '_', and every other character a short word
// between underscores ("1.5e-3" gives "1_dot_5e_minus_3", "a b" gives "a_b"). The name stays the
// same from one build to the next (no address, no padding byte) and is short: a text longer than
// 40 characters keeps its first 32 and a hash of the whole. Two cases of one suite that come out
// with the same name stop the test program at its start (GoogleTest refuses them), so a clash
// shows at once.
#ifndef TOVRPARAMNAME_H
#define TOVRPARAMNAME_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace tovrtest {

namespace paramname {

inline char const* Word(char32_t c) {
    switch (c) {
    case '\t':
        return "tab";
    case '\n':
        return "lf";
    case '\r':
        return "cr";
    case '\f':
        return "ff";
    case '\v':
        return "vt";
    case '.':
        return "dot";
    case ',':
        return "comma";
    case ';':
        return "semi";
    case ':':
        return "colon";
    case '-':
        return "minus";
    case '+':
        return "plus";
    case '/':
        return "slash";
    case '\\':
        return "bslash";
    case '%':
        return "pct";
    case '*':
        return "star";
    case '?':
        return "q";
    case '!':
        return "bang";
    case '#':
        return "hash";
    case '=':
        return "eq";
    case '[':
        return "lbr";
    case ']':
        return "rbr";
    case '(':
        return "lpar";
    case ')':
        return "rpar";
    case '{':
        return "lbrace";
    case '}':
        return "rbrace";
    case '<':
        return "lt";
    case '>':
        return "gt";
    case '"':
        return "quote";
    case '\'':
        return "apos";
    case '&':
        return "amp";
    case '|':
        return "bar";
    case '@':
        return "at";
    case '$':
        return "dollar";
    case '^':
        return "caret";
    case '~':
        return "tilde";
    case '`':
        return "tick";
    default:
        return nullptr;
    }
}

template <class Char>
std::string Spell(std::basic_string_view<Char> text) {
    if (text.empty()) return "empty";
    std::string name;
    std::uint32_t hash = 2166136261u;
    for (Char ch : text) {
        auto const c = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(ch));
        hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619u;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += static_cast<char>(c);
        } else if (c == ' ' || c == '_') {
            name += '_';
        } else if (char const* word = Word(c)) {
            name += '_';
            name += word;
            name += '_';
        } else {
            char code[16];
            std::snprintf(code, sizeof code, c < 0x100 ? "_x%02X_" : "_u%04X_",
                          static_cast<unsigned>(c));
            name += code;
        }
    }
    if (name.size() > 40) {
        char tail[16];
        std::snprintf(tail, sizeof tail, "_%08X", static_cast<unsigned>(hash));
        name = name.substr(0, 32) + tail;
    }
    return name;
}

} // namespace paramname

inline std::string ParamName(std::string_view text) {
    return paramname::Spell(text);
}
inline std::string ParamName(char const* text) {
    return text == nullptr ? "null" : paramname::Spell(std::string_view(text));
}
inline std::string ParamName(std::wstring_view text) {
    return paramname::Spell(text);
}
inline std::string ParamName(wchar_t const* text) {
    return text == nullptr ? "null" : paramname::Spell(std::wstring_view(text));
}
inline std::string ParamName(std::u16string_view text) {
    return paramname::Spell(text);
}
// A number, in the shortest form that reads back as it ("0.1", "1e+300", "minus_2"); the two
// zeros, the infinities and not-a-number have names of their own.
inline std::string ParamName(double value) {
    if (value != value) return "nan";
    if (value == 0) return std::signbit(value) ? "minus_zero" : "zero";
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    std::string spelt = paramname::Spell(std::string_view(text));
    if (spelt.rfind("_minus_", 0) == 0) spelt = "minus_" + spelt.substr(7);
    return spelt;
}
inline std::string ParamName(long long value) {
    return value < 0 ? "minus_" + std::to_string(-static_cast<unsigned long long>(value))
                     : std::to_string(value);
}
inline std::string ParamName(unsigned long long value) {
    return std::to_string(value);
}
inline std::string ParamName(int value) {
    return ParamName(static_cast<long long>(value));
}
inline std::string ParamName(long value) {
    return ParamName(static_cast<long long>(value));
}
inline std::string ParamName(unsigned value) {
    return ParamName(static_cast<unsigned long long>(value));
}
inline std::string ParamName(unsigned long value) {
    return ParamName(static_cast<unsigned long long>(value));
}
inline std::string ParamName(bool value) {
    return value ? "true" : "false";
}

// A code in hexadecimal, "0x1000001".
inline std::string HexName(unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

// Names joined: ParamNames(a, b, c) is "a_b_c" with each part spelt as above.
template <class First, class... Rest>
std::string ParamNames(First const& first, Rest const&... rest) {
    std::string name = ParamName(first);
    ((name += "_" + ParamName(rest)), ...);
    return name;
}

// A name generator from the values of the parameter that tell its cases apart:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, Values(...),
//                            tovrtest::NameBy([](Case const& c) { return ParamNames(c.text); }));
template <class Function>
auto NameBy(Function name) {
    return [name](auto const& info) { return name(info.param); };
}

} // namespace tovrtest

#endif
