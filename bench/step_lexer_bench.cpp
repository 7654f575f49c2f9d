// The example translator's lexer on a generated ISO 10303-21 data section of about 64 MB, read
// from memory (one window) and from a file (the buffer's windows of a few MiB), against the floor
// of what any reader of the text must do: a byte loop that passes over strings, and memchr for
// the line ends. Each run counts MB/s of the text.
#include "BenchOutputFile.h"
#include "StepLexer.h"
#include "TOVRFile.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kTargetBytes = 64u * 1000 * 1000;

// Records of the mix a CAD system writes: points with 15-digit coordinates, directions, the
// topology that refers to them, and B-spline curves with their long lists.
class TextWriter {
public:
    std::string const& Text() const { return _text; }

    int Record(char const* format, ...) __attribute__((format(printf, 2, 3))) {
        int const id = _next++;
        char head[32];
        std::snprintf(head, sizeof head, "#%d=", id);
        _text += head;
        char body[4096];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(body, sizeof body, format, arguments);
        va_end(arguments);
        _text += body;
        _text += ";\n";
        return id;
    }
    double Coordinate() {
        _seed = _seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(_seed >> 11) / 9007199254740992.0 * 400.0 - 200.0;
    }
    int Point() {
        return Record("CARTESIAN_POINT('',(%.15G,%.15G,%.15G))", Coordinate(), Coordinate(),
                      Coordinate());
    }
    void Part() {
        int corners[8];
        for (int& corner : corners)
            corner = Point();
        int const x = Record("DIRECTION('',(1.,0.,0.))");
        int const z = Record("DIRECTION('',(0.,0.,1.))");
        int edges[12];
        for (int i = 0; i < 12; ++i) {
            int const vertex = Record("VERTEX_POINT('',#%d)", corners[i % 8]);
            int const vector = Record("VECTOR('',#%d,%.15G)", x, 10.0 + i);
            int const line = Record("LINE('',#%d,#%d)", corners[(i + 1) % 8], vector);
            edges[i] = Record("EDGE_CURVE('',#%d,#%d,#%d,.T.)", vertex, vertex, line);
        }
        for (int f = 0; f < 6; ++f) {
            int const a = Record("ORIENTED_EDGE('',*,*,#%d,.T.)", edges[f]);
            int const b = Record("ORIENTED_EDGE('',*,*,#%d,.F.)", edges[f + 6]);
            int const loop = Record("EDGE_LOOP('',(#%d,#%d))", a, b);
            int const bound = Record("FACE_OUTER_BOUND('',#%d,.T.)", loop);
            int const place = Record("AXIS2_PLACEMENT_3D('',#%d,#%d,#%d)", corners[f], z, x);
            int const plane = Record("PLANE('',#%d)", place);
            Record("ADVANCED_FACE('face %d',(#%d),#%d,.T.)", f, bound, plane);
        }
        std::string points;
        for (int i = 0; i < 16; ++i)
            points += (i == 0 ? "#" : ",#") + std::to_string(Point());
        Record("B_SPLINE_CURVE_WITH_KNOTS('',3,(%s),.UNSPECIFIED.,.F.,.F.,(4,1,1,1,1,1,1,1,1,1,1,"
               "1,4),(0.,0.0833333333333333,0.166666666666667,0.25,0.333333333333333,"
               "0.416666666666667,0.5,0.583333333333333,0.666666666666667,0.75,"
               "0.833333333333333,0.916666666666667,1.),.UNSPECIFIED.)",
               points.c_str());
    }

private:
    std::string _text;
    int _next = 1;
    unsigned long long _seed = 20261231;
};

std::string const& BenchText() {
    static std::string const text = [] {
        TextWriter writer;
        while (writer.Text().size() < kTargetBytes)
            writer.Part();
        return writer.Text();
    }();
    return text;
}

std::string const& BenchFile() {
    static std::string const path = [] {
        std::string const file = tovrbench::OutputFile("lexer.stp");
        std::FILE* const out = std::fopen(file.c_str(), "we");
        if (out == nullptr) std::abort();
        std::string const& text = BenchText();
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) std::abort();
        std::fclose(out);
        return file;
    }();
    return path;
}

void Count(benchmark::State& state) {
    double const bytes = static_cast<double>(BenchText().size());
    state.SetBytesProcessed(static_cast<long long>(bytes) * state.iterations());
    state.counters["MB/s"] = benchmark::Counter(
        bytes / 1e6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: a byte at a time, with the one state any reader keeps, whether it is in a string.
void BM_ByteScanSkippingStrings(benchmark::State& state) {
    std::string const& text = BenchText();
    for (auto _ : state) {
        bool inString = false;
        std::size_t records = 0;
        for (char const c : text) {
            if (c == '\'') inString = !inString;
            records += !inString && c == ';';
        }
        benchmark::DoNotOptimize(records);
    }
    Count(state);
}

void BM_MemchrLineEnds(benchmark::State& state) {
    std::string const& text = BenchText();
    for (auto _ : state) {
        std::size_t lines = 0;
        char const* at = text.data();
        char const* const end = at + text.size();
        while ((at = static_cast<char const*>(std::memchr(at, '\n', end - at))) != nullptr) {
            ++lines;
            ++at;
        }
        benchmark::DoNotOptimize(lines);
    }
    Count(state);
}

// Every token, with what a reader of the records takes from it; numbers as the reader passes
// over them (kept only where asked) or kept.
void Lex(benchmark::State& state, TOVRDefaultTxtBuffer& buffer, unsigned long long size) {
    bool const keepNumbers = state.range(0) != 0;
    for (auto _ : state) {
        StepLexer lexer(buffer, size);
        lexer.KeepNumbers(keepNumbers);
        std::size_t sum = 0;
        StepToken token;
        while ((token = lexer.Next()) != StepToken::End && token != StepToken::Error)
            sum += static_cast<std::size_t>(token) + lexer.Text().size() +
                   static_cast<std::size_t>(lexer.Id());
        benchmark::DoNotOptimize(sum);
        if (token == StepToken::Error) state.SkipWithError(lexer.Text().c_str());
    }
    Count(state);
}

void BM_StepLexerMemory(benchmark::State& state) {
    std::string const& text = BenchText();
    TOVRDefaultTxtBuffer buffer(reinterpret_cast<unsigned char const*>(text.data()),
                                static_cast<unsigned int>(text.size()));
    Lex(state, buffer, buffer.GetFileSize());
}

void BM_StepLexerFile(benchmark::State& state) {
    TOVRDefaultTxtBuffer buffer(TOVRFileHandle(new TOVRFile(BenchFile().c_str())), false);
    Lex(state, buffer, buffer.GetFileSize());
}

BENCHMARK(BM_ByteScanSkippingStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepLexerMemory)
    ->ArgName("keep_numbers")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepLexerFile)->ArgName("keep_numbers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
