// TOVRInternalOptionManager: the process-wide register of shared options: one option per full
// option name ("/XTesk/AcceptBadData"), shared among the components of the family, with use
// counts, and the copying of option values from one component's names to another's.
#ifndef TOVRINTERNALOPTIONMANAGER_H
#define TOVRINTERNALOPTIONMANAGER_H

#include "TOVRBaseExport.h"
#include "TOVROption.h"
#include "TOVRString.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

class TOVROptions;

// The function objects of the manager's map: the text's hash code, and exact equality (letter
// case counts). Each is a text it never uses.
class TOVRBASE_EXPORT TOVRStringHasher : public TOVRString {
public:
    std::size_t operator()(TOVRString const& text) const {
        return static_cast<std::size_t>(static_cast<unsigned int>(text.hashCode()));
    }
};

class TOVRBASE_EXPORT TOVRStringEquals : public TOVRString {
public:
    bool operator()(TOVRString const& a, TOVRString const& b) const { return a == b; }
};

// Names are compared exactly, without the dotted-name matching of option sets; the first '/'
// segment of a name names its component. Every acquisition (GetOrAddOption, DoAddOption) raises
// an entry's use count and every removal lowers it; the entry goes when the count reaches zero,
// while its option lives on as long as a caller holds it.
//
// The manager's operations are atomic with respect to one another (a lock that the thread which
// holds it may take again, as a listener of the events they raise may call back). The options
// themselves are shared with the callers, who change them without the manager's lock.
class TOVRBASE_EXPORT TOVRInternalOptionManager {
public:
    // Made on first use (safely from any thread) and never destroyed, so that code running at
    // exit may still use it.
    static TOVRInternalOptionManager* GetInstance();

    TOVRInternalOptionManager();
    ~TOVRInternalOptionManager();
    TOVRInternalOptionManager(TOVRInternalOptionManager const&) = delete;
    TOVRInternalOptionManager& operator=(TOVRInternalOptionManager const&) = delete;

    // The option of that name, entered unset (named, without a value) when absent; the use count
    // grows by one.
    std::shared_ptr<TOVROption> GetOrAddOption(TOVRString const& name);
    // GetOrAddOption, then the option's typed SetValue: a new option takes the value and its
    // type, a held one refuses a value of another type with its message.
    std::shared_ptr<TOVROption> DoAddOption(TOVRString const& name, int value);
    std::shared_ptr<TOVROption> DoAddOption(TOVRString const& name, double value);
    std::shared_ptr<TOVROption> DoAddOption(TOVRString const& name, bool value);
    std::shared_ptr<TOVROption> DoAddOption(TOVRString const& name, TOVRString const& value);
    // A text, decoded in the default code page; not the bool form.
    std::shared_ptr<TOVROption> DoAddOption(TOVRString const& name, char const* value);
    // The option of exactly that name, or empty; the use count is not changed.
    std::shared_ptr<TOVROption> DoGetOption(TOVRString const& name) const;

    // Lowers the use count; true when that removed the entry, false while it is still in use or
    // when the name is not held.
    bool DoRemoveOption(TOVRString const& name);
    // The same for the entry that holds exactly this option (whatever its name says now: an
    // unset or renamed option is found too); the caller's share is released in every case.
    // False for an empty pointer or an option the manager does not hold.
    bool DoRemoveOption(std::shared_ptr<TOVROption>& option);

    // Copies into the set every held option whose name starts with the prefix (case-sensitive;
    // the empty prefix matches nothing), in the map's order.
    void FetchAllComponentOptions(TOVRString const& prefix, TOVROptions& options);
    // For every option of the set: the held option named by the prefix followed by the set
    // option's name from its second '/' on ("/XTesk/CheckBody" with "/XGeneric" names
    // "/XGeneric/CheckBody") receives its value through SetValue(TOVRValue const&). Nothing is
    // made; a name without a second '/' names no target.
    void SetComponentOptionsFor(TOVRString const& prefix, TOVROptions const& options);
    // Every option under the second prefix that has a namesake under the first takes its value.
    void DoSynchOptionsBetweenComponents(TOVRString const& from, TOVRString const& to);

private:
    using Entry = std::pair<std::shared_ptr<TOVROption>, int>;
    using Map = std::unordered_map<TOVRString, Entry, TOVRStringHasher, TOVRStringEquals>;

    template <class T>
    std::shared_ptr<TOVROption> AddValue(TOVRString const& name, T const& value);
    bool Release(Map::iterator entry);

    mutable std::recursive_mutex _lock;
    Map _options;
};

#endif
