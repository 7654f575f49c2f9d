// TOVRHashMap<K, V>: the library's hash map from keys to values, on the own open-addressing table
// or on std::unordered_map (see TOVRHashContainer.h for the back ends and the sharing between
// copies, TOVRHashList.h for how a key type provides its hash and equality).
//
// Keys and values are held by copy, except that pointer keys and values (char const*, void*) are
// held as pointers: the owner keeps what they point to alive while the entry exists.
#ifndef TOVRHASHMAP_H
#define TOVRHASHMAP_H

#include "TOVRHashList.h"
#include "TOVRPair.h"

#include <unordered_map>

template <class K, class V>
class TOVRHashMap : public TOVRHashContainer<
                        K, V, std::unordered_map<K, V, TOVRHashKeyHasher<K>, TOVRHashKeyEqual<K>>> {
    using Table = std::unordered_map<K, V, TOVRHashKeyHasher<K>, TOVRHashKeyEqual<K>>;
    using Base = TOVRHashContainer<K, V, Table>;

public:
    using keyHasher = TOVRHashKeyHasher<K>;
    using keyEqual = TOVRHashKeyEqual<K>;
    // The standard back end's table with its count of sharing maps.
    using TOVRHashMapData = TOVRHashSharedData<Table>;

    class Iterator_t;

    // n: the number of entries expected (the library passes 12); allowStd: whether the map may
    // use the standard back end when the switch allows it.
    explicit TOVRHashMap(int n = 12, bool allowStd = true) : Base(n, allowStd) {}

    // Inserts the pair unless key is present; never replaces. True when inserted.
    bool Add(K const& key, V const& value) { return this->AddEntry(key, value); }

    // Inserts the pair or replaces the value of a present key; always true.
    bool Put(K const& key, V const& value) {
        this->PutEntry(key, value);
        return true;
    }

    // Copies key's value into value; false, value untouched, when key is absent.
    bool Get(K const& key, V& value) const { return this->FetchEntry(key, value); }

    // Own back end: key's slot; standard back end: key's bucket. -1 when absent.
    int FindKey(K const& key) const { return this->FindEntry(key); }

    // The own back end's probing insertion into the given arrays, with this map's hash and
    // equality.
    bool Add(TOVRDynamicArray<K>& keys, TOVRDynamicArray<V>& values, TOVRDynamicArray<bool>& used,
             K const& key, V const& value) {
        return this->AddIntoArrays(keys, values, used, key, value);
    }
};

// Walks the entries of a map: the own back end in ascending slot order, the standard one in its
// own order. It reads the live storage and holds none of its own, so the map must outlive it and
// must not change during the walk. Assigning a new iterator restarts the walk.
template <class K, class V>
class TOVRHashMap<K, V>::Iterator_t {
public:
    Iterator_t() : _useStdHash(false), _node(), _end(), _slot(0), _map(nullptr) {}

    explicit Iterator_t(TOVRHashMap const& map) : Iterator_t() {
        if (map._data != nullptr) {
            // An empty standard map gives an iterator that is done at once, even if entries
            // come later.
            if (map._data->table.empty()) return;
            _useStdHash = true;
            _node = map._data->table.begin();
            _end = map._data->table.end();
            return;
        }
        _map = &map;
    }

    // The next entry into pair; false at the end, and at every call after it.
    bool GetNext(TOVRPair<K, V>& pair) {
        if (_useStdHash) {
            if (_node == _end) return false;
            pair.first = _node->first;
            pair.second = _node->second;
            ++_node;
            return true;
        }
        if (_map == nullptr) return false;
        auto const* const slot = _map->NextOwnSlot(_slot);
        if (slot == nullptr) return false;
        pair.first = slot->key;
        pair.second = slot->value;
        return true;
    }

private:
    bool _useStdHash;
    typename Table::const_iterator _node;
    typename Table::const_iterator _end;
    int _slot;
    TOVRHashMap const* _map; // null when there is nothing to walk
};

#endif
