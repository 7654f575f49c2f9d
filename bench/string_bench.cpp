// The text type against the calls it stands for: ICU's UTF-8 conversions, and std::u16string for
// comparison, hashing and search. Each TOVR benchmark has its baseline beside it.
#include "TOVRString.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <cstring>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

namespace {

// Text of about n bytes of UTF-8: plain ASCII, or a mix of Latin, Greek, CJK and emoji.
std::string Utf8Text(std::size_t n, bool ascii) {
    static char const* const kPieces[] = {"caf\xc3\xa9 ", "\xce\xb1\xce\xb2\xce\xb3 ",
                                          "\xe4\xb8\xad\xe6\x96\x87 ", "\xf0\x9f\x98\x80 ", "mix "};
    std::string s;
    std::size_t i = 0;
    while (s.size() < n) {
        std::string const piece = ascii ? std::string("text ") : std::string(kPieces[i++ % 5]);
        if (s.size() + piece.size() > n) break;
        s += piece;
    }
    while (s.size() < n)
        s += 'x';
    return s;
}

std::u16string Utf16(std::string const& utf8) {
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t len = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &len, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &err);
    out.resize(static_cast<std::size_t>(len));
    return out;
}

TOVRString Text(std::u16string const& units) {
    return TOVRString(reinterpret_cast<unsigned short const*>(units.c_str()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int ascii : {1, 0})
        for (int n : {16, 32, 64, 128, 256, 64 * 1024})
            b->Args({n, ascii});
}

// Short texts, names of 32 to 256 bytes, and a long text.
void SearchSizes(benchmark::internal::Benchmark* b) {
    for (int n : {16, 32, 64, 128, 256, 64 * 1024})
        b->Arg(n);
}

void BM_TOVRStringFromUTF8(benchmark::State& state) {
    std::string const text =
        Utf8Text(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        TOVRString s(text.c_str(), "UTF-8");
        benchmark::DoNotOptimize(s.getImpl());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TOVRStringFromUTF8)->Apply(Sizes);

void BM_IcuStrFromUTF8(benchmark::State& state) {
    std::string const text =
        Utf8Text(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        char const* src = text.c_str();
        std::size_t const n = std::strlen(src);
        UChar* units = new UChar[n + 1];
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strFromUTF8(units, static_cast<int32_t>(n + 1), &len, src, static_cast<int32_t>(n), &err);
        benchmark::DoNotOptimize(units);
        delete[] units;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IcuStrFromUTF8)->Apply(Sizes);

void BM_TOVRStringConvertToUTF8(benchmark::State& state) {
    std::string const text =
        Utf8Text(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    TOVRString const s(text.c_str(), "UTF-8");
    std::vector<char> buffer(static_cast<std::size_t>(s.getConvertToUTF8Size()));
    for (auto _ : state) {
        TOVRResult const r = s.convertToUTF8(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TOVRStringConvertToUTF8)->Apply(Sizes);

void BM_IcuStrToUTF8(benchmark::State& state) {
    std::string const text =
        Utf8Text(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    std::u16string const units = Utf16(text);
    std::vector<char> buffer(text.size() + 1);
    for (auto _ : state) {
        int32_t len = 0;
        UErrorCode err = U_ZERO_ERROR;
        u_strToUTF8(buffer.data(), static_cast<int32_t>(buffer.size()), &len, units.data(),
                    static_cast<int32_t>(units.size()), &err);
        benchmark::DoNotOptimize(len);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IcuStrToUTF8)->Apply(Sizes);

// Two equal texts in different storage: the comparison reads both to the end.
void BM_TOVRStringCompareTo(benchmark::State& state) {
    std::u16string const units = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    TOVRString const a = Text(units);
    TOVRString const b = Text(units);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.compareTo(b));
}
BENCHMARK(BM_TOVRStringCompareTo)->Apply(SearchSizes);

void BM_StdU16StringCompare(benchmark::State& state) {
    std::u16string const a = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    std::u16string const b = a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(BM_StdU16StringCompare)->Apply(SearchSizes);

void BM_TOVRStringHashCode(benchmark::State& state) {
    TOVRString const s = Text(Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hashCode());
}
BENCHMARK(BM_TOVRStringHashCode)->Apply(SearchSizes);

void BM_StdU16StringHash(benchmark::State& state) {
    std::u16string const s = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    std::hash<std::u16string> const hash;
    for (auto _ : state)
        benchmark::DoNotOptimize(hash(s));
}
BENCHMARK(BM_StdU16StringHash)->Apply(SearchSizes);

// The unit sought stands only at the very end.
void BM_TOVRStringIndexOfUnit(benchmark::State& state) {
    std::u16string units = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    units.back() = u'#';
    TOVRString const s = Text(units);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.indexOf('#'));
}
BENCHMARK(BM_TOVRStringIndexOfUnit)->Apply(SearchSizes);

void BM_StdU16StringFindUnit(benchmark::State& state) {
    std::u16string s = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    s.back() = u'#';
    for (auto _ : state)
        benchmark::DoNotOptimize(s.find(u'#'));
}
BENCHMARK(BM_StdU16StringFindUnit)->Apply(SearchSizes);

// A needle whose first unit is frequent in the text and which matches only at the end.
void BM_TOVRStringIndexOfText(benchmark::State& state) {
    std::u16string units = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    units.replace(units.size() - 3, 3, u"m#x");
    TOVRString const s = Text(units);
    TOVRString const needle = Text(u"m#x");
    for (auto _ : state)
        benchmark::DoNotOptimize(s.indexOf(needle, 0));
}
BENCHMARK(BM_TOVRStringIndexOfText)->Apply(SearchSizes);

void BM_StdU16StringFindText(benchmark::State& state) {
    std::u16string s = Utf16(Utf8Text(static_cast<std::size_t>(state.range(0)), false));
    s.replace(s.size() - 3, 3, u"m#x");
    std::u16string const needle = u"m#x";
    for (auto _ : state)
        benchmark::DoNotOptimize(s.find(needle));
}
BENCHMARK(BM_StdU16StringFindText)->Apply(SearchSizes);

// Live bytes of a short text: the object and what the heap handed out for it, chunk headers
// included (glibc's count), against std::u16string. The counter is the figure; the time is not.
template <class MakeText>
void LiveBytes(benchmark::State& state, MakeText make) {
    constexpr int kTexts = 4096;
    using TextType = decltype(make());
    double bytes = 0;
    for (auto _ : state) {
        std::vector<TextType> texts;
        texts.reserve(kTexts);
#if defined(__GLIBC__)
        std::size_t const before = mallinfo2().uordblks;
#endif
        for (int i = 0; i < kTexts; ++i)
            texts.push_back(make());
#if defined(__GLIBC__)
        bytes = sizeof(TextType) + static_cast<double>(mallinfo2().uordblks - before) / kTexts;
#endif
        benchmark::DoNotOptimize(texts.data());
    }
    state.counters["bytes_per_text"] = bytes;
}

// A name of n units.
std::u16string Name(std::int64_t n) {
    return std::u16string(u"Dimension_Length_Tolerance").substr(0, static_cast<std::size_t>(n));
}

void BM_TOVRStringLiveBytes(benchmark::State& state) {
    std::u16string const name = Name(state.range(0));
    LiveBytes(state, [&] { return Text(name); });
}
BENCHMARK(BM_TOVRStringLiveBytes)->Arg(0)->Arg(7)->Arg(16)->Arg(24)->Iterations(20);

void BM_StdU16StringLiveBytes(benchmark::State& state) {
    std::u16string const name = Name(state.range(0));
    LiveBytes(state, [&] { return std::u16string(name.c_str()); });
}
BENCHMARK(BM_StdU16StringLiveBytes)->Arg(0)->Arg(7)->Arg(16)->Arg(24)->Iterations(20);

} // namespace
