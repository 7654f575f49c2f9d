/*
 * Keeps one process-wide table of named options, in which an entry pairs a shared option with the
 * number of times it was added. Adding a name that is already held hands out the same option and
 * raises its count; removing lowers the count, and the entry goes when the last add is taken back,
 * though holders of the pointer keep the option alive. One recursive lock guards the table, so a
 * public call can nest others. Values can also be copied between components, matched by what
 * follows the first segment of their names.
 */
#include "TOVRInternalOptionManager.h"

#include "TOVRNeverDestroyed.h"
#include "TOVROptions.h"

TOVRInternalOptionManager* TOVRInternalOptionManager::GetInstance() {
    static TOVRNeverDestroyed<TOVRInternalOptionManager> instance;
    return instance.get();
}

TOVRInternalOptionManager::TOVRInternalOptionManager() {
    _options.max_load_factor(1.0f);
}

TOVRInternalOptionManager::~TOVRInternalOptionManager() = default;

std::shared_ptr<TOVROption> TOVRInternalOptionManager::GetOrAddOption(TOVRString const& name) {
    // AddValue calls this with the lock already held, which works only because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    auto const held = _options.find(name);
    if (held != _options.end()) {
        ++held->second.second;
        return held->second.first;
    }
    auto option = std::make_shared<TOVROption>();
    option->ChangeName(name);
    // The new entry starts at one, for the caller that made it, and has no value yet.
    _options.emplace(name, Entry(option, 1));
    return option;
}

template <class T>
std::shared_ptr<TOVROption> TOVRInternalOptionManager::AddValue(TOVRString const& name,
                                                                T const& value) {
    // Under the lock, so that of two first values given at once one fixes the type.
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    std::shared_ptr<TOVROption> option = GetOrAddOption(name);
    option->SetValue(value);
    return option;
}

std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoAddOption(TOVRString const& name,
                                                                   int value) {
    return AddValue(name, value);
}

std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoAddOption(TOVRString const& name,
                                                                   double value) {
    return AddValue(name, value);
}

std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoAddOption(TOVRString const& name,
                                                                   bool value) {
    return AddValue(name, value);
}

std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoAddOption(TOVRString const& name,
                                                                   TOVRString const& value) {
    return AddValue(name, value);
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and beats one through a class.
std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoAddOption(TOVRString const& name,
                                                                   char const* value) {
    return AddValue(name, TOVRString(value));
}

// A lookup leaves the count alone, so it must not be paired with a remove. Null when the name is
// absent.
std::shared_ptr<TOVROption> TOVRInternalOptionManager::DoGetOption(TOVRString const& name) const {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    auto const held = _options.find(name);
    return held != _options.end() ? held->second.first : std::shared_ptr<TOVROption>();
}

// The caller holds the lock and passes a valid entry. A count of 2 becomes 1 and gives false; a
// count of 1 erases the entry, leaving the iterator unusable, and gives true.
bool TOVRInternalOptionManager::Release(Map::iterator entry) {
    if (entry->second.second-- > 1) return false;
    _options.erase(entry);
    return true;
}

bool TOVRInternalOptionManager::DoRemoveOption(TOVRString const& name) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    auto const held = _options.find(name);
    return held != _options.end() && Release(held);
}

bool TOVRInternalOptionManager::DoRemoveOption(std::shared_ptr<TOVROption>& option) {
    if (!option) return false;
    bool removed = false;
    {
        std::lock_guard<std::recursive_mutex> const guard(_lock);
        // The entry is the one holding this very option: its name is where to look first, but
        // an unset option tells none and a renamed one another.
        TOVRString name;
        auto entry = _options.end();
        if (option->GetName(name).IsSuccess()) entry = _options.find(name);
        if (entry == _options.end() || entry->second.first != option) {
            entry = _options.begin();
            while (entry != _options.end() && entry->second.first != option)
                ++entry;
        }
        if (entry != _options.end()) removed = Release(entry);
    }
    // The caller's pointer is emptied even when nothing was removed. Done after the lock is
    // released, so an option whose last owner this is gets destroyed outside it.
    option.reset();
    return removed;
}

void TOVRInternalOptionManager::FetchAllComponentOptions(TOVRString const& prefix,
                                                         TOVROptions& options) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    // A plain text match: the prefix "/A" also takes "/AB/Size".
    for (auto const& [name, entry] : _options)
        if (name.startsWith(prefix)) options.AddOption(*entry.first);
}

void TOVRInternalOptionManager::SetComponentOptionsFor(TOVRString const& prefix,
                                                       TOVROptions const& options) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    options.InitEnumeration();
    for (TOVROption* option = nullptr; options.GetNext(option).IsSuccess();) {
        TOVRString name;
        if (!option->GetName(name).IsSuccess()) continue;
        // Searching from 1 passes over a leading '/'. "/A/Size" gives 2, so with the prefix "/B"
        // the target is "/B/Size".
        int const segment = name.indexOf(static_cast<unsigned short>('/'), 1);
        if (segment < 0) continue;
        auto const target = _options.find(prefix + name.substring(segment));
        TOVRValue value;
        // Only options already in the table are written; none is added and no count changes.
        if (target == _options.end() || !option->GetValue(value).IsSuccess()) continue;
        target->second.first->SetValue(value);
    }
}

void TOVRInternalOptionManager::DoSynchOptionsBetweenComponents(TOVRString const& from,
                                                                TOVRString const& to) {
    std::lock_guard<std::recursive_mutex> const guard(_lock);
    // The outer lock spans both steps, so no other thread can add or remove entries between them.
    TOVROptions options;
    FetchAllComponentOptions(from, options);
    SetComponentOptionsFor(to, options);
}
