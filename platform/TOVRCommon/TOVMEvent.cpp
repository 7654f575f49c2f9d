/*
 * Keeps an event's name, level and creation time, and turns level text into level values. A short
 * name lives in a buffer inside the object and a longer one on the heap, with _name pointing at
 * the one in use; ReleaseName tells them apart by address. GetClock stamps the clock if that has
 * not happened yet.
 */
#include "TOVMEvent.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

// The caller owns the returned array and must free it with delete[]; null gives null.
char* TOVMCopyText(char const* text) {
    if (text == nullptr) return nullptr;
    std::size_t const n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

TOVMEvent::TOVMEvent(char const* name, TOVREventLevel level)
    : _name(nullptr), _level(level), _time(static_cast<long>(std::time(nullptr))), _clock(0),
      _clockStamped(false) {
    SetEventName(name);
}

TOVMEvent::~TOVMEvent() {
    ReleaseName();
}

void TOVMEvent::SetEventName(char const* name) {
    if (name == _name) return;
    // The text may lie inside the name being replaced: every copy is made before letting go.
    if (name == nullptr) {
        ReleaseName();
        return;
    }
    std::size_t const n = std::strlen(name) + 1;
    // n includes the terminator, so a name of kInlineName - 1 characters still fits inline.
    if (n > kInlineName) {
        char* copy = TOVMCopyText(name);
        ReleaseName();
        _name = copy;
        return;
    }
    // The detour through a local buffer keeps the copy correct when name points into _inlineName
    // itself.
    char staged[kInlineName];
    std::memcpy(staged, name, n);
    ReleaseName();
    std::memcpy(_inlineName, staged, n);
    _name = _inlineName;
}

void TOVMEvent::ReleaseName() {
    if (_name != _inlineName) delete[] _name;
    _name = nullptr;
}

void TOVMEvent::StampClock() const {
    _clock = static_cast<unsigned long>(std::clock());
    _clockStamped = true;
}

long TOVMEvent::GetTime(long& time) const {
    time = _time;
    return 0;
}

long TOVMEvent::GetClock(unsigned long& clock) const {
    if (!_clockStamped) StampClock();
    clock = _clock;
    return 0;
}

TOVREventLevel TOVMEvent::GetLevel(char const* text, TOVREventLevel defaultLevel) {
    if (text == nullptr || *text == '\0') return defaultLevel;
    static struct {
        char const* name;
        TOVREventLevel level;
    } const names[] = {
        {"Debug", TOVREventLevel::Debug},     {"Test", TOVREventLevel::Test},
        {"Verbose", TOVREventLevel::Verbose}, {"Message", TOVREventLevel::Message},
        {"Warning", TOVREventLevel::Warning}, {"Error", TOVREventLevel::Error},
        {"Assert", TOVREventLevel::Assert},   {"None", TOVREventLevel::None},
    };
    for (auto const& entry : names)
        if (strcasecmp(text, entry.name) == 0) return entry.level;

    // strtol reports overflow only through errno, which must therefore be cleared first.
    errno = 0;
    char* end = nullptr;
    long const value = std::strtol(text, &end, 10);
    // The whole text must be a number that fits an int: "12" is accepted, while "12x" gives the
    // default. The number is not checked against the named levels.
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return defaultLevel;
    return static_cast<TOVREventLevel>(static_cast<int>(value));
}
