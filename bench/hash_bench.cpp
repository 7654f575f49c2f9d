// TOVRHashMap on its own back end against std::unordered_map: insertion and lookup of 1e3 to 1e6
// keys of int, pointer, text-pointer and TOVRString types. Keys are looked up in an order unrelated
// to the order they went in, so that the large tables are walked out of cache. Lookups are measured
// for present keys (hits) and, apart, for as many absent keys of the same kind (misses): a miss
// walks a probe run to its end, where an open-addressing table pays most.
//
// TOVRString keys are measured against std::unordered_map with the library's own hasher and
// equality (hashCode, compareTo: what the standard back end runs), and, for reference, against
// std::unordered_map<std::u16string, int>, whose hash and comparison are inlined.
//
// The own back end's pointer hash follows TOVR_USE_STD_HASH (the mix when it is "false", as in a
// process whose maps all run on the own back end); run once each way to see both.
//
// The hashes alone are measured too. The standard hash of integers and pointers is the identity:
// those runs are named bounds, and a real mixing hash is their baseline.
#include "TOVRHashMap.h"
#include "TOVRStringHash.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kExpected = 12; // what every map of the library is built with

// Keys to insert, the same keys in another order (and, for texts, in other buffers) to look up, and
// as many keys of the same kind that are never inserted.
template <class K>
struct KeySet {
    std::vector<K> insert;
    std::vector<K> lookup;
    std::vector<K> miss;
};

std::vector<std::size_t> Shuffled(std::size_t n, unsigned seed) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::mt19937_64 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

struct IntKeys {
    using Key = int;
    static char const* Name() { return "int"; }
    static KeySet<int> const& Get(std::size_t n) {
        static std::map<std::size_t, KeySet<int>> cache;
        KeySet<int>& keys = cache[n];
        if (keys.insert.empty()) {
            // Distinct and scattered: multiplication by an odd constant is a bijection on 32 bits.
            for (std::size_t i = 0; i < n; ++i)
                keys.insert.push_back(
                    static_cast<int>(static_cast<std::uint32_t>(i + 1) * 2654435761u));
            for (std::size_t i : Shuffled(n, 7))
                keys.lookup.push_back(keys.insert[i]);
            for (std::size_t i = n; i < 2 * n; ++i)
                keys.miss.push_back(
                    static_cast<int>(static_cast<std::uint32_t>(i + 1) * 2654435761u));
        }
        return keys;
    }
};

struct PointerKeys {
    using Key = void*;
    static char const* Name() { return "pointer"; }
    static KeySet<void*> const& Get(std::size_t n) {
        // The addresses of separately allocated objects, as a selection set holds them.
        static std::map<std::size_t, std::vector<std::unique_ptr<double[]>>> objects;
        static std::map<std::size_t, KeySet<void*>> cache;
        KeySet<void*>& keys = cache[n];
        if (keys.insert.empty()) {
            std::vector<std::unique_ptr<double[]>>& owned = objects[n];
            for (std::size_t i = 0; i < n; ++i) {
                owned.emplace_back(new double[3]);
                keys.insert.push_back(owned.back().get());
            }
            // Added in allocation order, looked up in any order.
            for (std::size_t i : Shuffled(n, 11))
                keys.lookup.push_back(keys.insert[i]);
            // Other objects allocated among them, never added.
            for (std::size_t i = 0; i < n; ++i) {
                owned.emplace_back(new double[3]);
                keys.miss.push_back(owned.back().get());
            }
        }
        return keys;
    }
};

struct TextKeys {
    using Key = char const*;
    static char const* Name() { return "text"; }
    static KeySet<char const*> const& Get(std::size_t n) {
        static std::map<std::size_t, std::vector<std::string>> texts;
        static std::map<std::size_t, std::vector<std::string>> copies;
        static std::map<std::size_t, std::vector<std::string>> absent;
        static std::map<std::size_t, KeySet<char const*>> cache;
        KeySet<char const*>& keys = cache[n];
        if (keys.insert.empty()) {
            std::vector<std::string>& owned = texts[n];
            std::vector<std::string>& other = copies[n];
            std::mt19937 random(5);
            for (std::size_t i = 0; i < n; ++i)
                owned.push_back("/Entity/Name_" + std::to_string(random()) + "_" +
                                std::to_string(i));
            for (std::size_t i : Shuffled(n, 17))
                other.push_back(owned[i]);
            for (std::string const& text : owned)
                keys.insert.push_back(text.c_str());
            for (std::string const& text : other)
                keys.lookup.push_back(text.c_str());
            // Names of the same shape and length that were never added.
            std::vector<std::string>& never = absent[n];
            for (std::size_t i = 0; i < n; ++i)
                never.push_back("/Entity/Nome_" + std::to_string(random()) + "_" +
                                std::to_string(i));
            for (std::string const& text : never)
                keys.miss.push_back(text.c_str());
        }
        return keys;
    }
};

// The same texts as TextKeys, as TOVRString objects; the looked-up texts are separate objects.
struct StringKeys {
    using Key = TOVRString;
    static char const* Name() { return "TOVRString"; }
    static KeySet<TOVRString> const& Get(std::size_t n) {
        static std::map<std::size_t, KeySet<TOVRString>> cache;
        KeySet<TOVRString>& keys = cache[n];
        if (keys.insert.empty()) {
            KeySet<char const*> const& texts = TextKeys::Get(n);
            keys.insert.reserve(n);
            keys.lookup.reserve(n);
            for (char const* text : texts.insert)
                keys.insert.emplace_back(text);
            for (char const* text : texts.lookup)
                keys.lookup.emplace_back(text);
            for (char const* text : texts.miss)
                keys.miss.emplace_back(text);
        }
        return keys;
    }
};

// The same texts again as std::u16string, for the reference map.
struct U16Keys {
    using Key = std::u16string;
    static char const* Name() { return "u16string"; }
    static KeySet<std::u16string> const& Get(std::size_t n) {
        static std::map<std::size_t, KeySet<std::u16string>> cache;
        KeySet<std::u16string>& keys = cache[n];
        if (keys.insert.empty()) {
            KeySet<char const*> const& texts = TextKeys::Get(n);
            auto const widen = [](char const* text) {
                return std::u16string(text, text + std::strlen(text));
            };
            for (char const* text : texts.insert)
                keys.insert.push_back(widen(text));
            for (char const* text : texts.lookup)
                keys.lookup.push_back(widen(text));
            for (char const* text : texts.miss)
                keys.miss.push_back(widen(text));
        }
        return keys;
    }
};

// The natural standard-library map for each key: texts hashed and compared by content.
struct TextHash {
    std::size_t operator()(char const* text) const { return std::hash<std::string_view>()(text); }
};
struct TextEqual {
    bool operator()(char const* a, char const* b) const { return std::strcmp(a, b) == 0; }
};
template <class K>
struct StdMapOf {
    using type = std::unordered_map<K, int>;
};
template <>
struct StdMapOf<char const*> {
    using type = std::unordered_map<char const*, int, TextHash, TextEqual>;
};
template <>
struct StdMapOf<TOVRString> {
    using type = std::unordered_map<TOVRString, int, TOVRHashMap<TOVRString, int>::keyHasher,
                                    TOVRHashMap<TOVRString, int>::keyEqual>;
};

template <class Keys>
void BM_HashMapOwnAdd(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TOVRHashMap<typename Keys::Key, int> map(kExpected, false);
        int value = 0;
        for (auto const& key : keys.insert)
            map.Add(key, value++);
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(Keys::Name());
}

template <class Keys>
void BM_StdUnorderedMapInsert(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        typename StdMapOf<typename Keys::Key>::type map;
        int value = 0;
        for (auto const& key : keys.insert)
            map.emplace(key, value++);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(Keys::Name());
}

enum class Lookup { Hits, Misses };

template <class K>
std::vector<K> const& Probes(KeySet<K> const& keys, Lookup which) {
    return which == Lookup::Hits ? keys.lookup : keys.miss;
}

template <class Keys, Lookup Which>
void BM_HashMapOwnGet(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    TOVRHashMap<typename Keys::Key, int> map(kExpected, false);
    int value = 0;
    for (auto const& key : keys.insert)
        map.Add(key, value++);
    auto const& probes = Probes(keys, Which);
    for (auto _ : state) {
        long sum = 0;
        for (auto const& key : probes) {
            int found = 0;
            sum += map.Get(key, found);
            sum += found;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(std::string(Keys::Name()) + (Which == Lookup::Hits ? " hits" : " misses"));
}

template <class Keys, Lookup Which>
void BM_StdUnorderedMapFind(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    typename StdMapOf<typename Keys::Key>::type map;
    int value = 0;
    for (auto const& key : keys.insert)
        map.emplace(key, value++);
    auto const& probes = Probes(keys, Which);
    for (auto _ : state) {
        long sum = 0;
        for (auto const& key : probes) {
            auto const it = map.find(key);
            if (it != map.end()) sum += 1 + it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(std::string(Keys::Name()) + (Which == Lookup::Hits ? " hits" : " misses"));
}

// The key hashes alone, on the keys of the lookups: what each lookup pays before it reads a slot.
// Each hash is kept apart (DoNotOptimize on each), as a lookup uses it: summed, the cheap ones
// would be vectorised into a loop that no lookup runs.
template <class Keys>
void BM_HashOnlyOwn(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto const& key : keys.lookup) {
            int const hash = TOVRHashList<typename Keys::Key>::GetHashValue(key);
            benchmark::DoNotOptimize(hash);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(Keys::Name());
}

// The standard map's own hasher: for texts a real hash of their bytes.
template <class Keys>
void BM_HashOnlyStd(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    typename StdMapOf<typename Keys::Key>::type::hasher const hasher;
    for (auto _ : state) {
        for (auto const& key : keys.lookup) {
            std::size_t const hash = hasher(key);
            benchmark::DoNotOptimize(hash);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(Keys::Name());
}

// For integers and pointers the standard hasher is the identity: it does no work, so it is the
// bound below every hash, not a baseline. (The own pointer hash is that identity too unless
// TOVR_USE_STD_HASH is "false".)
template <class Keys>
void BM_HashOnlyStdIdentityBound(benchmark::State& state) {
    BM_HashOnlyStd<Keys>(state);
}

// The baseline for integers and pointers: a real mixing hash, MurmurHash3's finalizers (fmix32,
// fmix64: two multiplications and three shift-xors, A. Appleby), of the same kind and about the
// cost of the library's multiplicative and Wang mixes.
std::uint32_t Mix(int key) {
    std::uint32_t h = static_cast<std::uint32_t>(key);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}
std::uint64_t Mix(void* key) {
    std::uint64_t k = reinterpret_cast<std::uintptr_t>(key);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

template <class Keys>
void BM_HashOnlyMurmurMix(benchmark::State& state) {
    auto const& keys = Keys::Get(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto const& key : keys.lookup) {
            auto const hash = Mix(key);
            benchmark::DoNotOptimize(hash);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(Keys::Name());
}

#define TOVR_HASH_BENCH(name, ...)                                                                 \
    BENCHMARK_TEMPLATE(name, __VA_ARGS__)                                                          \
        ->RangeMultiplier(10)                                                                      \
        ->Range(1000, 1000000)                                                                     \
        ->Unit(benchmark::kMicrosecond)

TOVR_HASH_BENCH(BM_HashMapOwnAdd, IntKeys);
TOVR_HASH_BENCH(BM_StdUnorderedMapInsert, IntKeys);
TOVR_HASH_BENCH(BM_HashMapOwnGet, IntKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_HashMapOwnGet, IntKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, IntKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, IntKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_HashMapOwnAdd, PointerKeys);
TOVR_HASH_BENCH(BM_StdUnorderedMapInsert, PointerKeys);
TOVR_HASH_BENCH(BM_HashMapOwnGet, PointerKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_HashMapOwnGet, PointerKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, PointerKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, PointerKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_HashMapOwnAdd, TextKeys);
TOVR_HASH_BENCH(BM_StdUnorderedMapInsert, TextKeys);
TOVR_HASH_BENCH(BM_HashMapOwnGet, TextKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_HashMapOwnGet, TextKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, TextKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, TextKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_HashMapOwnAdd, StringKeys);
TOVR_HASH_BENCH(BM_StdUnorderedMapInsert, StringKeys);
TOVR_HASH_BENCH(BM_StdUnorderedMapInsert, U16Keys);
TOVR_HASH_BENCH(BM_HashMapOwnGet, StringKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_HashMapOwnGet, StringKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, StringKeys, Lookup::Hits);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, StringKeys, Lookup::Misses);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, U16Keys, Lookup::Hits);
TOVR_HASH_BENCH(BM_StdUnorderedMapFind, U16Keys, Lookup::Misses);
BENCHMARK_TEMPLATE(BM_HashOnlyOwn, IntKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyMurmurMix, IntKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyStdIdentityBound, IntKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyOwn, PointerKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyMurmurMix, PointerKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyStdIdentityBound, PointerKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyOwn, TextKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyStd, TextKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyOwn, StringKeys)->Arg(1000);
BENCHMARK_TEMPLATE(BM_HashOnlyStd, U16Keys)->Arg(1000);

} // namespace
