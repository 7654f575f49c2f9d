// TOVRTable lookups by key against a std::unordered_map holding the same rows: int keys and text
// keys, 1e3 to 1e6 rows, looked up in an order unrelated to the order the rows went in. Both sides
// hand the row out the same way (the output array shares the stored row's storage), so the
// difference is the key index: TOVRValue's hash and equality against the standard hash of the
// plain key.
#include "TOVRTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Row = TOVRDynamicArray<TOVRValue>;

std::vector<int> Order(int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::mt19937 random(11);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

int IntKey(int i) {
    return static_cast<int>(static_cast<unsigned>(i + 1) * 2654435761u);
}

std::string TextKey(int i) {
    return "Entity Key " + std::to_string(IntKey(i));
}

Row MakeRow(TOVRValue const& key, int i) {
    Row row;
    row.add(key);
    row.add(TOVRValue(i));
    return row;
}

// Lookups of every key, in the shuffled order, of a table of n rows keyed by makeKey(i).
template <class MakeKey>
void TableLookups(benchmark::State& state, MakeKey makeKey) {
    int const n = static_cast<int>(state.range(0));
    TOVRTable table(0, 2);
    std::vector<TOVRValue> keys;
    for (int i = 0; i < n; ++i) {
        keys.push_back(makeKey(i));
        table.AddRow(MakeRow(keys.back(), i));
    }
    std::vector<int> const order = Order(n);
    Row out;
    for (auto _ : state) {
        for (int i : order) {
            table.GetRow(keys[static_cast<std::size_t>(i)], out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same with a std::unordered_map from the plain key to the row.
template <class Key, class MakeKey>
void StdLookups(benchmark::State& state, MakeKey makeKey) {
    int const n = static_cast<int>(state.range(0));
    std::unordered_map<Key, Row> map;
    std::vector<Key> keys;
    for (int i = 0; i < n; ++i) {
        keys.push_back(makeKey(i));
        map.emplace(keys.back(), MakeRow(TOVRValue(i), i));
    }
    std::vector<int> const order = Order(n);
    Row out;
    for (auto _ : state) {
        for (int i : order) {
            auto const found = map.find(keys[static_cast<std::size_t>(i)]);
            if (found != map.end()) out = found->second;
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TableIntKey(benchmark::State& state) {
    TableLookups(state, [](int i) { return TOVRValue(IntKey(i)); });
}

void BM_StdUnorderedMapIntKey(benchmark::State& state) {
    StdLookups<int>(state, IntKey);
}

void BM_TableTextKey(benchmark::State& state) {
    TableLookups(state, [](int i) {
        return TOVRValue(TOVRString(TextKey(i).c_str()), TOVRValue::TypeString);
    });
}

void BM_StdUnorderedMapTextKey(benchmark::State& state) {
    StdLookups<std::string>(state, TextKey);
}

} // namespace

BENCHMARK(BM_TableIntKey)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_StdUnorderedMapIntKey)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_TableTextKey)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_StdUnorderedMapTextKey)->RangeMultiplier(10)->Range(1000, 1000000);
