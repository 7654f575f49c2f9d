// The example translator's read rate on a generated ISO 10303-21 file of about 100 MB, against
// "wc -l" on the same file and, where it is installed, Open CASCADE's STEP reader loading the
// file into its model without transferring shapes. Each reader runs as a program of its own, so
// that its peak memory is its own: the counters give the read rate in MB/s and the peak resident
// memory in MB of each.
#include "BenchOutputFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr unsigned long long kTargetBytes = 100ull * 1000 * 1000;

// Writes records of a realistic mix: block-shaped solids with their points, directions, vectors,
// lines, vertices, edges, loops, planes and faces, one face of each on a B-spline surface with a
// long list of control points, and B-spline curves with their knot lists.
class BenchFileWriter {
public:
    explicit BenchFileWriter(std::FILE* out) : _out(out) {}

    int Record(char const* format, ...) __attribute__((format(printf, 2, 3))) {
        int const id = _next++;
        std::fprintf(_out, "#%d=", id);
        va_list arguments;
        va_start(arguments, format);
        std::vfprintf(_out, format, arguments);
        va_end(arguments);
        std::fputs(";\n", _out);
        return id;
    }

    double Coordinate() {
        // A fixed sequence of coordinates with the 15 digits a writer prints.
        _seed = _seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(_seed >> 11) / 9007199254740992.0 * 400.0 - 200.0;
    }
    int Point(double x, double y, double z) {
        return Record("CARTESIAN_POINT('',(%.15G,%.15G,%.15G))", x, y, z);
    }

    void Solid(int context) {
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

    int _next = 1;

private:
    std::FILE* _out;
    unsigned long long _seed = 20261231;
};

std::string const& BenchFile() {
    static std::string const path = [] {
        std::string const file = tovrbench::OutputFile("bench.stp");
        std::FILE* const out = std::fopen(file.c_str(), "we");
        if (out == nullptr) std::abort();
        std::fputs("ISO-10303-21;\nHEADER;\n"
                   "FILE_DESCRIPTION(('Generated for the read benchmark'),'2;1');\n"
                   "FILE_NAME('bench.stp','2026-12-31T00:00:00',('bench'),('TOVR'),"
                   "'step_reader_bench','step_reader_bench','');\n"
                   "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n"
                   "ENDSEC;\nDATA;\n",
                   out);
        BenchFileWriter writer(out);
        int const mm = writer.Record("(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
        int const rad = writer.Record("(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
        int const sr = writer.Record("(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())");
        int const context = writer.Record(
            "(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#%d,#%d,#%d))"
            "REPRESENTATION_CONTEXT('',''))",
            mm, rad, sr);
        while (static_cast<unsigned long long>(std::ftell(out)) < kTargetBytes)
            writer.Solid(context);
        std::fputs("ENDSEC;\nEND-ISO-10303-21;\n", out);
        std::fclose(out);
        return file;
    }();
    return path;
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

void RunReader(benchmark::State& state, std::vector<std::string> const& arguments) {
    std::string const& file = BenchFile();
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
    state.counters["MB/s"] = megabytes * static_cast<double>(state.iterations()) / total;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["file_MB"] = megabytes;
    state.SetBytesProcessed(static_cast<long long>(megabytes * 1e6) * state.iterations());
}

void BM_StepInfo(benchmark::State& state) {
    RunReader(state, {STEP_INFO_PROGRAM, BenchFile()});
}

void BM_WcLines(benchmark::State& state) {
    RunReader(state, {"/usr/bin/wc", "-l", BenchFile()});
}

void BM_OpenCascadeStepReader(benchmark::State& state) {
    std::string const program = OCCT_STEP_LOAD_PROGRAM;
    if (program.empty()) {
        state.SkipWithError("Open CASCADE's STEP reader is not installed "
                            "(libocct-data-exchange-dev)");
        return;
    }
    RunReader(state, {program, BenchFile()});
}

BENCHMARK(BM_StepInfo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WcLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenCascadeStepReader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
