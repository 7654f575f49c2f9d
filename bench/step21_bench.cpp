// The ISO 10303-21 string reader on escaped text of 1 to 64 MiB, and the writer back, each against
// a straightforward decoder or encoder of the same escapes on the same text: "\S\" and a
// character, "\X\" and two hexadecimal digits (line breaks kept as their escapes, as the reader is
// asked to here), "\X2\" and groups of four digits up to "\X0\"; the writer's runs beyond US-ASCII
// as "\X2\" segments. The baselines give what the library gives, a text or a US-ASCII string, and
// are checked against it before they are timed. The rates stay the same over the sizes: both
// sides run in time linear in the text.
//
// Two runs are bounds, not baselines: BM_BoundBytesIntoText only turns the bytes into a text (no
// escape decoded), BM_BoundTextToUTF8 only converts the text to UTF-8 (no escape written). No
// decoder or encoder of the escapes does less.
#include "TOVRStringISO1030321Reader.h"
#include "TOVRStringISO1030321Writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Exchange-file strings: names with accented letters, Greek and CJK runs, and line breaks.
std::string const& Escaped(std::size_t size) {
    static std::vector<std::pair<std::size_t, std::string>> cache;
    for (auto const& entry : cache)
        if (entry.first == size) return entry.second;
    static char const* const pieces[] = {"Bracket-",
                                         "\\X2\\00E900E8\\X0\\",
                                         "Gr\\S\\|\\S\\_e ",
                                         "\\X\\E9",
                                         "\\X2\\03B103B203B3\\X0\\",
                                         "PLATE_",
                                         "\\X2\\56FD969B\\X0\\",
                                         "\\X\\0D\\X\\0A",
                                         "12.5mm ",
                                         "'Part'"};
    std::mt19937 rng(3);
    std::string text;
    text.reserve(size + 32);
    while (text.size() < size)
        text += pieces[rng() % 10];
    cache.emplace_back(size, std::move(text));
    return cache.back().second;
}

std::string const& Input(benchmark::State const& state) {
    return Escaped(static_cast<std::size_t>(state.range(0)) << 20);
}

void SetRate(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

bool At(std::string const& s, std::size_t i, char const* pattern) {
    return s.compare(i, std::strlen(pattern), pattern) == 0;
}

// The baseline decoder, as one writes it over well-formed input: a character at a time.
std::u16string DecodeEscapes(std::string const& in, bool lineBreaks) {
    std::u16string out;
    out.reserve(in.size());
    std::size_t const n = in.size();
    std::size_t i = 0;
    while (i < n) {
        if (in[i] != '\\') {
            out.push_back(static_cast<unsigned char>(in[i++]));
        } else if (i + 3 < n && At(in, i, "\\S\\")) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(in[i + 3]) ^ 0x80));
            i += 4;
        } else if (i + 4 < n && At(in, i, "\\X\\")) {
            int const code = Hex(in[i + 3]) << 4 | Hex(in[i + 4]);
            if (!lineBreaks && (code == 0x0D || code == 0x0A))
                out.append(in.begin() + static_cast<long>(i),
                           in.begin() + static_cast<long>(i + 5));
            else
                out.push_back(static_cast<char16_t>(code));
            i += 5;
        } else if (At(in, i, "\\X2\\")) {
            std::size_t const end = in.find("\\X0\\", i + 4);
            for (std::size_t q = i + 4; q + 4 <= end; q += 4)
                out.push_back(static_cast<char16_t>(Hex(in[q]) << 12 | Hex(in[q + 1]) << 8 |
                                                    Hex(in[q + 2]) << 4 | Hex(in[q + 3])));
            i = end + 4;
        } else {
            out.push_back(u'\\');
            ++i;
        }
    }
    return out;
}

// The baseline encoder: US-ASCII as it is, every run beyond it as one segment.
std::string EncodeEscapes(std::u16string const& text) {
    static char const digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::size_t const n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] < 0x80) {
            out.push_back(static_cast<char>(text[i++]));
            continue;
        }
        out += "\\X2\\";
        for (; i < n && text[i] >= 0x80; ++i)
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(digits[(text[i] >> shift) & 0xF]);
        out += "\\X0\\";
    }
    return out;
}

std::u16string UnitsOf(TOVRString const& text) {
    std::u16string units(static_cast<std::size_t>(text.getConvertToUTF16Size()), u'\0');
    text.convertToUTF16(reinterpret_cast<unsigned short*>(&units[0]),
                        static_cast<int>(units.size()));
    units.pop_back();
    return units;
}

TOVRString TextOf(std::u16string const& units) {
    return TOVRString(reinterpret_cast<unsigned short const*>(units.c_str()));
}

// The baselines give what the library gives, or they do other work: checked before timing.
bool SameAsReader(benchmark::State& state, std::string const& input) {
    TOVRString text;
    TOVRStringISO1030321Reader().ConvertFromASCII(input.c_str(), text, false);
    if (UnitsOf(text) == DecodeEscapes(input, false)) return true;
    state.SkipWithError("the baseline decoder gives another text than the reader");
    return false;
}

bool SameAsWriter(benchmark::State& state, TOVRString const& text) {
    char const* written = nullptr;
    TOVRStringISO1030321Writer writer;
    writer.ConvertToASCII(text, written);
    if (written != nullptr && EncodeEscapes(UnitsOf(text)) == written) return true;
    state.SkipWithError("the baseline encoder writes another string than the writer");
    return false;
}

void BM_ISO1030321Read(benchmark::State& state) {
    std::string const& input = Input(state);
    TOVRStringISO1030321Reader reader;
    TOVRString out;
    for (auto _ : state) {
        reader.ConvertFromASCII(input.c_str(), out, false);
        benchmark::DoNotOptimize(out.getImpl());
    }
    SetRate(state, input.size());
}

// The decoding alone, into a standard string of UTF-16 units.
void BM_DecodeEscapesIntoU16String(benchmark::State& state) {
    std::string const& input = Input(state);
    if (!SameAsReader(state, input)) return;
    for (auto _ : state) {
        std::u16string const units = DecodeEscapes(input, false);
        benchmark::DoNotOptimize(units.data());
    }
    SetRate(state, input.size());
}

// The reader's result: the decoded units, then the text of them.
void BM_DecodeEscapesIntoText(benchmark::State& state) {
    std::string const& input = Input(state);
    if (!SameAsReader(state, input)) return;
    for (auto _ : state) {
        TOVRString const text = TextOf(DecodeEscapes(input, false));
        benchmark::DoNotOptimize(text.getImpl());
    }
    SetRate(state, input.size());
}

void BM_BoundBytesIntoText(benchmark::State& state) {
    std::string const& input = Input(state);
    for (auto _ : state) {
        TOVRString const text(input.c_str(), nullptr);
        benchmark::DoNotOptimize(text.getImpl());
    }
    SetRate(state, input.size());
}

TOVRString DecodedText(benchmark::State const& state) {
    TOVRString text;
    TOVRStringISO1030321Reader().ConvertFromASCII(Input(state).c_str(), text, true);
    return text;
}

void BM_ISO1030321Write(benchmark::State& state) {
    TOVRString const text = DecodedText(state);
    TOVRStringISO1030321Writer writer;
    for (auto _ : state) {
        char const* out = nullptr;
        writer.ConvertToASCII(text, out);
        benchmark::DoNotOptimize(out);
    }
    SetRate(state, Input(state).size());
}

// The same text as standard UTF-16 units, written as a standard string.
void BM_EncodeEscapesFromU16String(benchmark::State& state) {
    TOVRString const text = DecodedText(state);
    if (!SameAsWriter(state, text)) return;
    std::u16string const units = UnitsOf(text);
    for (auto _ : state) {
        std::string const out = EncodeEscapes(units);
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state, Input(state).size());
}

void BM_BoundTextToUTF8(benchmark::State& state) {
    TOVRString const text = DecodedText(state);
    std::vector<char> out(static_cast<std::size_t>(text.getConvertToUTF8Size()));
    for (auto _ : state) {
        text.convertToUTF8(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state, Input(state).size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int mib : {1, 4, 16, 64})
        b->Arg(mib);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ISO1030321Read)->Apply(Sizes);
BENCHMARK(BM_DecodeEscapesIntoU16String)->Apply(Sizes);
BENCHMARK(BM_DecodeEscapesIntoText)->Apply(Sizes);
BENCHMARK(BM_BoundBytesIntoText)->Apply(Sizes);
BENCHMARK(BM_ISO1030321Write)->Apply(Sizes);
BENCHMARK(BM_EncodeEscapesFromU16String)->Apply(Sizes);
BENCHMARK(BM_BoundTextToUTF8)->Apply(Sizes);
