// TOVRUnitValue::GetUnitFromString over every spelling it reads (and a few it does not), against
// the plain C reading of the same names: a table walked with strcasecmp over narrow texts. The
// texts are made once, outside the timed loops; both sides try the spellings in the same order.
// The target is under 2 us a call.
#include "TOVRString.h"
#include "TOVRUnitValue.h"

#include <benchmark/benchmark.h>

#include <strings.h>

#include <string>
#include <vector>

namespace {

struct Spelling {
    char const* name;
    int unit;
};

// The spellings in the order in which they are tried.
Spelling const kSpellings[] = {{"UNKNOWN", 0},     {"NANOMETER", 2},    {"nm", 2},
                               {"MODEL UNIT", 1},  {"model", 1},        {"MICROMETER", 3},
                               {"micr", 3},        {"micron", 3},       {"um", 3},
                               {"MICROMETERS", 3}, {"MILLIMETER", 4},   {"mm", 4},
                               {"MILLIMETERS", 4}, {"CENTIMETER", 5},   {"cm", 5},
                               {"CENTIMETERS", 5}, {"DECIMETER", 6},    {"deci", 6},
                               {"dm", 6},          {"DECIMETERS", 6},   {"METER", 7},
                               {"m", 7},           {"METERS", 7},       {"INCH", 8},
                               {"in", 8},          {"INCHES", 8},       {"FOOT", 9},
                               {"ft", 9},          {"FEETS", 9},        {"MILE", 10},
                               {"mi", 10},         {"MILES", 10},       {"KILOMETER", 11},
                               {"km", 11},         {"KILOMETERS", 11},  {"MILLIINCH", 12},
                               {"mil", 12},        {"MILLIINCHES", 12}, {"MILS", 12},
                               {"MICROINCH", 13},  {"uin", 13},         {"MICROINCHES", 13},
                               {"HECTOMETER", 14}, {"hecto", 14},       {"hm", 14}};

// Every spelling in another letter case, then texts that name nothing (they walk the whole
// table).
std::vector<std::string> const& Inputs() {
    static std::vector<std::string> const inputs = [] {
        std::vector<std::string> texts;
        for (Spelling const& s : kSpellings) {
            std::string text(s.name);
            for (char& c : text)
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32)
                                           : (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
            texts.push_back(text);
        }
        for (char const* none : {"feet", "MODELUNIT", "", "millimetre", "furlong"})
            texts.push_back(none);
        return texts;
    }();
    return inputs;
}

void BM_GetUnitFromString(benchmark::State& state) {
    std::vector<TOVRString> texts;
    for (std::string const& input : Inputs())
        texts.emplace_back(input.c_str());
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRUnit unit = TOVRUnit_Unknown;
        TOVRResult const result = TOVRUnitValue::GetUnitFromString(unit, texts[i]);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(unit);
        if (++i == texts.size()) i = 0;
    }
}
BENCHMARK(BM_GetUnitFromString);

void BM_StrcasecmpTable(benchmark::State& state) {
    std::vector<std::string> const& texts = Inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        int unit = -1;
        char const* const text = texts[i].c_str();
        benchmark::DoNotOptimize(text);
        for (Spelling const& s : kSpellings) {
            if (strcasecmp(text, s.name) == 0) {
                unit = s.unit;
                break;
            }
        }
        benchmark::DoNotOptimize(unit);
        if (++i == texts.size()) i = 0;
    }
}
BENCHMARK(BM_StrcasecmpTable);

// Texts beyond US-ASCII go through the unicode services' case folding, one comparison per
// spelling.
void BM_GetUnitFromStringBeyondAscii(benchmark::State& state) {
    std::vector<TOVRString> const texts = {TOVRString(L"m\u00e8ter"), TOVRString(L"\u212Am"),
                                           TOVRString(L"mil\u017F")};
    std::size_t i = 0;
    for (auto _ : state) {
        TOVRUnit unit = TOVRUnit_Unknown;
        benchmark::DoNotOptimize(TOVRUnitValue::GetUnitFromString(unit, texts[i]));
        if (++i == texts.size()) i = 0;
    }
}
BENCHMARK(BM_GetUnitFromStringBeyondAscii);

} // namespace
