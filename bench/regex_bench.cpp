// TOVRRegexMatcher against ICU's RegexMatcher used directly, on the same texts: every match of a
// pattern with its group over 4 MiB of exchange-file text (8 MiB of UTF-16, beyond the caches),
// and a matcher made for each of 100000 short lines, or reset to each. The wrapper must stay
// within 1.2 times ICU's time.
#include "TOVRRegexMatcher.h"

#include <benchmark/benchmark.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Built on the first call and kept, so the library's repeated calls of a benchmark function, made
// to settle on an iteration count, don't generate the text again. The fixed seed gives both
// matchers the same input.
std::string const& BigText() {
    static std::string const text = [] {
        std::mt19937 rng(7);
        std::string t;
        // The size is tested before a whole record is appended, so the text ends on a complete
        // line slightly past 4194304 bytes. It is all US-ASCII, hence one UTF-16 unit per byte.
        while (t.size() < (std::size_t(4) << 20))
            t += "#" + std::to_string(rng() % 100000) + "=CARTESIAN_POINT('',(" +
                 std::to_string(rng() % 1000) + ".5,0.,-" + std::to_string(rng() % 77) + ".));\n";
        return t;
    }();
    return text;
}

std::vector<std::string> const& Lines() {
    static std::vector<std::string> const lines = [] {
        std::mt19937 rng(8);
        std::vector<std::string> v;
        for (int i = 0; i < 100000; ++i)
            v.push_back(rng() % 3 == 0 ? "PLATE_" + std::to_string(rng() % 1000)
                                       : "Bracket-" + std::to_string(rng()) + "x");
        return v;
    }();
    return lines;
}

// Matches once in each generated record, since '#' occurs only at its start: in
// "#123=CARTESIAN_POINT('',(5.5,0.,-7.));" the match is "#123=CARTESIAN_POINT" and the capture
// "123".
char const* const kFindPattern = "#([0-9]+)=CARTESIAN_POINT";
// No generated line matches this as a whole: "PLATE_12" fails at the underscore, while
// "Bracket-345x" gets through all its digits and fails only at the final x. The runs therefore
// time both early and late failures.
char const* const kLinePattern = "[A-Za-z]+-[0-9]+";

void BM_TOVRRegexFindAll(benchmark::State& state) {
    TOVRString const input(BigText().c_str(), "UTF-8");
    TOVRString const pattern(kFindPattern, "UTF-8");
    TOVRString group;
    for (auto _ : state) {
        // Constructed inside the timed loop, so each pass starts at the beginning of the text and
        // includes one pattern setup, which is small beside a scan of 4 MiB.
        TOVRRegexMatcher m(pattern, input, 0);
        int n = 0;
        while (m.Find()) {
            m.Group(group);
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void BM_IcuRegexFindAll(benchmark::State& state) {
    icu::UnicodeString const input = icu::UnicodeString::fromUTF8(BigText());
    icu::UnicodeString const pattern = icu::UnicodeString::fromUTF8(kFindPattern);
    icu::UnicodeString group;
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RegexMatcher m(pattern, input, 0, status);
        int n = 0;
        while (m.find(status)) {
            // Without an index, ICU's group returns the whole match, not the digits captured by
            // the parentheses.
            group = m.group(status);
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}

void BM_TOVRRegexMatcherPerLine(benchmark::State& state) {
    std::vector<TOVRString> lines;
    // Conversion to UTF-16 is finished before the timed loop starts, so it doesn't count towards
    // the matcher's time.
    for (auto const& l : Lines())
        lines.emplace_back(l.c_str(), "UTF-8");
    TOVRString const pattern(kLinePattern, "UTF-8");
    for (auto _ : state) {
        int n = 0;
        for (TOVRString const& line : lines)
            n += TOVRRegexMatcher(pattern, line, 0).Matches();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_IcuRegexMatcherPerLine(benchmark::State& state) {
    std::vector<icu::UnicodeString> lines;
    for (auto const& l : Lines())
        lines.push_back(icu::UnicodeString::fromUTF8(l));
    icu::UnicodeString const pattern = icu::UnicodeString::fromUTF8(kLinePattern);
    for (auto _ : state) {
        int n = 0;
        for (icu::UnicodeString const& line : lines) {
            UErrorCode status = U_ZERO_ERROR;
            // The temporary matcher compiles the pattern anew for every line, 100000 times per
            // iteration; that cost is what this run adds over the reset variant.
            n += icu::RegexMatcher(pattern, line, 0, status).matches(status);
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_TOVRRegexResetPerLine(benchmark::State& state) {
    std::vector<TOVRString> lines;
    for (auto const& l : Lines())
        lines.emplace_back(l.c_str(), "UTF-8");
    // The pattern is given once, outside the timing, and no input yet; Reset has to supply a line
    // before Matches is called.
    TOVRRegexMatcher m(TOVRString(kLinePattern, "UTF-8"), 0);
    for (auto _ : state) {
        int n = 0;
        for (TOVRString const& line : lines) {
            m.Reset(line);
            n += m.Matches();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_IcuRegexResetPerLine(benchmark::State& state) {
    std::vector<icu::UnicodeString> lines;
    for (auto const& l : Lines())
        lines.push_back(icu::UnicodeString::fromUTF8(l));
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher m(icu::UnicodeString::fromUTF8(kLinePattern), 0, status);
    for (auto _ : state) {
        int n = 0;
        for (icu::UnicodeString const& line : lines) {
            // ICU keeps a reference to the line instead of copying it, so the strings must stay
            // alive and unchanged while the matcher uses them; the vector is declared first and
            // outlives it.
            m.reset(line);
            n += m.matches(status);
        }
        benchmark::DoNotOptimize(n);
    }
    // Counts lines over all iterations, so 10 iterations report 1000000 items and the rate reads
    // as lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

} // namespace

// Each wrapper run is registered directly before its ICU counterpart and in the same unit, which
// puts the two times to compare next to each other in the report.
BENCHMARK(BM_TOVRRegexFindAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRegexFindAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TOVRRegexMatcherPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRegexMatcherPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TOVRRegexResetPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuRegexResetPerLine)->Unit(benchmark::kMillisecond);
