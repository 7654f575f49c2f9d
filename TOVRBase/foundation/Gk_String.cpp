#include "Gk_String.h"

#include "TOVRAllocException.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr long long kMinimumCapacity = 8;

// Sizes are held in 32-bit fields: a text that does not fit is more than the library allows.
int ToCount(long long n) {
    if (n < 0 || n > INT_MAX) throw TOVRAllocException();
    return static_cast<int>(n);
}

int AllocationSize(long long needed) {
    return ToCount(std::max(needed, kMinimumCapacity));
}

// The growth rule: twice the old capacity or what is needed, whichever is larger, at least 8.
// Doubling stops at the 32-bit limit rather than wrapping.
int GrownCapacity(int capacity, long long needed) {
    long long const doubled = std::min(2LL * capacity, static_cast<long long>(INT_MAX));
    return AllocationSize(std::max(doubled, needed));
}

// The capacity that single-byte growth reaches for needed bytes: the growth rule applied each
// time one more byte no longer fits. Throws before any allocation when needed is beyond the limit.
int ByteGrownCapacity(int capacity, long long needed) {
    ToCount(needed);
    while (capacity < needed)
        capacity = GrownCapacity(capacity, capacity + 1LL);
    return capacity;
}

// The text of a string: up to its first NUL, never past its length.
std::string_view TextOf(Gk_String const& s) {
    char const* data = s;
    if (data == nullptr) return {};
    auto const length = static_cast<std::size_t>(s.len());
    auto const* nul = static_cast<char const*>(std::memchr(data, '\0', length));
    return std::string_view(data, nul != nullptr ? static_cast<std::size_t>(nul - data) : length);
}

bool Within(char const* p, char const* begin, int size) {
    auto const a = reinterpret_cast<std::uintptr_t>(p);
    auto const b = reinterpret_cast<std::uintptr_t>(begin);
    return begin != nullptr && a >= b && a < b + static_cast<std::uintptr_t>(size);
}

} // namespace

Gk_String::Gk_String() : _data(nullptr), _capacity(0), _length(0), _borrowed(false) {}

Gk_String::Gk_String(char const* s) : Gk_String() {
    if (s == nullptr) s = "";
    AppendText(s, static_cast<long long>(std::strlen(s)));
}

Gk_String::Gk_String(bool borrow, char* s) : Gk_String() {
    if (!borrow || s == nullptr) {
        *this = Gk_String(static_cast<char const*>(s));
        return;
    }
    _length = _capacity = ToCount(static_cast<long long>(std::strlen(s)) + 1);
    _data = s;
    _borrowed = true;
}

Gk_String::Gk_String(char const* s, int n) : Gk_String() {
    if (n < 1 || s == nullptr) return;
    Allocate(AllocationSize(static_cast<long long>(n) + 1));
    std::memcpy(_data, s, static_cast<std::size_t>(n));
    _data[n] = '\0';
    _length = n;
}

Gk_String::Gk_String(Gk_ROString const& view) : Gk_String() {
    append(view);
}

Gk_String::Gk_String(Gk_String const& other) : Gk_String() {
    if (other._length == 0) return;
    Allocate(AllocationSize(other._length));
    std::memcpy(_data, other._data, static_cast<std::size_t>(other._length));
    _length = other._length;
}

Gk_String::Gk_String(Gk_String&& other) : Gk_String() {
    *this = std::move(other);
}

Gk_String& Gk_String::operator=(Gk_String const& other) {
    if (this != &other) {
        Gk_String copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Gk_String& Gk_String::operator=(Gk_String&& other) {
    if (this == &other) return *this;
    if (other._borrowed) {
        // A borrowed buffer belongs to whoever lent it to the source, and often lives no longer
        // than the source (a temporary over a stack buffer): the target takes a copy.
        Gk_String copy(other);
        other.Release();
        return *this = std::move(copy);
    }
    Release();
    _data = std::exchange(other._data, nullptr);
    _capacity = std::exchange(other._capacity, 0);
    _length = std::exchange(other._length, 0);
    _borrowed = std::exchange(other._borrowed, false);
    return *this;
}

Gk_String::~Gk_String() {
    Release();
}

void Gk_String::Release() noexcept {
    if (!_borrowed) delete[] _data;
    _data = nullptr;
    _capacity = 0;
    _length = 0;
    _borrowed = false;
}

void Gk_String::Allocate(int capacity) {
    _data = new char[static_cast<std::size_t>(capacity)];
    _capacity = capacity;
    _borrowed = false;
}

void Gk_String::Reallocate(int newCapacity) {
    char* buffer = new char[static_cast<std::size_t>(newCapacity)];
    if (_data != nullptr)
        std::memcpy(buffer, _data, static_cast<std::size_t>(std::min(_capacity, newCapacity)));
    // A borrowed buffer is left to its owner.
    if (!_borrowed) delete[] _data;
    _data = buffer;
    _capacity = newCapacity;
    _borrowed = false;
}

void Gk_String::Reserve(long long needed, char const** alias) {
    if (needed <= _capacity) return;
    int const newCapacity = GrownCapacity(_capacity, needed);
    std::ptrdiff_t aliasOffset = -1;
    if (alias != nullptr && Within(*alias, _data, _capacity)) aliasOffset = *alias - _data;
    Reallocate(newCapacity);
    if (aliasOffset >= 0) *alias = _data + aliasOffset;
}

int Gk_String::TextEnd() const {
    return _length > 0 && _data[_length - 1] == '\0' ? _length - 1 : _length;
}

void Gk_String::AppendText(char const* s, long long slen) {
    long long const at = TextEnd();
    long long const newLength = at + slen + 1;
    Reserve(newLength, &s);
    // s may be this string's own text.
    std::memmove(_data + at, s, static_cast<std::size_t>(slen));
    _data[at + slen] = '\0';
    _length = static_cast<int>(newLength);
}

int Gk_String::dataLen() const {
    if (_length == 0) return 0;
    return _data[_length - 1] == '\0' ? _length - 1 : _length;
}

bool Gk_String::KeepsBytesAfterDropping(int& n) {
    n = std::max(n, 0);
    if (_length > n) return true;
    _length = 0;
    if (_data != nullptr) _data[0] = '\0';
    return false;
}

void Gk_String::ensure(int n) {
    n = std::max(n, 0);
    if (_length > n) {
        _data[n] = '\0';
        _length = n;
        return;
    }
    if (_length == n) return;
    // An empty string gets n spaces and the terminator; otherwise the terminator counts in n.
    long long const newLength = _length == 0 ? n + 1LL : n;
    // Only a terminator is dropped: the last byte of a byte-form string is data.
    int const at = TextEnd();
    // All the room at once, and the limit checked before anything is allocated. The capacity is
    // the one that growing byte by byte would reach.
    if (newLength > _capacity) Reallocate(ByteGrownCapacity(_capacity, newLength));
    std::memset(_data + at, ' ', static_cast<std::size_t>(newLength - 1 - at));
    _data[newLength - 1] = '\0';
    _length = static_cast<int>(newLength);
}

void Gk_String::chop(int n) {
    n = std::max(n, 0);
    if (_length > n) {
        _data[n] = '\0';
        _length = n;
    }
}

void Gk_String::grow(int n) {
    if (n >= 1 && _capacity > n) return;
    Reallocate(GrownCapacity(_capacity, n));
}

void Gk_String::append(char c) {
    Reserve(static_cast<long long>(_length) + 1);
    _data[_length++] = c;
}

void Gk_String::append(char const* s) {
    if (s != nullptr) AppendText(s, static_cast<long long>(std::strlen(s)));
}

void Gk_String::append(Gk_String const& other) {
    if (other._length > 0) AppendText(other._data, static_cast<long long>(TextOf(other).size()));
}

void Gk_String::append(Gk_ROString const& view) {
    int const k = view.ViewLength();
    if (k <= 0) return;
    char const* bytes = view._data + view._start;
    bool const terminated = bytes[k - 1] == '\0';
    long long const at = TextEnd();
    long long const newLength = at + k + (terminated ? 0 : 1);
    Reserve(newLength, &bytes);
    std::memmove(_data + at, bytes, static_cast<std::size_t>(k));
    if (!terminated) _data[at + k] = '\0';
    _length = static_cast<int>(newLength);
}

void Gk_String::append(int n, char const* bytes) {
    if (n <= 0 || bytes == nullptr) return;
    long long const newLength = static_cast<long long>(_length) + n;
    Reserve(newLength, &bytes);
    std::memmove(_data + _length, bytes, static_cast<std::size_t>(n));
    _length = static_cast<int>(newLength);
}

Gk_RWString Gk_String::rwString() const {
    Gk_RWString result;
    if (_length > 0) result.AssignText(_data, static_cast<int>(TextOf(*this).size()));
    return result;
}

Gk_String Gk_String::subset(int start, int count) const {
    Gk_String result;
    if (start < 0) return result;
    long long const end = static_cast<long long>(start) + count;
    long long const n = end <= _length ? count : static_cast<long long>(_length) - start;
    if (n < 1) return result;
    result.Allocate(AllocationSize(n + 2));
    std::memcpy(result._data, _data + start, static_cast<std::size_t>(n));
    result._data[n] = '\0';
    result._length = static_cast<int>(n + 1);
    return result;
}

void Gk_String::shrinkFront(int n) {
    if (!KeepsBytesAfterDropping(n)) return;
    std::memmove(_data, _data + n, static_cast<std::size_t>(_length - n));
    _length -= n;
}

void Gk_String::shrinkEnd(int n) {
    if (!KeepsBytesAfterDropping(n)) return;
    _length -= n;
    _data[_length - 1] = '\0';
}

void Gk_String::shrinkCharsAtEnd(int n) {
    n = std::max(n, 0);
    if (_data == nullptr) return;
    int const kept = _length > n ? _length - n : 0;
    // The NUL lands after the kept bytes. A full buffer has no byte there, and a borrowed one is
    // the caller's (its next byte too): either way the bytes move to an owned buffer first.
    if (kept >= _capacity)
        Reallocate(GrownCapacity(_capacity, kept + 1LL));
    else if (_borrowed)
        Reallocate(AllocationSize(_capacity));
    _data[kept] = '\0';
    _length = kept;
}

bool operator==(Gk_String const& a, Gk_String const& b) {
    if (a.len() == 0 || b.len() == 0) return a.len() == b.len();
    return TextOf(a) == TextOf(b);
}

bool operator<(Gk_String const& a, Gk_String const& b) {
    return TextOf(a) < TextOf(b);
}
