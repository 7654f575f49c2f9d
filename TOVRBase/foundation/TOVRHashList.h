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
// Keys that are equal must hash alike. The text type, the typed values and the option-name key
// join this way.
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
        if (text == nullptr)
            return 0;
        // Four bytes a step while the text lasts: their products by the powers of 33 do not wait
        // on h, so the chain through h is one multiply-add per four bytes. No byte after the NUL
        // is read.
        for (;;) {
            if (text[0] == '\0')
                break;
            if (text[1] == '\0' || text[2] == '\0' || text[3] == '\0') {
                for (; *text != '\0'; ++text)
                    h = h * 33u + Byte(text[0]);
                break;
            }
            h = h * 1185921u + Byte(text[0]) * 35937u + Byte(text[1]) * 1089u + Byte(text[2]) * 33u +
                Byte(text[3]);
            text += 4;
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

    // The integer keys' hash: a full avalanche of the 32 bits (the finaliser of MurmurHash3).
    static int Integer(int key) {
        std::uint32_t h = static_cast<std::uint32_t>(key);
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        h ^= h >> 16;
        return static_cast<int>(h);
    }

private:
    // A text byte as the hash adds it: signed, then wrapped to 32 bits.
    static std::uint32_t Byte(char c) { return static_cast<std::uint32_t>(static_cast<signed char>(c)); }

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

// A slot array of n value-initialised elements. Scalars (numbers, flags, pointers) are
// value-initialised by zero bytes, so their arrays are filled in one step instead of element by
// element: growth rebuilds every array of a table.
template <class T>
TOVRDynamicArray<T> TOVRHashFilledArray(int n) {
    if constexpr (std::is_scalar<T>::value) {
        TOVRDynamicArray<T> array;
        array.reserve(n);
        if (n > 0) {
            std::memset(static_cast<void*>(array.data()), 0, static_cast<std::size_t>(n) * sizeof(T));
            array.header()->count = static_cast<std::uint32_t>(n);
        }
        return array;
    } else {
        return TOVRDynamicArray<T>(n, T());
    }
}

template <class V>
struct TOVRHashValueArray {
    using type = TOVRDynamicArray<V>;
    using pointer = V*;
    static type Make(int slots) { return TOVRHashFilledArray<V>(slots); }
    static pointer Data(type& values) { return values.data(); }
};
template <>
struct TOVRHashValueArray<TOVRHashNoValue> {
    using type = TOVRHashNoValue;
    using pointer = TOVRHashNoValue*;
    static type Make(int) { return {}; }
    static pointer Data(type&) { return nullptr; }
};

// h mod slots without a division: the remainder computed from a 64-bit reciprocal, exact for every
// 32-bit h and slot count. A lookup costs two multiplications instead of a divide.
class TOVRHashSlotReducer {
public:
    explicit TOVRHashSlotReducer(std::uint32_t slots = 0)
        : _reciprocal(slots != 0 ? UINT64_MAX / slots + 1 : 0), _slots(slots) {}

    std::uint32_t operator()(std::uint32_t h) const {
        __extension__ using Wide = unsigned __int128;
        std::uint64_t const fraction = _reciprocal * h;
        return static_cast<std::uint32_t>((static_cast<Wide>(fraction) * _slots) >> 64);
    }

private:
    std::uint64_t _reciprocal;
    std::uint64_t _slots;
};

// The own back end's storage, shared by every copy of a container: the parallel slot arrays and
// the number of entries in them. Keeping the count here, beside the arrays, is what lets every copy
// count what the others add, and a growth through one copy carries all of them to the new arrays.
template <class K, class V>
struct TOVRHashSlots {
    using ValueArray = typename TOVRHashValueArray<V>::type;

    explicit TOVRHashSlots(int slots)
        : keys(TOVRHashFilledArray<K>(slots)), values(TOVRHashValueArray<V>::Make(slots)),
          used(TOVRHashFilledArray<bool>(slots)), count(0), refCount(1) {
        Refresh();
    }

    // Called after every change of the arrays themselves (not of their elements).
    void Refresh() {
        // The used flags decide the slot count: the other arrays are never shorter.
        slotCount = used.header()->count;
        home = TOVRHashSlotReducer(slotCount);
        keyData = keys.data();
        valueData = TOVRHashValueArray<V>::Data(values);
        usedData = used.data();
    }

    TOVRDynamicArray<K> keys;
    ValueArray values;
    TOVRDynamicArray<bool> used;
    // The probes' view of the arrays, so that a lookup reads one block.
    std::uint32_t slotCount;
    TOVRHashSlotReducer home;
    K* keyData;
    typename TOVRHashValueArray<V>::pointer valueData;
    bool* usedData;
    int count;
    TOVRAtomicCounter refCount;
};

// A probe's outcome in one int: the slot of an equal key (>= 0), a free slot s as ~s, or
// TOVRHashProbe::kFull when every slot is taken and none is equal.
struct TOVRHashProbe {
    static constexpr int kFull = INT_MIN;
    static bool Found(int probe) { return probe >= 0; }
    static int FreeSlot(int probe) { return probe == kFull || probe >= 0 ? -1 : ~probe; }
};

// Key types whose equality is the built-in ==, without side effects (the library's own integer and
// pointer keys). Their probes may look at the key before the used flag.
template <class K>
struct TOVRHashPlainKey : std::false_type {};
template <>
struct TOVRHashPlainKey<int> : std::true_type {};
template <>
struct TOVRHashPlainKey<void*> : std::true_type {};
template <>
struct TOVRHashPlainKey<void const*> : std::true_type {};

// Walks key's probe sequence from its home slot, once round at most.
//
// KeyFirst compares the key before reading the used flag: a hit then touches the keys alone, one
// cache line fewer on large tables. It relies on every free slot holding the default key, which
// the own tables keep (arrays handed in by a caller need not), so only a match on the default key
// itself needs the flag.
template <bool KeyFirst, class K, class Equal>
inline int TOVRHashProbeSlots(K const* keys, bool const* used, std::uint32_t slots, std::uint32_t home,
                              K const& key, Equal equal) {
    std::uint32_t i = home;
    for (std::uint32_t n = slots; n != 0; --n) {
        if constexpr (KeyFirst) {
            if (keys[i] == key)
                return key != K() || used[i] ? static_cast<int>(i) : ~static_cast<int>(i);
            if (!used[i])
                return ~static_cast<int>(i);
        } else {
            if (!used[i])
                return ~static_cast<int>(i);
            if (equal(key, keys[i]))
                return static_cast<int>(i);
        }
        i = i + 1 == slots ? 0 : i + 1;
    }
    return TOVRHashProbe::kFull;
}

// What the hash map and the hash set share: both back ends, the sharing between copies, growth,
// emptying. V is TOVRHashNoValue for a set; Table is the standard container of the other back end.
template <class K, class V, class Table>
class TOVRHashContainer {
public:
    TOVRHashContainer(TOVRHashContainer const& other) noexcept
        : _slots(other._slots), _useStdHash(other._useStdHash), _data(other._data),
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
        // The used flags go first and come back last, and the probes see no slot in between:
        // should a refill throw, the table is left empty, never short of keys or values.
        t.used.clear();
        t.count = 0;
        t.keys.clear();
        if constexpr (kHasValues)
            t.values.clear();
        t.Refresh();
        t.keys.endGrow(kSlotsAfterClear);
        if constexpr (kHasValues)
            t.values.endGrow(kSlotsAfterClear);
        t.used.endGrow(kSlotsAfterClear);
        t.Refresh();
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
        : _slots(new Slots(InitialSlots(n))), _useStdHash(true), _data(nullptr), _loadFactor(0.75f) {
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

    static int HashOf(K const& key) { return TOVRHashList<K>::GetHashValue(key); }

    // The probe with the key type's equality. The own table may look at keys first (KeyFirst);
    // arrays handed in by a caller may not.
    template <bool KeyFirst>
    static int Probe(K const* keys, bool const* used, std::uint32_t slots, std::uint32_t home, K const& key) {
        return TOVRHashProbeSlots<KeyFirst && TOVRHashPlainKey<K>::value>(
            keys, used, slots, home, key,
            [](K const& a, K const& b) { return TOVRHashList<K>::HashEqualFunction(a, b); });
    }

    // The own table's probe for key with the given hash. A table without slots (only while a
    // failed Clear left it so) finds nothing.
    int ProbeOwn(int hash, K const& key) const {
        Slots const& t = *_slots;
        return Probe<true>(t.keyData, t.usedData, t.slotCount, t.home(static_cast<std::uint32_t>(hash)), key);
    }

    // The own table's slot of key, or -1.
    int FindOwn(K const& key) const {
        int const probe = ProbeOwn(HashOf(key), key);
        return TOVRHashProbe::Found(probe) ? probe : -1;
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
            out = _slots->valueData[slot];
        else
            out = _slots->keyData[slot];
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
        if (static_cast<float>(t.count + 1) > static_cast<float>(t.slotCount) * _loadFactor)
            RehashOwn(Doubled(t.slotCount));
        for (;;) {
            int const probe = ProbeOwn(hash, key);
            if (TOVRHashProbe::Found(probe))
                return false;
            int const slot = TOVRHashProbe::FreeSlot(probe);
            if (slot >= 0) {
                // The value first: should its copy throw, no key is left in a free slot for a
                // keys-first probe to find.
                if constexpr (kHasValues)
                    t.valueData[slot] = value;
                t.keyData[slot] = key;
                t.usedData[slot] = true;
                ++t.count;
                return true;
            }
            // Every slot taken. The shared count and the growth test keep this from happening, but
            // an insertion must end whatever state the table is in.
            RehashOwn(Doubled(t.slotCount));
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
        std::uint32_t const home = static_cast<std::uint32_t>(HashOf(key)) % static_cast<std::uint32_t>(slots);
        int const slot = TOVRHashProbe::FreeSlot(Probe<false>(keys.data(), used.data(), slots, home, key));
        if (slot < 0)
            return false;
        keys[slot] = key;
        if constexpr (kHasValues)
            values[slot] = value;
        else
            (void)values, (void)value;
        used[slot] = true;
        return true;
    }

    // Builds new arrays and moves every entry over, old slots in ascending order (that order
    // decides how collisions settle). The new arrays are complete before they replace the old, so
    // a failure leaves the table as it was.
    void RehashOwn(int n) {
        Slots& t = *_slots;
        int const slots = n > t.count ? n : t.count + 1;
        TOVRDynamicArray<K> keys = TOVRHashFilledArray<K>(slots);
        ValueArray values = TOVRHashValueArray<V>::Make(slots);
        TOVRDynamicArray<bool> used = TOVRHashFilledArray<bool>(slots);
        std::uint32_t const newSlots = static_cast<std::uint32_t>(slots);
        TOVRHashSlotReducer const home(newSlots);
        K* const newKeys = keys.data();
        bool* const newUsed = used.data();
        for (std::uint32_t i = 0; i < t.slotCount; ++i) {
            if (!t.usedData[i])
                continue;
            // The stored keys are distinct, so each takes the first free slot from its home. There
            // are more slots than entries, so one is always found.
            std::uint32_t j = home(static_cast<std::uint32_t>(HashOf(t.keyData[i])));
            while (newUsed[j])
                j = j + 1 == newSlots ? 0 : j + 1;
            newKeys[j] = t.keyData[i];
            if constexpr (kHasValues)
                values[static_cast<int>(j)] = t.valueData[i];
            newUsed[j] = true;
        }
        t.used = used;
        t.keys = keys;
        t.values = values;
        t.Refresh();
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

// Integers are mixed rather than taken as they are: slot counts are 17 times a power of two, and
// ids that step by a power of two (or by any structured stride) would otherwise pile up on a few
// home slots and make long probe runs.
template <>
inline int TOVRHashList<int>::GetHashValue(int const& key) {
    return TOVRHashFunctions::Integer(key);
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
