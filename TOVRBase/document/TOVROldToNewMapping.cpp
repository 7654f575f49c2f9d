/*
 * Keeps a one-way lookup from old to new entity and, separately, dispatches replacement records;
 * the callback neither reads nor updates the map.
 */
#include "TOVROldToNewMapping.h"

TOVROldToNewMapping::Replacer_t::~Replacer_t() = default;

void TOVROldToNewMapping::EntityReplacementCallback_t::Replace(
    std::vector<ReplacementData_t>& records) {
    for (ReplacementData_t& record : records) {
        if (record.replacer != nullptr) record.replacer->Replace(record);
    }
}

TOVROldToNewMapping::TOVROldToNewMapping() = default;

TOVROldToNewMapping::~TOVROldToNewMapping() = default;

void TOVROldToNewMapping::Add(void* oldEntity, void* newEntity) {
    // emplace does not overwrite: after Add(a, b), Add(a, c) still leaves b. Call Remove(a) first
    // to change the mapping.
    _map.emplace(oldEntity, newEntity);
}

void TOVROldToNewMapping::Remove(void* oldEntity) {
    _map.erase(oldEntity);
}

bool TOVROldToNewMapping::Get(void* oldEntity, void*& newEntity) const {
    auto const it = _map.find(oldEntity);
    if (it == _map.end()) return false;
    newEntity = it->second;
    return true;
}

int TOVROldToNewMapping::Size() const {
    return static_cast<int>(_map.size());
}
