// A small map from code-page names to converters for the converter cache. It has the members of
// TOVRHashMap<char const*, void*> that the cache uses, so the cache can move onto it unchanged.
#ifndef TOVRCODEPAGECONVERTERMAP_H
#define TOVRCODEPAGECONVERTERMAP_H

#include <cstring>
#include <vector>

class TOVRCodepageConverterMap {
public:
    struct Entry {
        char const* first;
        void* second;
    };

    TOVRCodepageConverterMap(int expected, bool /*allowStd*/) { _entries.reserve(expected); }

    // Keys are equal when both are null or their bytes are; the map never copies or frees them.
    bool Add(char const* key, void* value) {
        if (Find(key) != nullptr)
            return false;
        _entries.push_back(Entry{key, value});
        return true;
    }
    bool Get(char const* key, void*& value) const {
        Entry const* e = Find(key);
        if (e == nullptr)
            return false;
        value = e->second;
        return true;
    }
    int Count() const { return static_cast<int>(_entries.size()); }
    void Clear() { _entries.clear(); }
    std::vector<Entry> const& Entries() const { return _entries; }

private:
    Entry const* Find(char const* key) const {
        for (Entry const& e : _entries) {
            if (key == nullptr ? e.first == nullptr : e.first != nullptr && std::strcmp(key, e.first) == 0)
                return &e;
        }
        return nullptr;
    }

    std::vector<Entry> _entries;
};

#endif
