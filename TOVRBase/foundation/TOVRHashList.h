// TOVRHashList<T>: the library's hash set, and the home of the key hashes and equalities
// (GetHashValue, HashEqualFunction) that TOVRHashMap uses for its keys too.
//
// A container runs on one of two back ends, fixed by its constructor: the library's own open
// addressing table (parallel slot arrays, linear probing) or, when its constructor allows it and
// TOVRHashOption::GetUseStdHash() is on, the standard library's unordered container. Copies never
// copy entries: every copy shares the one storage, so what one copy adds or clears, and its count,
// is seen through all of them, in either back end.
//
// A key type joins by specialising the two static members for itself, in its own header:
//     template <> inline int TOVRHashList<MyKey>::GetHashValue(MyKey const& key) { ... }
//     template <> inline bool TOVRHashList<MyKey>::HashEqualFunction(MyKey const& a,
//                                                                     MyKey const& b) { ... }
// Keys that are equal must hash alike. The text types, the values and the option names do so.
#ifndef TOVRHASHLIST_H
#define TOVRHASHLIST_H

#include "TOVRAtomicCounter.h"
#include "TOVRDynamicArray.h"
#include "TOVRHashOption.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_set>

template <class T>
class TOVRHashList;

// Hashes that several key types share. Tables written by older code and the callers' iteration
// orders depend on these exact values.
struct TOVRHashFunctions {
    // h = h * 33 + c over the bytes before the NUL, each byte signed, wrapping at 32 bits. A null
    // pointer and the empty text both give 0.
    static int CharString(char const* text) {
        std::uint32_t h = 0;
        if (text != nullptr) {
            for (; *text != '\0'; ++text)
                h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(*text));
        }
        return static_cast<int>(h);
    }

    // The own tables' pointer hash: an integer mix of each 32-bit half, then of the two together.
    static int PointerMix(std::uint64_t bits) {
        std::uint32_t const lo = MixStart(static_cast<std::uint32_t>(bits));
        std::uint32_t const hi = MixStart(static_cast<std::uint32_t>(bits >> 32));
        return static_cast<int>(MixRest(lo + ~(hi << 15)));
    }

    // The pointer hash follows the switch at the time of the call: the standard hash (low 32 bits)
    // beside the standard tables, the mix beside the own ones.
    static int Pointer(void const* p) {
        if (TOVRHashOption::GetUseStdHash())
            return static_cast<int>(static_cast<std::uint32_t>(std::hash<void const*>()(p)));
        return PointerMix(reinterpret_cast<std::uintptr_t>(p));
    }

private:
    // The mix is defined on signed 32-bit integers: right shifts are arithmetic, all else wraps.
    static std::uint32_t Sar(std::uint32_t v, int n) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> n);
    }
    static std::uint32_t MixRest(std::uint32_t x) {
        x ^= Sar(x, 10);
        x *= 9u;
        x ^= Sar(x, 6);
        x += ~(x << 11);
        x ^= Sar(x, 16);
        return x;
    }
    static std::uint32_t MixStart(std::uint32_t k) { return MixRest(k + ~(k << 15)); }
};

// The standard back end's functors: both back ends hash and compare keys alike.
template <class K>
struct TOVRHashKeyHasher {
    std::size_t operator()(K const& key) const {
        return static_cast<std::uint32_t>(TOVRHashList<K>::GetHashValue(key));
    }
};
template <class K>
struct TOVRHashKeyEqual {
    bool operator()(K const& a, K const& b) const { return TOVRHashList<K>::HashEqualFunction(a, b); }
};

// The standard back end's table and the number of containers that share it. The count is a plain
// int: containers that share one table are copied and destroyed on one thread at a time.
template <class Table>
struct TOVRHashSharedData {
    explicit TOVRHashSharedData(int bucketHint) : table(static_cast<std::size_t>(bucketHint)), refCount(1) {}

    Table table;
    int refCount;
};

// A set's slots carry no values.
struct TOVRHashNoValue {};

template <class V>
struct TOVRHashValueArray {
    using type = TOVRDynamicArray<V>;
    static type Make(int slots) { return type(slots, V()); }
};
template <>
struct TOVRHashValueArray<TOVRHashNoValue> {
    using type = TOVRHashNoValue;
    static type Make(int) { return {}; }
};

// The own back end's storage, shared by every copy of a container: the parallel slot arrays and
// the number of entries in them. Keeping the count here, beside the arrays, is what lets every copy
// count what the others add, and a growth through one copy carries all of them to the new arrays.
template <class K, class V>
struct TOVRHashSlots {
    using ValueArray = typename TOVRHashValueArray<V>::type;

    explicit TOVRHashSlots(int slots)
        : keys(slots, K()), values(TOVRHashValueArray<V>::Make(slots)), used(slots, false), count(0),
          refCount(1) {}

    // The used flags decide the slot count: the other arrays are never shorter.
    std::uint32_t SlotCount() const { return used.header()->count; }

    TOVRDynamicArray<K> keys;
    ValueArray values;
    TOVRDynamicArray<bool> used;
    int count;
    TOVRAtomicCounter refCount;
};

// Where a probe ended: at an equal key (found), at the first free slot, or nowhere (slot -1,
// every slot taken and none equal).
struct TOVRHashProbe {
    int slot;
    bool found;
};

// Walks key's probe sequence from its home slot, once round at most.
template <class K, class Equal>
inline TOVRHashProbe TOVRHashProbeSlots(K const* keys, bool const* used, std::uint32_t slots,
                                        std::uint32_t home, K const& key, Equal equal) {
    std::uint32_t i = home;
    for (std::uint32_t n = 0; n < slots; ++n) {
        if (!used[i])
            return {static_cast<int>(i), false};
        if (equal(key, keys[i]))
            return {static_cast<int>(i), true};
        if (++i == slots)
            i = 0;
    }
    return {-1, false};
}

// What the hash map and the hash set share: both back ends, the sharing between copies, growth,
// emptying. V is TOVRHashNoValue for a set; Table is the standard container of the other back end.
template <class K, class V, class Table>
class TOVRHashContainer {
public:
    using HashFunction = int (*)(K const&);
    using EqualFunction = bool (*)(K const&, K const&);

    TOVRHashContainer(TOVRHashContainer const& other) noexcept
        : _slots(other._slots), _hashFunction(other._hashFunction),
          _equalFunction(other._equalFunction), _useStdHash(other._useStdHash), _data(other._data),
          _loadFactor(other._loadFactor) {
        _slots->refCount.AtomicIncrement();
        if (_data != nullptr)
            ++_data->refCount;
    }

    // Shares the other's storage, whichever back end either was on.
    TOVRHashContainer& operator=(TOVRHashContainer const& other) noexcept {
        // Take the other's storage before letting go of ours: the two may be the same.
        Slots* const slots = other._slots;
        Data* const data = other._data;
        slots->refCount.AtomicIncrement();
        if (data != nullptr)
            ++data->refCount;
        Release();
        _slots = slots;
        _data = data;
        _hashFunction = other._hashFunction;
        _equalFunction = other._equalFunction;
        _loadFactor = other._loadFactor;
        _useStdHash = other._useStdHash;
        return *this;
    }

    ~TOVRHashContainer() { Release(); }

    int Count() const {
        return _data != nullptr ? static_cast<int>(_data->table.size()) : _slots->count;
    }

    // Removes every entry, for every copy; the own table goes back to 17 empty slots whatever it
    // had grown to. No operation removes a single entry.
    void Clear() {
        if (_data != nullptr && !_data->table.empty())
            _data->table.clear();
        Slots& t = *_slots;
        // The used flags go first and come back last: the slot count never exceeds the other
        // arrays, even if a refill throws halfway.
        t.used.clear();
        t.count = 0;
        t.keys.clear();
        if constexpr (kHasValues)
            t.values.clear();
        t.keys.endGrow(kSlotsAfterClear);
        if constexpr (kHasValues)
            t.values.endGrow(kSlotsAfterClear);
        t.used.endGrow(kSlotsAfterClear);
    }

    // Own back end: rebuilds the table with n slots (never fewer than the entries need). Standard
    // back end: asks the unordered container for n buckets.
    void Rehash(int n) {
        if (_data != nullptr) {
            _data->table.rehash(n > 0 ? static_cast<std::size_t>(n) : 0);
            return;
        }
        RehashOwn(n);
    }

    // Lets go of the shared standard table (deleting it with its last holder). The container then
    // runs on its own slots, so nothing is left pointing at a table it no longer holds.
    void DecrementDataRefCount() noexcept {
        if (_data == nullptr)
            return;
        if (--_data->refCount == 0)
            delete _data;
        _data = nullptr;
        _useStdHash = false;
    }

protected:
    using Slots = TOVRHashSlots<K, V>;
    using ValueArray = typename Slots::ValueArray;
    using Data = TOVRHashSharedData<Table>;
    static constexpr bool kHasValues = !std::is_same<V, TOVRHashNoValue>::value;
    static constexpr int kSlotsAfterClear = 17;

    // n is the number of entries expected; the table starts with (int)(n * 4/3) + 1 slots.
    TOVRHashContainer(int n, bool allowStd)
        : _slots(new Slots(InitialSlots(n))), _hashFunction(nullptr), _equalFunction(nullptr),
          _useStdHash(true), _data(nullptr), _loadFactor(0.75f) {
        if (!allowStd || !TOVRHashOption::GetUseStdHash()) {
            _useStdHash = false;
            return;
        }
        try {
            _data = new Data(n > 0 ? n : 0);
        } catch (...) {
            delete _slots;
            throw;
        }
    }

    int HashOf(K const& key) const {
        return _hashFunction != nullptr ? _hashFunction(key) : TOVRHashList<K>::GetHashValue(key);
    }

    TOVRHashProbe ProbeArrays(TOVRDynamicArray<K> const& keys, TOVRDynamicArray<bool> const& used,
                              int hash, K const& key) const {
        std::uint32_t const slots = used.header()->count;
        if (slots == 0)
            return {-1, false};
        std::uint32_t const home = static_cast<std::uint32_t>(hash) % slots;
        if (_equalFunction != nullptr) {
            EqualFunction const equal = _equalFunction;
            return TOVRHashProbeSlots(keys.data(), used.data(), slots, home, key,
                                      [equal](K const& a, K const& b) { return equal(a, b); });
        }
        return TOVRHashProbeSlots(keys.data(), used.data(), slots, home, key, [](K const& a, K const& b) {
            return TOVRHashList<K>::HashEqualFunction(a, b);
        });
    }

    TOVRHashProbe ProbeOwn(int hash, K const& key) const {
        return ProbeArrays(_slots->keys, _slots->used, hash, key);
    }

    // The own table's slot of key, or -1.
    int FindOwn(K const& key) const {
        if (_slots->SlotCount() == 0)
            return -1;
        TOVRHashProbe const probe = ProbeOwn(HashOf(key), key);
        return probe.found ? probe.slot : -1;
    }

    // Own back end: the slot of key; standard back end: the key's bucket. -1 when absent.
    int FindEntry(K const& key) const {
        if (_data == nullptr)
            return FindOwn(key);
        if (_data->table.find(key) == _data->table.end())
            return -1;
        return static_cast<int>(_data->table.bucket(key));
    }

    // Copies the stored value (map) or the stored element (set) of key into out; out is untouched
    // when key is absent.
    template <class Out>
    bool FetchEntry(K const& key, Out& out) const {
        if (_data != nullptr) {
            // An empty table answers without hashing: text keys hash through the unicode services.
            if (Count() < 1)
                return false;
            auto const it = _data->table.find(key);
            if (it == _data->table.end())
                return false;
            if constexpr (kHasValues)
                out = it->second;
            else
                out = *it;
            return true;
        }
        int const slot = FindOwn(key);
        if (slot < 0)
            return false;
        if constexpr (kHasValues)
            out = _slots->values[slot];
        else
            out = _slots->keys[slot];
        return true;
    }

    // Inserts unless key is present; never replaces.
    bool AddEntry(K const& key, V const& value) {
        if (_data != nullptr) {
            if constexpr (kHasValues)
                return _data->table.try_emplace(key, value).second;
            else
                return _data->table.insert(key).second;
        }
        return AddOwn(HashOf(key), key, value);
    }

    bool AddOwn(int hash, K const& key, V const& value) {
        Slots& t = *_slots;
        // The growth test comes before the presence test, so adding a present key may still double
        // the table; the table sizes that callers see depend on this order.
        if (static_cast<float>(t.count + 1) > static_cast<float>(t.SlotCount()) * _loadFactor)
            RehashOwn(Doubled(t.SlotCount()));
        for (;;) {
            TOVRHashProbe const probe = ProbeOwn(hash, key);
            if (probe.found)
                return false;
            if (probe.slot >= 0) {
                Place(t.keys, t.values, t.used, probe.slot, key, value);
                ++t.count;
                return true;
            }
            // Every slot taken. The shared count and the growth test keep this from happening, but
            // an insertion must end whatever state the table is in.
            RehashOwn(Doubled(t.SlotCount()));
        }
    }

    // The probing insertion into arrays that the caller hands in: refused when the key is present,
    // when every slot is taken, or when the arrays' lengths disagree.
    bool AddIntoArrays(TOVRDynamicArray<K>& keys, ValueArray& values, TOVRDynamicArray<bool>& used,
                       K const& key, V const& value) {
        int const slots = used.size();
        if (slots == 0 || keys.size() != slots)
            return false;
        if constexpr (kHasValues) {
            if (values.size() != slots)
                return false;
        }
        TOVRHashProbe const probe = ProbeArrays(keys, used, HashOf(key), key);
        if (probe.found || probe.slot < 0)
            return false;
        Place(keys, values, used, probe.slot, key, value);
        return true;
    }

    static void Place(TOVRDynamicArray<K>& keys, ValueArray& values, TOVRDynamicArray<bool>& used,
                      int slot, K const& key, V const& value) {
        keys[slot] = key;
        if constexpr (kHasValues)
            values[slot] = value;
        else
            (void)values, (void)value;
        used[slot] = true;
    }

    // Builds new arrays and moves every entry over, old slots in ascending order (that order
    // decides how collisions settle). The new arrays are complete before they replace the old, so
    // a failure leaves the table as it was.
    void RehashOwn(int n) {
        Slots& t = *_slots;
        int const slots = n > t.count ? n : t.count + 1;
        TOVRDynamicArray<K> keys(slots, K());
        ValueArray values = TOVRHashValueArray<V>::Make(slots);
        TOVRDynamicArray<bool> used(slots, false);
        std::uint32_t const oldSlots = t.SlotCount();
        std::uint32_t const newSlots = static_cast<std::uint32_t>(slots);
        K* const newKeys = keys.data();
        bool* const newUsed = used.data();
        for (std::uint32_t i = 0; i < oldSlots; ++i) {
            if (!t.used[static_cast<int>(i)])
                continue;
            K const& key = t.keys[static_cast<int>(i)];
            // The stored keys are distinct, so each takes the first free slot from its home. There
            // are more slots than entries, so one is always found.
            std::uint32_t j = static_cast<std::uint32_t>(HashOf(key)) % newSlots;
            while (newUsed[j])
                j = j + 1 == newSlots ? 0 : j + 1;
            newKeys[j] = key;
            if constexpr (kHasValues)
                values[static_cast<int>(j)] = t.values[static_cast<int>(i)];
            newUsed[j] = true;
        }
        t.used = used;
        t.keys = keys;
        t.values = values;
    }

    static int Doubled(std::uint32_t slots) {
        std::uint64_t const doubled = 2ull * slots;
        return doubled > INT_MAX ? INT_MAX : static_cast<int>(doubled);
    }

    static int InitialSlots(int n) {
        // The product in double precision, truncated: equal to floor(4n/3) + 1 for every n >= 0.
        double const scaled = (n > 0 ? n : 0) * 1.3333333333333333;
        return scaled >= static_cast<double>(INT_MAX - 1) ? INT_MAX : static_cast<int>(scaled) + 1;
    }

    void Release() noexcept {
        DecrementDataRefCount();
        if (_slots->refCount.AtomicDecrement() == 0)
            delete _slots;
        _slots = nullptr;
    }

    Slots* _slots;
    // Stand in for the key type's hash and equality in the own back end when set; nothing in the
    // library sets them.
    HashFunction _hashFunction;
    EqualFunction _equalFunction;
    bool _useStdHash;
    Data* _data; // null on the own back end
    float _loadFactor;
};

template <class T>
class TOVRHashList
    : public TOVRHashContainer<T, TOVRHashNoValue,
                               std::unordered_set<T, TOVRHashKeyHasher<T>, TOVRHashKeyEqual<T>>> {
    using Base = TOVRHashContainer<T, TOVRHashNoValue,
                                   std::unordered_set<T, TOVRHashKeyHasher<T>, TOVRHashKeyEqual<T>>>;

public:
    using keyHasher = TOVRHashKeyHasher<T>;
    using keyEqual = TOVRHashKeyEqual<T>;

    // The hash and the equality of T; specialised by each type that is used as a key.
    static int GetHashValue(T const& key);
    static bool HashEqualFunction(T const& a, T const& b);

    // n: the number of elements expected (the library passes 12); allowStd: whether the set may
    // use the standard back end when the switch allows it.
    explicit TOVRHashList(int n = 12, bool allowStd = true) : Base(n, allowStd) {}

    // Inserts element unless present; true when inserted.
    bool Add(T const& element) { return this->AddEntry(element, TOVRHashNoValue()); }

    // Copies the stored element (for pointers, the same pointer) into out when present.
    bool Get(T const& element, T& out) const { return this->FetchEntry(element, out); }

    // Own back end: the element's slot; standard back end: its bucket. -1 when absent.
    int Find(T const& element) const { return this->FindEntry(element); }

    // The own back end's probing insertion into the given arrays, with this set's hash and equality.
    bool Add(TOVRDynamicArray<T>& elements, TOVRDynamicArray<bool>& used, T const& element) {
        TOVRHashNoValue none;
        return this->AddIntoArrays(elements, none, used, element, none);
    }
};

// A key type without its own specialisation does not compile rather than hash by accident.
template <class T>
int TOVRHashList<T>::GetHashValue(T const&) {
    static_assert(sizeof(T) == 0, "specialise TOVRHashList<T>::GetHashValue for this key type");
    return 0;
}
template <class T>
bool TOVRHashList<T>::HashEqualFunction(T const&, T const&) {
    static_assert(sizeof(T) == 0, "specialise TOVRHashList<T>::HashEqualFunction for this key type");
    return false;
}

template <>
inline int TOVRHashList<int>::GetHashValue(int const& key) {
    return key;
}
template <>
inline bool TOVRHashList<int>::HashEqualFunction(int const& a, int const& b) {
    return a == b;
}

// Keys of text pointers compare by content; the map stores the pointers and never frees them.
template <>
inline int TOVRHashList<char const*>::GetHashValue(char const* const& key) {
    return TOVRHashFunctions::CharString(key);
}
template <>
inline bool TOVRHashList<char const*>::HashEqualFunction(char const* const& a, char const* const& b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

template <>
inline int TOVRHashList<void const*>::GetHashValue(void const* const& key) {
    return TOVRHashFunctions::Pointer(key);
}
template <>
inline bool TOVRHashList<void const*>::HashEqualFunction(void const* const& a, void const* const& b) {
    return a == b;
}

template <>
inline int TOVRHashList<void*>::GetHashValue(void* const& key) {
    return TOVRHashFunctions::Pointer(key);
}
template <>
inline bool TOVRHashList<void*>::HashEqualFunction(void* const& a, void* const& b) {
    return a == b;
}

#endif
