// TOVRHashContainer: the engine under the library's hash containers TOVRHashMap<K,V> and
// TOVRHashList<T> (their own headers are the interface; this one is what they share).
//
// A container runs on one of two back ends, fixed by its constructor: the library's own open
// addressing table (one array of slots, linear probing, a slot count that starts at n * 4/3 + 1 and
// doubles when three quarters are taken) or, when its constructor allows it and
// TOVRHashOption::GetUseStdHash() is on, the standard library's unordered container. Copies never
// copy entries: every copy shares the one storage (TOVRHashSlots, TOVRHashSharedData), so what one
// copy adds or clears, and its count, is seen through all of them, in either back end.
//
// The own table's slots come in three layouts, chosen from the key type alone:
// - plain (key, value): the integer and pointer keys (TOVRHashPlainKey), whose equality is the
//   built-in ==. A free slot holds the default key; no hash is kept, growth recomputes it.
// - marked (key, hash, value): the other keys whose default value tells a free slot by one
//   comparison (TOVRHashKeyMarksFree: the C-text keys, whose free slots hold null). The hash is
//   kept, so growth rehashes nothing.
// - flagged (key, value, hash, used): every other key type (the text type, the typed values, the
//   option names, a caller's own keys), whose free slots need a flag of their own.
// In the first two, the one slot that holds the default key as an entry is noted by the table.
// Key types in TOVRHashExactHash (equal keys always hash alike, and the equality has no effect a
// caller watches) are compared only where the kept hashes agree.
//
// An insertion tests for growth before it looks for the key, so adding a key that is already there
// may still double the table: the slot numbers that callers see (Find, FindKey) and the order in
// which the entries are walked depend on the table's size, and so on this order.
//
// A key's hash and equality are TOVRHashList<K>::GetHashValue and HashEqualFunction, which every
// key type specialises (TOVRHashList.h holds the library's own); TOVRHashFunctions holds the hashes
// that several key types share.
#ifndef TOVRHASHCONTAINER_H
#define TOVRHASHCONTAINER_H

#include "TOVRAllocException.h"
#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRHashOption.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <functional>
#include <type_traits>
#include <vector>

template <class T>
class TOVRHashList;

// 33^r and 128 (33^0 + ... + 33^(r-1)), wrapping at 32 bits: the text hash's constants.
constexpr std::uint32_t TOVRHashPowerOf33(std::size_t r) {
    return r == 0 ? 1u : 33u * TOVRHashPowerOf33(r - 1);
}
constexpr std::uint32_t TOVRHashBias33(std::size_t r) {
    return r == 0 ? 0u : 128u * TOVRHashPowerOf33(r - 1) + TOVRHashBias33(r - 1);
}

// Hashes that several key types share. Tables written by older code and the callers' iteration
// orders depend on these exact values.
struct TOVRBASE_EXPORT TOVRHashFunctions {
    // h = h * 33 + c over the bytes before the NUL, each byte signed, wrapping at 32 bits: D. J.
    // Bernstein's string hash ("djb2", posted to comp.lang.c in 1991). A null pointer and the
    // empty text both give 0.
    static int CharString(char const* text) {
        if (text == nullptr) return 0;
        // The length first (a vectorised scan), then eight bytes a step: their products by the
        // powers of 33 are summed within one 64-bit word, so the chain through h is one
        // multiply-add per eight bytes. No byte after the NUL is read.
        std::size_t const n = std::strlen(text);
        std::uint32_t h = 0;
        if (n < 8 || !kLittleEndian) {
            for (std::size_t i = 0; i < n; ++i)
                h = h * 33u + Byte(text[i]);
            return static_cast<int>(h);
        }
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8)
            h = h * kPowersOf33[8] + SignedBlock(Load8(text + i), 8);
        // The last bytes are the top ones of the word that ends at the NUL.
        std::size_t const rest = n - i;
        if (rest != 0) h = h * kPowersOf33[rest] + SignedBlock(Load8(text + n - 8), rest);
        return static_cast<int>(h);
    }

    // The own tables' pointer hash: an integer mix of each 32-bit half, then of the two together.
    // The mix is Thomas Wang's 32-bit integer hash ("Integer Hash Function", 1997; the shifts and
    // the factor 9 = 1 + 2^3 are his), with arithmetic right shifts.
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

    // The integer keys' hash: the key times a 64-bit odd constant (2^64 over the golden ratio:
    // Knuth's multiplicative "Fibonacci" hashing, The Art of Computer Programming vol. 3, 6.4),
    // the two halves of the product folded together. Every key bit reaches the low bits that the
    // slot counts (17 times a power of two) depend on, in one multiplication.
    static int Integer(int key) {
        std::uint64_t const product =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9e3779b97f4a7c15ull;
        return static_cast<int>(static_cast<std::uint32_t>(product ^ (product >> 32)));
    }

    // The integer mix of one 32-bit key, the pointer hash's half mix: the typed values hash their
    // numbers with it.
    static int IntegerMix(int key) {
        return static_cast<int>(MixStart(static_cast<std::uint32_t>(key)));
    }

private:
    // A text byte as the hash adds it: signed, then wrapped to 32 bits.
    static std::uint32_t Byte(char c) {
        return static_cast<std::uint32_t>(static_cast<signed char>(c));
    }

    // The eight-byte steps read words in little-endian order.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    static constexpr bool kLittleEndian = false;
#else
    static constexpr bool kLittleEndian = true;
#endif
    static constexpr std::uint32_t kPowersOf33[9] = {
        TOVRHashPowerOf33(0), TOVRHashPowerOf33(1), TOVRHashPowerOf33(2),
        TOVRHashPowerOf33(3), TOVRHashPowerOf33(4), TOVRHashPowerOf33(5),
        TOVRHashPowerOf33(6), TOVRHashPowerOf33(7), TOVRHashPowerOf33(8)};
    // 128 times the sum of the first r powers of 33: what the unsigned sum of r bytes with their
    // top bits flipped exceeds the signed sum by.
    static constexpr std::uint32_t kBias[9] = {
        TOVRHashBias33(0), TOVRHashBias33(1), TOVRHashBias33(2),
        TOVRHashBias33(3), TOVRHashBias33(4), TOVRHashBias33(5),
        TOVRHashBias33(6), TOVRHashBias33(7), TOVRHashBias33(8)};

    static std::uint64_t Load8(char const* p) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }

    // The sum of c * 33^(r-1-k) over the top r bytes c of a little-endian word (k counting from
    // the lowest of them), each byte signed, wrapping at 32 bits. Adjacent bytes are paired into
    // 16-bit lanes, the pairs into 32-bit lanes, the two halves last; no lane can carry into the
    // next. Flipping the top bits makes every byte non-negative; the bias takes that back.
    static std::uint32_t SignedBlock(std::uint64_t word, std::size_t r) {
        std::uint64_t const bytes = (word ^ 0x8080808080808080ull) & (~0ull << (8 * (8 - r)));
        std::uint64_t const m8 = 0x00ff00ff00ff00ffull;
        std::uint64_t const m16 = 0x0000ffff0000ffffull;
        std::uint64_t const pairs = (bytes & m8) * 33u + ((bytes >> 8) & m8);
        std::uint64_t const quads = (pairs & m16) * 1089u + ((pairs >> 16) & m16);
        std::uint32_t const sum =
            static_cast<std::uint32_t>(quads) * 1185921u + static_cast<std::uint32_t>(quads >> 32);
        return sum - kBias[r];
    }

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
    static std::uint32_t MixStart(std::uint32_t k) {
        return MixRest(k + ~(k << 15));
    }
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
    bool operator()(K const& a, K const& b) const {
        return TOVRHashList<K>::HashEqualFunction(a, b);
    }
};

// The standard back end's table and the number of containers that share it. The count is a plain
// int: containers that share one table are copied and destroyed on one thread at a time.
template <class Table>
struct TOVRHashSharedData {
    explicit TOVRHashSharedData(int bucketHint)
        : table(static_cast<std::size_t>(bucketHint)), refCount(1) {}

    Table table;
    int refCount;
};

// A set's slots carry no values.
struct TOVRBASE_EXPORT TOVRHashNoValue {};

// The value arrays of the probing insertion into arrays that a caller hands in (a set has none).
template <class V>
struct TOVRHashValueArray {
    using type = TOVRDynamicArray<V>;
};
template <>
struct TOVRHashValueArray<TOVRHashNoValue> {
    using type = TOVRHashNoValue;
};

// h mod slots without a division: the remainder computed from a 64-bit reciprocal, exact for every
// 32-bit h and slot count. A lookup costs two multiplications instead of a divide.
class TOVRBASE_EXPORT TOVRHashSlotReducer {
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

// Key types whose equality is the built-in ==, without side effects (the library's own integer and
// pointer keys). Their probes compare keys directly and keep no hash per slot: recomputing the
// hash on growth is cheaper than the room it would take.
template <class K>
struct TOVRHashPlainKey : std::false_type {};
template <>
struct TOVRHashPlainKey<int> : std::true_type {};
template <>
struct TOVRHashPlainKey<void*> : std::true_type {};
template <>
struct TOVRHashPlainKey<void const*> : std::true_type {};

// Key types whose default value (0, null) is told from other keys by one comparison. Their free
// slots are known by that key alone, and a slot needs no used flag: the table notes which slot, if
// any, holds the default key as an entry.
template <class K>
struct TOVRHashKeyMarksFree : TOVRHashPlainKey<K> {};
template <>
struct TOVRHashKeyMarksFree<char const*> : std::true_type {};

// Key types whose equal keys always have equal hashes, and whose equality a caller cannot watch.
// Their probes pass over a slot whose kept hash differs without calling the equality. A key type
// that is not sure of both (a case-blind key whose hash upper-cases, a counting test key) keeps
// the equality call for every used slot of its probe.
template <class K>
struct TOVRHashExactHash : std::false_type {};

// The slots of the own table. A free slot holds a default key and a default value. Key and value
// lie side by side, so that a hit on a large table reads one cache line. Keys that are not plain
// keep their hash as inserted: growth then rehashes nothing, and the exact-hash keys are compared
// only where the hashes agree.
template <class K, class V>
struct TOVRHashPlainSlot {
    K key;
    V value;
};
template <class K, class V>
struct TOVRHashMarkedSlot {
    K key;
    std::uint32_t hash;
    V value;
};
template <class K, class V>
struct TOVRHashFlaggedSlot {
    K key;
    V value;
    std::uint32_t hash;
    bool used;
};
// A set's slots have no value: a pointer set's slot is the pointer alone.
template <class K>
struct TOVRHashPlainSlot<K, TOVRHashNoValue> {
    K key;
};
template <class K>
struct TOVRHashMarkedSlot<K, TOVRHashNoValue> {
    K key;
    std::uint32_t hash;
};
template <class K>
struct TOVRHashFlaggedSlot<K, TOVRHashNoValue> {
    K key;
    std::uint32_t hash;
    bool used;
};

// n free slots. Slots of numbers and pointers alone are free as zero bytes, so they are filled in
// one step instead of one by one: growth rebuilds the whole array.
template <class Slot>
TOVRDynamicArray<Slot> TOVRHashFreeSlots(int n) {
    if constexpr (std::is_trivial<Slot>::value) {
        TOVRDynamicArray<Slot> array;
        array.reserve(n);
        if (n > 0) {
            std::memset(static_cast<void*>(array.data()), 0,
                        static_cast<std::size_t>(n) * sizeof(Slot));
            array.header()->count = static_cast<std::uint32_t>(n);
        }
        return array;
    } else {
        return TOVRDynamicArray<Slot>(n, Slot());
    }
}

// The own back end's storage, shared by every copy of a container: the slots and the number of
// entries in them. Keeping the count here, beside the slots, is what lets every copy count what the
// others add, and a growth through one copy carries all of them to the new slots.
template <class K, class V>
struct TOVRHashSlots {
    static constexpr bool kPlain = TOVRHashPlainKey<K>::value;
    static constexpr bool kKeyMarksFree = TOVRHashKeyMarksFree<K>::value;
    using Slot = std::conditional_t<
        kPlain, TOVRHashPlainSlot<K, V>,
        std::conditional_t<kKeyMarksFree, TOVRHashMarkedSlot<K, V>, TOVRHashFlaggedSlot<K, V>>>;
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;

    explicit TOVRHashSlots(int slots)
        : array(TOVRHashFreeSlots<Slot>(slots)), count(0), refCount(1) {
        Refresh();
    }

    // Called after every change of the array itself (not of its elements).
    void Refresh() {
        slotCount = array.header()->count;
        home = TOVRHashSlotReducer(slotCount);
        data = array.data();
    }

    bool Used(std::uint32_t i) const { return UsedIn(data, i, defaultKeySlot); }

    // Whether slot i of slots holds an entry, and marking it so; defaultKeySlot belongs to slots.
    static bool UsedIn(Slot const* slots, std::uint32_t i, std::uint32_t defaultKeySlot) {
        if constexpr (kKeyMarksFree)
            return !(slots[i].key == K()) || i == defaultKeySlot;
        else
            return slots[i].used;
    }
    static void MarkUsedIn(Slot* slots, std::uint32_t i, std::uint32_t& defaultKeySlot) {
        if constexpr (kKeyMarksFree) {
            if (slots[i].key == K()) defaultKeySlot = i;
        } else {
            slots[i].used = true;
        }
    }

    TOVRDynamicArray<Slot> array;
    // The probes' view of the array, so that a lookup reads one block.
    std::uint32_t slotCount;
    TOVRHashSlotReducer home;
    Slot* data;
    // The slot whose default key is an entry, or kNoSlot (keys that mark free slots only).
    std::uint32_t defaultKeySlot = kNoSlot;
    int count;
    TOVRAtomicCounter refCount;
};

// What the hash map and the hash set share: both back ends, the sharing between copies, growth,
// emptying. V is TOVRHashNoValue for a set; Table is the standard container of the other back end.
template <class K, class V, class Table>
class TOVRHashContainer {
public:
    TOVRHashContainer(TOVRHashContainer const& other) noexcept
        : _slots(other._slots), _useStdHash(other._useStdHash), _data(other._data),
          _loadFactor(other._loadFactor) {
        _slots->refCount.AtomicIncrement();
        if (_data != nullptr) ++_data->refCount;
    }

    // Shares the other's storage, whichever back end either was on.
    TOVRHashContainer& operator=(TOVRHashContainer const& other) noexcept {
        // Take the other's storage before letting go of ours: the two may be the same.
        Slots* const slots = other._slots;
        Data* const data = other._data;
        slots->refCount.AtomicIncrement();
        if (data != nullptr) ++data->refCount;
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
        if (_data != nullptr && !_data->table.empty()) _data->table.clear();
        // Fresh slots replace the old, for every copy at once; should making them throw, the table
        // is left as it was.
        Slots& t = *_slots;
        t.array = TOVRHashFreeSlots<Slot>(kSlotsAfterClear);
        t.count = 0;
        t.defaultKeySlot = Slots::kNoSlot;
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
        if (_data == nullptr) return;
        if (--_data->refCount == 0) delete _data;
        _data = nullptr;
        _useStdHash = false;
    }

protected:
    using Slots = TOVRHashSlots<K, V>;
    using Slot = typename Slots::Slot;
    using ValueArray = typename TOVRHashValueArray<V>::type;
    using Data = TOVRHashSharedData<Table>;
    static constexpr bool kHasValues = !std::is_same<V, TOVRHashNoValue>::value;
    static constexpr int kSlotsAfterClear = 17;

    // n is the number of entries expected; the table starts with (int)(n * 4/3) + 1 slots.
    TOVRHashContainer(int n, bool allowStd)
        : _slots(new Slots(InitialSlots(n))), _useStdHash(true), _data(nullptr),
          _loadFactor(0.75f) {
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
    static bool Equal(K const& a, K const& b) { return TOVRHashList<K>::HashEqualFunction(a, b); }

    // The hash of a used slot's key.
    static std::uint32_t HashIn(Slot const& slot) {
        if constexpr (Slots::kPlain)
            return static_cast<std::uint32_t>(HashOf(slot.key));
        else
            return slot.hash;
    }

    // Whether a used slot holds key (whose hash is h).
    static bool Holds(Slot const& slot, std::uint32_t h, K const& key) {
        if constexpr (Slots::kPlain)
            return slot.key == key;
        else if constexpr (TOVRHashExactHash<K>::value)
            return slot.hash == h && Equal(key, slot.key);
        else
            return Equal(key, slot.key);
    }

    // A slot that is neither key nor the default key is used by another key, so a walk may pass it
    // unseen; the paired test below does so for integer keys with 4-byte values.
    static constexpr bool kPairedIntSlots = std::is_same<K, int>::value && sizeof(Slot) == 8;
    static constexpr std::uint32_t kPairedProbeFromSlots = 4096;

    // Walks key's probe sequence from its home slot up, wrapping round, to the slot that holds key
    // (found) or to the first free slot (not found). The walk needs no count of the slots it has
    // seen: every table keeps at least one slot free (the growth test leaves a quarter, a rebuild
    // at least one, Clear seventeen), so it always ends.
    Slot* ProbeOwn(int hash, K const& key, bool& found) const {
        Slots const& t = *_slots;
        std::uint32_t const h = static_cast<std::uint32_t>(hash);
        std::uint32_t i = t.home(h);
#if defined(__SSE2__)
        if constexpr (kPairedIntSlots) {
            // Integer keys in 8-byte slots: one 16-byte load tests the home slot and the next for
            // "key or free" and moves the walk, without a branch, to the first that ends it (or
            // past both). A probe that ends within two slots then costs no mispredicted branch,
            // which is what large tables pay for most: the branch waits on a cache miss. Small
            // tables stay in the nearer caches, where the plain walk is cheaper.
            if (t.slotCount >= kPairedProbeFromSlots && i + 1 < t.slotCount) {
                __m128i const pair = _mm_loadu_si128(reinterpret_cast<__m128i const*>(t.data + i));
                __m128i const ends = _mm_or_si128(_mm_cmpeq_epi32(pair, _mm_set1_epi32(key)),
                                                  _mm_cmpeq_epi32(pair, _mm_setzero_si128()));
                // Lanes 0 and 2 are the two keys.
                std::uint32_t const mask =
                    static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(ends)));
                i += ((mask & 1u) ^ 1u) + ((mask & 5u) == 0 ? 1u : 0u);
                if (i >= t.slotCount) i -= t.slotCount;
            }
        }
#endif
        for (;;) {
            Slot* const slot = t.data + i;
            if constexpr (Slots::kPlain) {
                // The key before the mark: a hit compares once. A free slot holds the default key,
                // so only that key needs the table's note to tell a hit from a free slot.
                if (slot->key == key) {
                    found = !(key == K()) || i == t.defaultKeySlot;
                    return slot;
                }
                if (slot->key == K() && i != t.defaultKeySlot) {
                    found = false;
                    return slot;
                }
            } else {
                if (!t.Used(i)) {
                    found = false;
                    return slot;
                }
                if (Holds(*slot, h, key)) {
                    found = true;
                    return slot;
                }
            }
            if (++i == t.slotCount) i = 0;
        }
    }

    // The own table's slot holding key, or null.
    Slot* FindOwn(K const& key) const {
        bool found;
        Slot* const slot = ProbeOwn(HashOf(key), key, found);
        return found ? slot : nullptr;
    }

    // Own back end: the slot of key; standard back end: the key's bucket. -1 when absent.
    int FindEntry(K const& key) const {
        if (_data == nullptr) {
            Slot const* const slot = FindOwn(key);
            return slot != nullptr ? static_cast<int>(slot - _slots->data) : -1;
        }
        if (_data->table.find(key) == _data->table.end()) return -1;
        return static_cast<int>(_data->table.bucket(key));
    }

    // Copies the stored value (map) or the stored element (set) of key into out; out is untouched
    // when key is absent.
    template <class Out>
    bool FetchEntry(K const& key, Out& out) const {
        if (_data != nullptr) {
            // An empty table answers without hashing: text keys hash through the unicode services.
            if (Count() < 1) return false;
            auto const it = _data->table.find(key);
            if (it == _data->table.end()) return false;
            if constexpr (kHasValues)
                out = it->second;
            else
                out = *it;
            return true;
        }
        Slot const* const slot = FindOwn(key);
        if (slot == nullptr) return false;
        if constexpr (kHasValues)
            out = slot->value;
        else
            out = slot->key;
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
        // The probes rely on a free slot after every insertion; only a table at the int limit of
        // slots could be left without one.
        if (static_cast<std::uint32_t>(t.count) + 1 >= t.slotCount) throw TOVRAllocException();
        bool found;
        Slot* const slot = ProbeOwn(hash, key, found);
        if (found) return false;
        // The value first and the mark last: should a copy throw, the slot is still free.
        if constexpr (kHasValues) slot->value = value;
        slot->key = key;
        if constexpr (!Slots::kPlain) slot->hash = static_cast<std::uint32_t>(hash);
        Slots::MarkUsedIn(t.data, static_cast<std::uint32_t>(slot - t.data), t.defaultKeySlot);
        ++t.count;
        return true;
    }

    // Inserts the pair or replaces the value of a present key (maps only).
    void PutEntry(K const& key, V const& value) {
        if (_data != nullptr) {
            // Erased and inserted anew, so the standard table keeps the key passed last.
            if (!_data->table.empty()) _data->table.erase(key);
            _data->table.emplace(key, value);
            return;
        }
        // The hash is computed once, for the look-up and for the insertion.
        int const hash = HashOf(key);
        bool found;
        Slot* const slot = ProbeOwn(hash, key, found);
        // The own table keeps the key first inserted; that differs only for keys whose equality
        // ignores differences, such as the case-blind option names.
        if (found)
            slot->value = value;
        else
            AddOwn(hash, key, value);
    }

    // The probing insertion into arrays that the caller hands in: refused when the key is present,
    // when every slot is taken, or when the arrays' lengths disagree.
    bool AddIntoArrays(TOVRDynamicArray<K>& keys, ValueArray& values, TOVRDynamicArray<bool>& used,
                       K const& key, V const& value) {
        int const slots = used.size();
        if (slots == 0 || keys.size() != slots) return false;
        if constexpr (kHasValues) {
            if (values.size() != slots) return false;
        }
        std::uint32_t i =
            static_cast<std::uint32_t>(HashOf(key)) % static_cast<std::uint32_t>(slots);
        for (int left = slots; left != 0; --left) {
            if (!used[static_cast<int>(i)]) {
                keys[static_cast<int>(i)] = key;
                if constexpr (kHasValues)
                    values[static_cast<int>(i)] = value;
                else
                    (void)values, (void)value;
                used[static_cast<int>(i)] = true;
                return true;
            }
            if (Equal(key, keys[static_cast<int>(i)])) return false;
            i = i + 1 == static_cast<std::uint32_t>(slots) ? 0 : i + 1;
        }
        return false;
    }

    // The own table's first used slot from slot on, in ascending order, with slot moved past it;
    // null, slot left at the end, when none is left.
    Slot const* NextOwnSlot(int& slot) const {
        Slots const& t = *_slots;
        int const count = static_cast<int>(t.slotCount);
        while (slot < count && !t.Used(static_cast<std::uint32_t>(slot)))
            ++slot;
        if (slot >= count) return nullptr;
        return t.data + slot++;
    }

    // Builds a new array and moves every entry over, old slots in ascending order (that order
    // decides how collisions settle). The new array is complete before it replaces the old, so a
    // failure leaves the table as it was.
    void RehashOwn(int n) {
        Slots& t = *_slots;
        int const slots = n > t.count ? n : t.count + 1;
        TOVRDynamicArray<Slot> array = TOVRHashFreeSlots<Slot>(slots);
        std::uint32_t const newCount = static_cast<std::uint32_t>(slots);
        TOVRHashSlotReducer const home(newCount);
        Slot* const target = array.data();
        // Which new slots are taken, a byte each: the walks read these instead of the slots, which
        // they only write. On a large table that turns a cache miss that each move waits for into
        // a hit (a rebuild of 1e6 pointer keys took 115 ms reading the slots, 81 ms this way).
        std::vector<unsigned char> taken(newCount, 0);
        std::uint32_t defaultKeySlot = Slots::kNoSlot;
        for (std::uint32_t i = 0; i < t.slotCount; ++i) {
            if (!t.Used(i)) continue;
            // The stored keys are distinct, so each takes the first free slot from its home. There
            // are more slots than entries, so one is always found.
            std::uint32_t j = home(HashIn(t.data[i]));
            while (taken[j] != 0)
                j = j + 1 == newCount ? 0 : j + 1;
            taken[j] = 1;
            Relocate(t.data[i], target[j]);
            Slots::MarkUsedIn(target, j, defaultKeySlot);
        }
        t.array = array;
        t.defaultKeySlot = defaultKeySlot;
        t.Refresh();
    }

    // Moves a used slot into a free one. The old array is this table's alone and is freed next, so
    // its slot may be left holding the free slot's contents: exchanging the bytes moves a text key
    // without copying it. Elements of the array core's arrays must stay valid when their bytes
    // move, so this is sound for every key and value type.
    static void Relocate(Slot& from, Slot& to) noexcept {
        if constexpr (std::is_trivially_copyable<Slot>::value) {
            to = from;
        } else {
            alignas(Slot) unsigned char bytes[sizeof(Slot)];
            std::memcpy(bytes, static_cast<void*>(&to), sizeof(Slot));
            std::memcpy(static_cast<void*>(&to), static_cast<void const*>(&from), sizeof(Slot));
            std::memcpy(static_cast<void*>(&from), bytes, sizeof(Slot));
        }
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
        if (_slots->refCount.AtomicDecrement() == 0) delete _slots;
        _slots = nullptr;
    }

    Slots* _slots;
    bool _useStdHash;
    Data* _data; // null on the own back end
    float _loadFactor;
};

#endif
