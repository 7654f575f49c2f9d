#include "Gk_ROString.h"

#include "TOVRAllocException.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// A view's size must leave room for the guard NUL behind it.
int CheckedSize(std::size_t n) {
    if (n >= static_cast<std::size_t>(INT_MAX)) throw TOVRAllocException();
    return static_cast<int>(n);
}

int Saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

char* NewBuffer(int size) {
    char* buffer = new char[static_cast<std::size_t>(size) + 1];
    buffer[size] = '\0';
    return buffer;
}

// --- glob matching ----------------------------------------------------------------------------

signed char Fold(char c) {
    return static_cast<signed char>(foldLower(c));
}

enum class BracketResult { Match, NoMatch, Malformed };

// Reads one member character, escaped or not; false at the end of the pattern.
bool ReadMember(char const*& p, char& c) {
    if (*p == '\\') ++p;
    if (*p == '\0') return false;
    c = *p++;
    return true;
}

// p points after '['. On Match and NoMatch, next is set after the closing ']'.
BracketResult MatchBracket(char const* p, char c, char const*& next) {
    bool negated = false;
    if (*p == '!' || *p == '^') {
        negated = true;
        ++p;
    }
    signed char const sc = Fold(c);
    bool inSet = false;
    for (bool first = true;; first = false) {
        if (*p == '\0') return BracketResult::Malformed;
        // A ']' right after '[' (or the negation mark) is a member.
        if (*p == ']' && !first) {
            ++p;
            break;
        }
        char low = '\0';
        if (!ReadMember(p, low)) return BracketResult::Malformed;
        if (p[0] == '-' && p[1] != ']') {
            ++p;
            char high = '\0';
            if (!ReadMember(p, high)) return BracketResult::Malformed;
            // Signed comparison: bytes above 127 sort below the ASCII range.
            if (Fold(low) <= sc && sc <= Fold(high)) inSet = true;
        } else {
            // A set cannot span a path separator.
            if (*p == '/') return BracketResult::Malformed;
            if (Fold(low) == sc) inSet = true;
        }
    }
    next = p;
    return inSet != negated ? BracketResult::Match : BracketResult::NoMatch;
}

// Greedy glob with one backtracking point: the last star whose following '?'/'*' run matched.
// A later star can absorb anything an earlier one could, so returning to an earlier star never
// finds a match the last one missed; the work is bounded by the product of the two lengths.
//
// What a star leaves for the rest of the pattern reads as a new string, so its first character
// is a leading position (a '.' there fails '?' and '['): callers rely on "*[.]x" not matching
// "a.x".
bool GlobMatch(char const* s, char const* p) {
    std::size_t si = 0;
    std::size_t pi = 0;
    std::size_t restStart = 0;
    bool haveStar = false;
    std::size_t starP = 0; // pattern position after the star and its run
    std::size_t starS = 0; // where the rest of the pattern was last tried
    auto leadingDot = [&](std::size_t i) {
        return s[i] == '.' && (i == restStart || s[i - 1] == '/');
    };

    for (;;) {
        char const pc = p[pi];
        bool ok = false;
        if (pc == '\0') {
            // The pattern also matches a path that continues with further components.
            if (s[si] == '\0' || s[si] == '/') return true;
        } else if (pc == '*') {
            ok = true;
            for (++pi; p[pi] == '?' || p[pi] == '*'; ++pi) {
                if (s[si] == '/' || (p[pi] == '?' && s[si] == '\0')) {
                    ok = false;
                    break;
                }
                if (p[pi] == '?') ++si;
            }
            if (ok && p[pi] == '\0') return true;
            if (ok && s[si] != '\0') {
                haveStar = true;
                starP = pi;
                starS = si;
                restStart = si;
                continue;
            }
            ok = false;
        } else if (s[si] == '\0') {
            // Every remaining element needs a character.
        } else if (pc == '?') {
            ok = s[si] != '/' && !leadingDot(si);
            if (ok) {
                ++pi;
                ++si;
            }
        } else if (pc == '[') {
            if (!leadingDot(si)) {
                char const* next = nullptr;
                BracketResult const r = MatchBracket(p + pi + 1, s[si], next);
                if (r == BracketResult::Malformed) return false;
                ok = r == BracketResult::Match;
                if (ok) {
                    pi = static_cast<std::size_t>(next - p);
                    ++si;
                }
            }
        } else {
            // A literal, or '\' and the character it escapes; a trailing '\' stands for itself.
            std::size_t lit = pi;
            if (pc == '\\' && p[pi + 1] != '\0') ++lit;
            ok = Fold(p[lit]) == Fold(s[si]);
            if (ok) {
                pi = lit + 1;
                ++si;
            }
        }
        if (ok) continue;
        // Let the last star take one more character and try the rest again from there.
        if (!haveStar || s[starS + 1] == '\0') return false;
        ++starS;
        si = starS;
        pi = starP;
        restStart = starS;
    }
}

} // namespace

char foldLower(char c) {
    unsigned char const u = static_cast<unsigned char>(c);
    return std::isupper(u) ? static_cast<char>(std::tolower(u)) : c;
}

Gk_ROString::Gk_ROString() : _data(nullptr), _start(0), _size(-1) {}

Gk_ROString::Gk_ROString(char const* s) : Gk_ROString() {
    if (s == nullptr) s = "";
    AssignBytes(s, CheckedSize(std::strlen(s) + 1));
}

Gk_ROString::Gk_ROString(char const* s, int n) : Gk_ROString() {
    if (s == nullptr || n < 0) n = 0;
    AssignBytes(s, n);
}

Gk_ROString::Gk_ROString(Gk_ROString const& other)
    : _data(nullptr), _start(other._start), _size(other._size) {
    if (other._data != nullptr) {
        _data = NewBuffer(other._size);
        std::memcpy(_data, other._data, static_cast<std::size_t>(other._size));
    }
}

Gk_ROString::Gk_ROString(Gk_ROString&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _start(std::exchange(other._start, 0)),
      _size(std::exchange(other._size, -1)) {}

Gk_ROString& Gk_ROString::operator=(Gk_ROString const& other) {
    if (this != &other) {
        Gk_ROString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Gk_ROString& Gk_ROString::operator=(Gk_ROString&& other) noexcept {
    if (this != &other) {
        Release();
        _data = std::exchange(other._data, nullptr);
        _start = std::exchange(other._start, 0);
        _size = std::exchange(other._size, -1);
    }
    return *this;
}

Gk_ROString::~Gk_ROString() {
    Release();
}

void Gk_ROString::Release() noexcept {
    delete[] _data;
    _data = nullptr;
}

void Gk_ROString::AssignBytes(char const* bytes, int n) {
    char* buffer = NewBuffer(n);
    if (n > 0) std::memcpy(buffer, bytes, static_cast<std::size_t>(n));
    Release();
    _data = buffer;
    _start = 0;
    _size = n;
}

void Gk_ROString::AssignText(char const* text, int len) {
    int const size = CheckedSize(static_cast<std::size_t>(len) + 1);
    char* buffer = NewBuffer(size);
    if (len > 0) std::memcpy(buffer, text, static_cast<std::size_t>(len));
    buffer[len] = '\0';
    Release();
    _data = buffer;
    _start = 0;
    _size = size;
}

void Gk_ROString::offset(int k) {
    _start = Saturate(static_cast<long long>(_start) + k);
}

int Gk_ROString::find(char c) const {
    char const* text = Text();
    char const* hit = std::strchr(text, c);
    return hit != nullptr ? static_cast<int>(hit - text) : -1;
}

int Gk_ROString::find(Gk_ROString const& t) const {
    char const* text = Text();
    char const* hit = std::strstr(text, t.Text());
    return hit != nullptr ? static_cast<int>(hit - text)
                          : Saturate(static_cast<long long>(_size) - _start);
}

int Gk_ROString::reverseFind(char c, int from) const {
    long long const k = ViewLength();
    if (k < 2) return -1;
    long long i = k - 1 - from;
    if (i < 0) return -1;
    // A negative from would begin past the view.
    if (i > k - 1) i = k - 1;
    char const* view = _data + _start;
    for (; i >= 0; --i) {
        if (view[i] == c) return static_cast<int>(i);
    }
    return -1;
}

int Gk_ROString::matchPathString(Gk_ROString const& prefix) const {
    char const* s = Text();
    char const* p = prefix.Text();
    if (p[0] == '/') return s[0] == '/' ? 1 : 0;
    if (s[0] == '/') return -1;
    std::size_t m = 0;
    for (; p[m] != '\0'; ++m) {
        if (s[m] != p[m]) return -1;
    }
    if (s[m] == '/') return static_cast<int>(m) + 1;
    if (s[m] == '\0') return static_cast<int>(m);
    return -1;
}

bool Gk_ROString::matchPathPattern(Gk_ROString const& pattern) const {
    return GlobMatch(Text(), pattern.Text());
}

bool operator==(Gk_ROString const& a, Gk_ROString const& b) {
    return std::strcmp(a.Text(), b.Text()) == 0;
}

bool operator<(Gk_ROString const& a, Gk_ROString const& b) {
    return std::strcmp(a.Text(), b.Text()) < 0;
}
