// TOVMEvent: the base of every event that travels over the event bus. An event has a name, a
// level, the wall-clock time of the moment it was built and a processor clock.
#ifndef TOVMEVENT_H
#define TOVMEVENT_H

#include "TOVRCommonExport.h"
#include "TOVREventLevel.h"

class TOVROutputStream;

class TOVRCOMMON_EXPORT TOVMEvent {
public:
    TOVMEvent(char const* name, TOVREventLevel level);
    virtual ~TOVMEvent();

    TOVMEvent(TOVMEvent const&) = delete;
    TOVMEvent& operator=(TOVMEvent const&) = delete;

    virtual bool IsTimed() const { return false; }
    // The event's report; the base has none.
    virtual void GetFormattedDescription(TOVROutputStream*) const {}

    TOVREventLevel GetLevel() const { return _level; }
    char const* GetEventName() const { return _name; }
    // Copies the text: callers pass short-lived buffers.
    void SetEventName(char const* name);

    // Wall-clock seconds since the epoch; 0 (success) always, as every event is stamped.
    long GetTime(long& time) const;
    // Processor clock of the process, 1,000,000 ticks a second. Reading the processor clock is
    // a system call that costs more than building and delivering a plain event, so only timed
    // events are stamped as they are built; any other event is stamped when its clock is first
    // asked for (during its delivery, as the base bus delivers at once).
    long GetClock(unsigned long& clock) const;
    void SetTime(long const& time) { _time = time; }
    void SetClock(unsigned long const& clock) {
        _clock = clock;
        _clockStamped = true;
    }

    // The level a level name stands for ("Debug" ... "Assert", "None", in any letter case, or a
    // decimal number); the default for a null, empty or unrecognised text.
    static TOVREventLevel GetLevel(char const* text, TOVREventLevel defaultLevel);

protected:
    // Stamps the processor clock now; for the constructors of timed events.
    void StampClock() const;

private:
    // Names up to this size (the terminator included) are kept in the event itself, which
    // spares every event of the library an allocation.
    static constexpr unsigned kInlineName = 32;

    void ReleaseName();

    char* _name; // null, _inlineName, or a new[] copy
    TOVREventLevel _level;
    long _time;
    mutable unsigned long _clock;
    mutable bool _clockStamped;
    char _inlineName[kInlineName];
};

// Copies a narrow text into a new array (null for null). Shared by the event classes' setters.
TOVRCOMMON_EXPORT char* TOVMCopyText(char const* text);

#endif
