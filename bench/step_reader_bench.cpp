// The example translator's read rate on generated ISO 10303-21 files of about 100 MB, against
// "wc -l" on the same file and, where it is installed, Open CASCADE's STEP reader loading the
// file into its model without transferring shapes; and its peak memory on files of about 400 MB.
// Each file comes in two orders of the same records: references pointing backward (every record
// after the ones it names) and forward (every record before them, the order Open CASCADE's own
// writer uses), which leaves a reader with a pending reference for nearly every record. Each
// reader runs as a program of its own, so that its peak memory is its own: the counters give the
// read rate in MB/s and the peak resident memory in MiB of each, and the last benchmark the ratio
// of the rates, step-info's over the peer's, on each file they both read in this run.
//
// The peer is looked for when the benchmark runs, not only when the build was configured: when
// the driver built with the benchmark is missing, the driver's source is compiled then against
// the Open CASCADE headers and libraries found on the system.
#include "BenchOutputFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

enum class Order { Backward, Forward };

char const* OrderName(Order order) {
    return order == Order::Backward ? "backward" : "forward";
}

// Writes records of a realistic mix: block-shaped solids with their points, directions, vectors,
// lines, vertices, edges, loops, planes and faces, one face of each on a B-spline surface with a
// long list of control points, and B-spline curves with their knot lists.
//
// Backward, every record is written as it is made, after the records it names. Forward, the
// records of a solid are held until the solid is whole and written in the reverse order, with
// their ids given in that order: the solid's representation first, its points last, each record
// before every record it names. Both orders make the same records from the same coordinates, so
// that the two files differ in their order only.
class BenchFileWriter {
public:
    BenchFileWriter(std::FILE* out, Order order) : _out(out), _order(order) {}
    ~BenchFileWriter() { Flush(); }

    int Record(char const* format, ...) __attribute__((format(printf, 2, 3))) {
        char text[4096];
        va_list arguments;
        va_start(arguments, format);
        int const length = std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) std::abort();
        if (_counting) {
            ++_counted;
            return 1;
        }
        if (_order == Order::Backward || !_inSolid) {
            int const id = _next++;
            Write(id, text);
            return id;
        }
        int const id = _solidBase + _perSolid - 1 - static_cast<int>(_held.size());
        _held.emplace_back(id, text);
        return id;
    }

    // The bytes of records written so far, held ones aside.
    unsigned long long Size() const { return _written + _buffer.size(); }

    double Coordinate() {
        // A fixed sequence of coordinates with the 15 digits a writer prints.
        _seed = _seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(_seed >> 11) / 9007199254740992.0 * 400.0 - 200.0;
    }
    int Point(double x, double y, double z) {
        return Record("CARTESIAN_POINT('',(%.15G,%.15G,%.15G))", x, y, z);
    }

    // The records one solid makes, counted once on a copy of the coordinate sequence.
    int RecordsPerSolid(int context) {
        if (_perSolid == 0) {
            unsigned long long const seed = _seed;
            _counting = true;
            SolidRecords(context);
            _counting = false;
            _seed = seed;
            _perSolid = _counted;
        }
        return _perSolid;
    }

    void Solid(int context) {
        if (_order == Order::Backward) {
            SolidRecords(context);
            return;
        }
        RecordsPerSolid(context);
        _inSolid = true;
        _solidBase = _next;
        SolidRecords(context);
        _inSolid = false;
        if (static_cast<int>(_held.size()) != _perSolid) std::abort();
        for (auto held = _held.rbegin(); held != _held.rend(); ++held)
            Write(held->first, held->second.c_str());
        _held.clear();
        _next += _perSolid;
    }

    // The id the next record written outside a solid gets.
    int NextId() const { return _next; }
    void SetNextId(int id) { _next = id; }

private:
    void Write(int id, char const* text) {
        char number[16];
        int const length = std::snprintf(number, sizeof number, "#%d=", id);
        _buffer.append(number, static_cast<std::size_t>(length));
        _buffer += text;
        _buffer += ";\n";
        if (_buffer.size() >= (1u << 20)) Flush();
    }
    void Flush() {
        std::fwrite(_buffer.data(), 1, _buffer.size(), _out);
        _written += _buffer.size();
        _buffer.clear();
    }

    void SolidRecords(int context) {
        double const x0 = Coordinate(), y0 = Coordinate(), z0 = Coordinate();
        double const d[3] = {10.0 + std::fabs(Coordinate()) / 4, 10.0 + std::fabs(Coordinate()) / 4,
                             10.0 + std::fabs(Coordinate()) / 4};
        int corners[8];
        int vertices[8];
        for (int i = 0; i < 8; ++i) {
            corners[i] =
                Point(x0 + (i & 1) * d[0], y0 + ((i >> 1) & 1) * d[1], z0 + ((i >> 2) & 1) * d[2]);
            vertices[i] = Record("VERTEX_POINT('',#%d)", corners[i]);
        }
        int const axes[3] = {Record("DIRECTION('',(1.,0.,0.))"), Record("DIRECTION('',(0.,1.,0.))"),
                             Record("DIRECTION('',(0.,0.,1.))")};
        // The twelve edges, along x, y and z from the corners where that bit is 0.
        int edges[12];
        int edge = 0;
        for (int axis = 0; axis < 3; ++axis) {
            for (int from = 0; from < 8; ++from) {
                if ((from >> axis) & 1) continue;
                int const to = from | (1 << axis);
                int const vector = Record("VECTOR('',#%d,%.15G)", axes[axis], d[axis]);
                int const line = Record("LINE('',#%d,#%d)", corners[from], vector);
                edges[edge++] =
                    Record("EDGE_CURVE('',#%d,#%d,#%d,.T.)", vertices[from], vertices[to], line);
            }
        }
        int faces[6];
        for (int f = 0; f < 6; ++f) {
            int oriented[4];
            for (int k = 0; k < 4; ++k)
                oriented[k] = Record("ORIENTED_EDGE('',*,*,#%d,%s)", edges[(f * 2 + k) % 12],
                                     k % 2 == 0 ? ".T." : ".F.");
            int const loop = Record("EDGE_LOOP('',(#%d,#%d,#%d,#%d))", oriented[0], oriented[1],
                                    oriented[2], oriented[3]);
            int const bound = Record("FACE_OUTER_BOUND('',#%d,.T.)", loop);
            int surface;
            if (f == 5) {
                surface = Surface();
            } else {
                int const placement = Record("AXIS2_PLACEMENT_3D('',#%d,#%d,#%d)", corners[f],
                                             axes[(f + 2) % 3], axes[f % 3]);
                surface = Record("PLANE('',#%d)", placement);
            }
            faces[f] = Record("ADVANCED_FACE('',(#%d),#%d,.T.)", bound, surface);
        }
        Curve();
        int const shell = Record("CLOSED_SHELL('',(#%d,#%d,#%d,#%d,#%d,#%d))", faces[0], faces[1],
                                 faces[2], faces[3], faces[4], faces[5]);
        int const solid = Record("MANIFOLD_SOLID_BREP('',#%d)", shell);
        Record("ADVANCED_BREP_SHAPE_REPRESENTATION('',(#%d),#%d)", solid, context);
    }

    int Surface() {
        constexpr int kRows = 8;
        std::string rows;
        for (int r = 0; r < kRows; ++r) {
            rows += r == 0 ? "(" : ",(";
            for (int c = 0; c < kRows; ++c) {
                int const p = Point(Coordinate(), Coordinate(), Coordinate());
                rows += (c == 0 ? "#" : ",#") + std::to_string(p);
            }
            rows += ")";
        }
        return Record("B_SPLINE_SURFACE_WITH_KNOTS('',3,3,(%s),.UNSPECIFIED.,.F.,.F.,.F.,"
                      "(4,1,1,1,1,4),(4,1,1,1,1,4),(0.,0.2,0.4,0.6,0.8,1.),"
                      "(0.,0.2,0.4,0.6,0.8,1.),.UNSPECIFIED.)",
                      rows.c_str());
    }

    int Curve() {
        constexpr int kPoints = 24;
        std::string points;
        std::string multiplicities;
        std::string knots;
        for (int i = 0; i < kPoints; ++i)
            points += (i == 0 ? "#" : ",#") +
                      std::to_string(Point(Coordinate(), Coordinate(), Coordinate()));
        for (int k = 0; k < kPoints - 2; ++k) {
            multiplicities += (k == 0 ? "4" : k == kPoints - 3 ? ",4" : ",1");
            char knot[32];
            std::snprintf(knot, sizeof knot, "%s%.15G", k == 0 ? "" : ",",
                          static_cast<double>(k) / (kPoints - 3));
            knots += knot;
        }
        return Record("B_SPLINE_CURVE_WITH_KNOTS('',3,(%s),.UNSPECIFIED.,.F.,.F.,(%s),(%s),"
                      ".UNSPECIFIED.)",
                      points.c_str(), multiplicities.c_str(), knots.c_str());
    }

    std::FILE* _out;
    Order _order;
    std::string _buffer;
    unsigned long long _written = 0;
    unsigned long long _seed = 20261231;
    int _next = 1;
    bool _counting = false;
    int _counted = 0;
    int _perSolid = 0;
    bool _inSolid = false;
    int _solidBase = 0;
    std::vector<std::pair<int, std::string>> _held;
};

constexpr char const* kHeader = "ISO-10303-21;\nHEADER;\n"
                                "FILE_DESCRIPTION(('Generated for the read benchmark'),'2;1');\n"
                                "FILE_NAME('bench.stp','2026-12-31T00:00:00',('bench'),('TOVR'),"
                                "'step_reader_bench','step_reader_bench','');\n"
                                "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n"
                                "ENDSEC;\nDATA;\n";
constexpr char const* kUnits[] = {"(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))",
                                  "(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))",
                                  "(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())"};
constexpr char const* kContext =
    "(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#%d,#%d,#%d))"
    "REPRESENTATION_CONTEXT('',''))";

// The backward file: the units and their context first, then solids until the file holds the
// bytes asked for; the number of solids written.
int WriteBackward(std::FILE* out, unsigned long long bytes) {
    std::fputs(kHeader, out);
    BenchFileWriter writer(out, Order::Backward);
    int const mm = writer.Record("%s", kUnits[0]);
    int const rad = writer.Record("%s", kUnits[1]);
    int const sr = writer.Record("%s", kUnits[2]);
    int const context = writer.Record(kContext, mm, rad, sr);
    int solids = 0;
    unsigned long long const header = std::strlen(kHeader);
    while (header + writer.Size() < bytes) {
        writer.Solid(context);
        ++solids;
    }
    return solids;
}

// The forward file of the same solids: the solids first, then the context and its units, which
// every solid names, so that their ids are known before the first solid is written.
void WriteForward(std::FILE* out, int solids) {
    std::fputs(kHeader, out);
    BenchFileWriter writer(out, Order::Forward);
    int const context = 1 + solids * writer.RecordsPerSolid(1);
    // The per-solid count was taken against a one-digit context id; the ids only change the
    // records' lengths, not their number.
    for (int i = 0; i < solids; ++i)
        writer.Solid(context);
    writer.SetNextId(context);
    writer.Record(kContext, context + 1, context + 2, context + 3);
    for (char const* unit : kUnits)
        writer.Record("%s", unit);
}

// The file of about the given size in the given order, written once per run.
std::string const& BenchFile(Order order, int megabytes) {
    static std::map<std::pair<Order, int>, std::string> files;
    static std::map<int, int> solidsBySize;
    auto const known = files.find({order, megabytes});
    if (known != files.end()) return known->second;
    if (order == Order::Forward && solidsBySize.count(megabytes) == 0)
        BenchFile(Order::Backward, megabytes);
    std::string const name =
        std::string("bench-") + OrderName(order) + "-" + std::to_string(megabytes) + "MB.stp";
    std::string const file = tovrbench::OutputFile(name.c_str());
    std::FILE* const out = std::fopen(file.c_str(), "we");
    if (out == nullptr) std::abort();
    if (order == Order::Backward)
        solidsBySize[megabytes] =
            WriteBackward(out, static_cast<unsigned long long>(megabytes) * 1000 * 1000);
    else
        WriteForward(out, solidsBySize[megabytes]);
    std::fputs("ENDSEC;\nEND-ISO-10303-21;\n", out);
    // Written out to the disk before any reader is timed on it: otherwise the first reader
    // shares the machine with the write-back of the file it reads.
    if (std::fflush(out) != 0 || fsync(fileno(out)) != 0) std::abort();
    if (std::fclose(out) != 0) std::abort();
    return files[{order, megabytes}] = file;
}

unsigned long long FileSize(std::string const& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<unsigned long long>(status.st_size) : 0;
}

// Runs the program with its output thrown away, in the benchmark's directory; the wall-clock
// seconds and the peak resident memory (KiB) of the child. False when it failed.
bool RunProgram(std::vector<std::string> const& arguments, double& seconds, long& peakKiB) {
    std::vector<char*> argv;
    for (std::string const& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string const directory = tovrbench::OutputFile("");
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    auto const start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int const spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The rates of the last run of each reader on each file, for the ratio at the end.
std::map<std::string, double>& Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

void RunReader(benchmark::State& state, std::string const& reader, std::string const& file,
               std::vector<std::string> arguments) {
    arguments.push_back(file);
    double const megabytes = static_cast<double>(FileSize(file)) / 1e6;
    double total = 0.0;
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0.0;
        long peakKiB = 0;
        if (!RunProgram(arguments, seconds, peakKiB)) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        peak = std::max(peak, peakKiB);
    }
    double const rate = megabytes * static_cast<double>(state.iterations()) / total;
    Rates()[reader + " " + file] = rate;
    state.counters["MB/s"] = rate;
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["file_MB"] = megabytes;
    state.SetBytesProcessed(static_cast<long long>(megabytes * 1e6) * state.iterations());
}

bool IsExecutable(std::string const& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

bool IsFile(std::string const& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Runs a command through the shell, its output thrown away; true when it succeeded.
bool RunQuietly(std::string const& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(std::string const& text) {
    std::string quoted = "'";
    for (char const c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Open CASCADE's reader as a program: the driver built with the benchmark when the peer was
// there at configure time; otherwise the driver's source compiled now, when the peer's headers
// and libraries are found now (installed after the build was configured). Empty when there is
// none. Looked for once per run.
std::string const& PeerProgram(std::string& why) {
    static std::string reason;
    static std::string const program = []() -> std::string {
        if (IsExecutable(OCCT_STEP_LOAD_PROGRAM)) return OCCT_STEP_LOAD_PROGRAM;
        std::string include;
        std::vector<std::string> roots = {"/usr/include/opencascade",
                                          "/usr/local/include/opencascade",
                                          "/opt/opencascade/include/opencascade"};
        if (char const* root = std::getenv("CASROOT"))
            roots.insert(roots.begin(), std::string(root) + "/include/opencascade");
        for (std::string const& root : roots)
            if (IsFile(root + "/STEPControl_Reader.hxx")) {
                include = root;
                break;
            }
        if (include.empty()) {
            reason = "Open CASCADE's STEP reader is not installed (libocct-data-exchange-dev)";
            return "";
        }
        if (!IsFile(OCCT_STEP_LOAD_SOURCE)) {
            reason = "the source of the Open CASCADE driver is not where the build left it";
            return "";
        }
        // The compiler the environment names, else the one the build was configured with, else
        // the system's.
        std::vector<std::string> compilers = {BENCH_CXX_COMPILER};
        if (char const* cxx = std::getenv("CXX")) compilers.insert(compilers.begin(), cxx);
        compilers.emplace_back("c++");
        std::string const driver = tovrbench::OutputFile("occt_step_load");
        std::string const root =
            include.substr(0, include.size() - std::strlen("/include/opencascade"));
        for (std::string const& compiler : compilers) {
            std::string const command = Quoted(compiler) + " -std=c++17 -O2 -isystem " +
                                        Quoted(include) + " " + Quoted(OCCT_STEP_LOAD_SOURCE) +
                                        " -o " + Quoted(driver) + " -L" + Quoted(root + "/lib") +
                                        " -Wl,-rpath," + Quoted(root + "/lib") +
                                        " -lTKSTEP -lTKXSBase -lTKernel";
            if (RunQuietly(command) && IsExecutable(driver)) return driver;
        }
        reason = "Open CASCADE's headers are in " + include +
                 " but its STEP reader driver could not be built against them";
        return "";
    }();
    why = reason;
    return program;
}

void BM_StepInfo(benchmark::State& state, Order order, int megabytes) {
    RunReader(state, "step-info", BenchFile(order, megabytes), {STEP_INFO_PROGRAM});
}

void BM_WcLines(benchmark::State& state, Order order, int megabytes) {
    RunReader(state, "wc", BenchFile(order, megabytes), {"/usr/bin/wc", "-l"});
}

void BM_OpenCascadeStepReader(benchmark::State& state, Order order, int megabytes) {
    std::string why;
    std::string const& program = PeerProgram(why);
    if (program.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    RunReader(state, "peer", BenchFile(order, megabytes), {program});
}

// step-info's rate over the peer's on each file both read in this run: the figure that holds
// from run to run on a machine whose absolute rates move.
void BM_RateRatioStepInfoOverPeer(benchmark::State& state) {
    for (auto _ : state) {
    }
    bool any = false;
    for (Order const order : {Order::Backward, Order::Forward}) {
        std::string const file = BenchFile(order, 100);
        auto const ours = Rates().find("step-info " + file);
        auto const peer = Rates().find("peer " + file);
        if (ours == Rates().end() || peer == Rates().end() || peer->second <= 0.0) continue;
        state.counters[std::string("x_") + OrderName(order) + "_100MB"] =
            ours->second / peer->second;
        any = true;
    }
    if (!any) state.SkipWithError("no file was read by both step-info and the peer in this run");
}

BENCHMARK_CAPTURE(BM_StepInfo, backward_100MB, Order::Backward, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StepInfo, forward_100MB, Order::Forward, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WcLines, backward_100MB, Order::Backward, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenCascadeStepReader, backward_100MB, Order::Backward, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_OpenCascadeStepReader, forward_100MB, Order::Forward, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// The memory bound: what the reader keeps must not grow with the file, in either order.
BENCHMARK_CAPTURE(BM_StepInfo, backward_400MB, Order::Backward, 400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_StepInfo, forward_400MB, Order::Forward, 400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_RateRatioStepInfoOverPeer)->Iterations(1);

} // namespace
