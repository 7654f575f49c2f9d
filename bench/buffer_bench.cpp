// The parse buffers against the loops a translator would write without them: the binary buffer
// against fread with a byte swap, runs of bytes against fread, and the text buffer's number reads
// against strtol and strtod over the text held in memory. Throughput in bytes of the file.
#include "TOVRDefaultBinaryBuffer.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVRFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Not a multiple of kRecord: 268435456 bytes hold 22369621 records of 12 bytes with 4 bytes left
// over, so the loops over records must stop short of the end of the file.
constexpr std::size_t kBinaryBytes = 256u << 20;
// An upper bound, not the exact size: the text stops growing within 64 bytes of it, so readers ask
// the file or the string for the real length.
constexpr std::size_t kTextBytes = 64u << 20;
// One int32 and one double per record, most significant byte first.
constexpr std::size_t kRecord = 12;

// The benchmark's files, made on first use under a directory of their own and removed at exit.
class Files {
public:
    static Files const& Get() {
        // Built by the first caller. The benchmarks call Get() before their timed loops, which
        // keeps the making of the files out of the measurements.
        static Files const files;
        return files;
    }
    std::string const& Binary() const { return _binary; }
    std::string const& Text() const { return _text; }
    // The number of (integer, double) pairs in the text file.
    std::size_t TextPairs() const { return _textPairs; }

private:
    Files() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-buffer-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real directory name only after this call.
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        _dir = pattern;
        _binary = _dir + "/values.bin";
        _text = _dir + "/values.txt";
        std::vector<unsigned char> bytes(kBinaryBytes);
        // The 4 bytes after the last whole record keep the zero the vector gave them.
        for (std::size_t i = 0; i + kRecord <= bytes.size(); i += kRecord) {
            // The product is cut to 32 bits, which spreads the integers over both signs: i = 12
            // gives 1788458060 and i = 24 gives 3576916120, read back as -718051176. The swap puts
            // the most significant byte first on a little-endian host.
            std::uint32_t const n = __builtin_bswap32(static_cast<std::uint32_t>(i * 2654435761u));
            double const d = static_cast<double>(i) * 0.001 - 12345.678;
            std::uint64_t bits;
            std::memcpy(&bits, &d, 8);
            bits = __builtin_bswap64(bits);
            // Copied with memcpy because the offsets do not suit the types: the first double
            // starts at byte 4.
            std::memcpy(&bytes[i], &n, 4);
            std::memcpy(&bytes[i + 4], &bits, 8);
        }
        Write(_binary, bytes.data(), bytes.size());
        // Integers and doubles in the forms text formats use, each followed by a blank, eight
        // values to a line.
        std::string text;
        text.reserve(kTextBytes + 64);
        char value[64];
        // One pass adds at most 15 characters (a 13-character double, a blank and a line break),
        // so the 64-byte margin keeps the text below kTextBytes and within the reserved space.
        for (unsigned i = 0; text.size() < kTextBytes - 64; ++i) {
            int const length =
                i % 2 == 0
                    ? std::snprintf(value, sizeof value, "%d", int(i * 7919u) % 100000 - 50000)
                    : std::snprintf(value, sizeof value, "%.6E", i * 0.37 - 1000.0);
            text.append(value, static_cast<std::size_t>(length));
            // A value ends at its blank; a line break right after a number would continue it.
            text += ' ';
            if (i % 8 == 7) text += '\n';
            // Counted when the double completes the pair. If the loop ends on an integer, that
            // last value belongs to no pair.
            if (i % 2 == 1) ++_textPairs;
        }
        Write(_text, text.data(), text.size());
    }
    ~Files() {
        std::error_code ignored;
        // The overload with an error code reports a failure without throwing filesystem_error,
        // which would end the process if it left a destructor.
        std::filesystem::remove_all(_dir, ignored);
    }
    static void Write(std::string const& path, void const* data, std::size_t size) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    }

    std::string _dir;
    std::string _binary;
    std::string _text;
    std::size_t _textPairs = 0;
};

std::string ReadAll(std::string const& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) std::abort();
    std::string text(std::filesystem::file_size(path), '\0');
    if (std::fread(&text[0], 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
    return text;
}

// --- binary values ---------------------------------------------------------------------------

void BM_BinaryBufferIntsAndDoubles(benchmark::State& state) {
    std::string const& path = Files::Get().Binary();
    for (auto _ : state) {
        // Made inside the timed loop, so each iteration starts at the beginning of the file and
        // its time includes the setup.
        TOVRDefaultBinaryBuffer buffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
        std::int64_t sum = 0;
        double total = 0;
        for (std::size_t i = 0; i < kBinaryBytes / kRecord; ++i) {
            int n = 0;
            double d = 0;
            // The reads follow the record layout, integer before double; swapping them would take
            // the bytes of one value for the other.
            buffer.ReadInt(n);
            buffer.ReadDouble(d);
            sum += n;
            total += d;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBinaryBytes));
}
// Throughput is taken from wall-clock time, since time spent waiting for the file does not count
// as CPU time.
BENCHMARK(BM_BinaryBufferIntsAndDoubles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Chunks of 64 KiB, each value copied out and swapped.
void BM_FreadByteSwapIntsAndDoubles(benchmark::State& state) {
    std::string const& path = Files::Get().Binary();
    // Rounded down to 65532 bytes, or 5461 whole records, so that no record straddles two chunks.
    std::vector<unsigned char> chunk(65536 - 65536 % kRecord);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        std::int64_t sum = 0;
        double total = 0;
        std::size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) {
            // The last read returns 16384 bytes: 1365 records, and the 4 spare bytes fail this
            // test.
            for (std::size_t i = 0; i + kRecord <= got; i += kRecord) {
                std::uint32_t n;
                std::uint64_t bits;
                std::memcpy(&n, &chunk[i], 4);
                std::memcpy(&bits, &chunk[i + 4], 8);
                n = __builtin_bswap32(n);
                bits = __builtin_bswap64(bits);
                double d;
                std::memcpy(&d, &bits, 8);
                // The cast restores the sign before widening; without it, negative values would be
                // added as large positive ones.
                sum += static_cast<std::int32_t>(n);
                total += d;
            }
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBinaryBytes));
}
BENCHMARK(BM_FreadByteSwapIntsAndDoubles)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- runs of bytes ---------------------------------------------------------------------------

void BM_BinaryBufferGetBytes(benchmark::State& state) {
    std::string const& path = Files::Get().Binary();
    std::size_t const run = static_cast<std::size_t>(state.range(0));
    std::vector<unsigned char> out(run);
    for (auto _ : state) {
        TOVRDefaultBinaryBuffer buffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
        // The position is passed with each call. The registered run lengths divide the file
        // evenly, giving 4096, 256 and 16 calls.
        for (std::size_t at = 0; at + run <= kBinaryBytes; at += run)
            buffer.GetBytes(static_cast<long>(at), static_cast<int>(run), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (kBinaryBytes - kBinaryBytes % run)));
}
BENCHMARK(BM_BinaryBufferGetBytes)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FreadRuns(benchmark::State& state) {
    std::string const& path = Files::Get().Binary();
    std::size_t const run = static_cast<std::size_t>(state.range(0));
    std::vector<unsigned char> out(run);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // A short read ends the loop, so a partial last run is not counted, in step with the byte
        // count below.
        while (std::fread(out.data(), 1, run, f) == run) {
        }
        std::fclose(f);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (kBinaryBytes - kBinaryBytes % run)));
}
BENCHMARK(BM_FreadRuns)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- text numbers ----------------------------------------------------------------------------

template <class Make>
void ReadTextNumbers(benchmark::State& state, Make const& make) {
    std::size_t const size = std::filesystem::file_size(Files::Get().Text());
    for (auto _ : state) {
        // Calls make in every iteration because the reads use the buffer up; each pass needs one
        // that stands at the start of the text.
        TOVRDefaultTxtBuffer buffer = make();
        std::int64_t sum = 0;
        double total = 0;
        // Bounds the reads by whole pairs, leaving a final unpaired integer unread.
        std::size_t const pairs = Files::Get().TextPairs();
        for (std::size_t i = 0; i < pairs; ++i) {
            int n = 0;
            double d = 0;
            buffer.ReadInt(n);
            buffer.ReadDouble(d);
            sum += n;
            total += d;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_TxtBufferIntsAndDoublesFromFile(benchmark::State& state) {
    std::string const& path = Files::Get().Text();
    ReadTextNumbers(state, [&] {
        return TOVRDefaultTxtBuffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
    });
}
BENCHMARK(BM_TxtBufferIntsAndDoublesFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TxtBufferIntsAndDoublesFromMemory(benchmark::State& state) {
    // Loaded before timing starts, and it outlives every buffer that make builds over its bytes.
    std::string const text = ReadAll(Files::Get().Text());
    ReadTextNumbers(state, [&] {
        return TOVRDefaultTxtBuffer(reinterpret_cast<unsigned char const*>(text.data()),
                                    static_cast<unsigned int>(text.size()));
    });
}
BENCHMARK(BM_TxtBufferIntsAndDoublesFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StrtolStrtodInMemory(benchmark::State& state) {
    std::string const text = ReadAll(Files::Get().Text());
    for (auto _ : state) {
        char const* at = text.c_str();
        char* end = nullptr;
        std::int64_t sum = 0;
        double total = 0;
        for (;;) {
            // strtol skips the blanks and line breaks before a number and relies on the string's
            // terminating null to stop.
            long const n = std::strtol(at, &end, 10);
            // With nothing left to convert, strtol sets end back to at. After an unpaired last
            // integer, strtod converts nothing and leaves end in place, so the next pass stops
            // here.
            if (end == at) break;
            double const d = std::strtod(end, &end);
            at = end;
            sum += n;
            total += d;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrtolStrtodInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
