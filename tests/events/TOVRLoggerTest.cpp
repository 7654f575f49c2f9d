/*
 * Drives the loggers end to end: a case sets one up on a string stream, a file, a path or the
 * console, raises events, and compares the text that comes out. Set-up registers a logger with the
 * event bus; reports below its threshold are dropped, and Finalize or destruction ends the
 * logging. Several cases run their body in a child process, so that exiting or changing directory
 * there does not touch the test program. Thresholds can also come from two environment variables,
 * which the fixture unsets first.
 */
#include "TOVRLogger.h"
#include "LoggerTestSupport.h"
#include "TOVRAssertEvent.h"
#include "TOVRConsoleLogger.h"
#include "TOVRDebugEvent.h"
#include "TOVRError.h"
#include "TOVREventRecorder.h"
#include "TOVRFilePath.h"
#include "TOVRLogFileWrapper.h"
#include "TOVRMessageEvent.h"
#include "TOVRParamName.h"
#include "TOVRStringOutputStream.h"
#include "TOVRTestEvent.h"
#include "TOVRVerboseEvent.h"
#include "TOVRWarningEvent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tovrtest::ReadFile;
using tovrtest::ScopedVariable;

class Logger : public testing::Test {
protected:
    std::string Path(char const* name) const { return dir / name; }
    TOVRFilePath FilePath(char const* name) const { return TOVRFilePath(Path(name).c_str()); }
    // The text the logger's string stream has collected; read once per stream (a later read
    // of a string stream does not see what was written after the first).
    static std::string Text(TOVRLogger const& logger) {
        // The cast is unchecked: call this on a logger that was set up with a
        // TOVRStringOutputStream and has not been finalized, since Finalize leaves
        // GetOutputStream() null.
        return static_cast<TOVRStringOutputStream*>(logger.GetOutputStream())->contents();
    }

    tovrtest::TempDir dir;
    // Unset for the whole case, so levels in the surrounding environment cannot shift the
    // thresholds expected below; cases that need a value set it in an inner scope, which comes
    // back to unset.
    ScopedVariable logLevel{"TOVRLogLevel", nullptr};
    ScopedVariable consoleLevel{"TOVRConsoleTracesLevel", nullptr};
};

// Raises one event of each kind in a fixed order, lowest levels first; the expected texts depend
// on that order, since reports are written as they are raised.
void FireOneOfEach() {
    TOVRDebugEvent::Fire("debug");
    TOVRTestEvent::Fire("test");
    TOVRVerboseEvent::Fire("verbose");
    TOVRMessageEvent::Fire("message");
    TOVRWarningEvent::Fire("warning");
    TOVRError::Printf("error");
    TOVRAssertEvent::Fire("assert");
}

struct ThresholdCase {
    TOVREventLevel threshold;
    char const* log;
};

class LoggerThreshold : public Logger, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(LoggerThreshold, WritesTheReportsAtOrAboveIt) {
    TOVRLogger logger;
    logger.Initialize(new TOVRStringOutputStream, TOVRString("memory"), GetParam().threshold);
    FireOneOfEach();
    EXPECT_EQ(Text(logger), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoggerThreshold,
    testing::Values(ThresholdCase{TOVREventLevel::Warning,
                                  "Warning : warning\nError : error\nAssert : assert\n"},
                    ThresholdCase{TOVREventLevel::Debug,
                                  "debug\ntest\nverbose\nMessage : message\n"
                                  "Warning : warning\nError : error\nAssert : assert\n"},
                    ThresholdCase{TOVREventLevel::None, ""}),
    tovrtest::NameBy([](auto const& c) {
        return tovrtest::ParamNames("Level", static_cast<int>(c.threshold));
    }));

struct EnvironmentCase {
    char const* value; // null: unset
    TOVREventLevel threshold;
};

class LoggerThresholdFromEnvironment : public Logger,
                                       public testing::WithParamInterface<EnvironmentCase> {};

// Unset, empty and unknown values all end at Message, and lower case is accepted, as warning
// shows. The console treats an unknown name differently: there it means None.
TEST_P(LoggerThresholdFromEnvironment, ReadsTOVRLogLevel) {
    ScopedVariable level("TOVRLogLevel", GetParam().value);
    TOVRLogger logger;
    logger.Initialize(new TOVRStringOutputStream, TOVRString("memory"),
                      TOVREventLevel::FromEnvironment);
    EXPECT_EQ(logger.GetThreshold(), GetParam().threshold);
}

INSTANTIATE_TEST_SUITE_P(Values, LoggerThresholdFromEnvironment,
                         testing::Values(EnvironmentCase{nullptr, TOVREventLevel::Message},
                                         EnvironmentCase{"", TOVREventLevel::Message},
                                         EnvironmentCase{"warning", TOVREventLevel::Warning},
                                         EnvironmentCase{"Debug", TOVREventLevel::Debug},
                                         EnvironmentCase{"noise", TOVREventLevel::Message}),
                         tovrtest::NameBy([](auto const& c) {
                             return tovrtest::ParamName(c.value);
                         }));

TEST_F(Logger, ReportsBelowTheThresholdAreNeverFormatted) {
    struct Counting : TOVMEvent {
        // Message lies below the Warning threshold set here. The counter is mutable because the
        // formatting method is const, and the event goes straight to HandleEvent, without the bus.
        Counting() : TOVMEvent("Counting", TOVREventLevel::Message) {}
        void GetFormattedDescription(TOVROutputStream*) const override { ++calls; }
        mutable int calls = 0;
    } event;
    TOVRLogger logger;
    logger.Initialize(new TOVRStringOutputStream, TOVRString("memory"), TOVREventLevel::Warning);
    logger.HandleEvent(event);
    EXPECT_EQ(event.calls, 0);
}

// Records into the caller's variables what happens to it after the logger has taken it.
class WatchedStream : public TOVROutputStream {
public:
    // Keeps references, so the three variables must outlive the logger that owns this stream; they
    // remain readable after the stream is deleted.
    WatchedStream(std::string& text, int& flushes, bool& deleted)
        : _text(text), _flushes(flushes), _deleted(deleted) {}
    ~WatchedStream() override { _deleted = true; }
    int write(char const* bytes, int n) override {
        _text.append(bytes, static_cast<std::size_t>(n));
        return n;
    }
    void flush() override { ++_flushes; }
    void close() override {}

private:
    std::string& _text;
    int& _flushes;
    bool& _deleted;
};

TEST_F(Logger, FinalizeFlushesAndDeletesTheStreamItTook) {
    std::string text;
    int flushes = 0;
    bool deleted = false;
    TOVRLogger logger;
    logger.Initialize(new WatchedStream(text, flushes, deleted), TOVRString("w"),
                      TOVREventLevel::Message);
    TOVRMessageEvent::Fire("one");
    EXPECT_EQ(flushes, 1) << "each report is flushed when it is done";
    logger.Finalize();
    EXPECT_EQ(flushes, 2);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(text, "Message : one\n");
}

TEST_F(Logger, ASecondSetUpChangesNothing) {
    TOVRLogger logger;
    auto* first = new TOVRStringOutputStream;
    logger.Initialize(first, TOVRString("first"), TOVREventLevel::Warning);
    // Lives on the stack: a logger that took it in spite of the refusal would later delete an
    // object that was never allocated with new.
    TOVRStringOutputStream second;
    logger.Initialize(&second, TOVRString("second"), TOVREventLevel::Debug);
    logger.Initialize(FilePath("other.log"), TOVREventLevel::Debug);
    FILE* file = std::fopen(Path("caller.log").c_str(), "we");
    ASSERT_NE(file, nullptr);
    logger.Initialize(file, TOVRString("caller"), TOVREventLevel::Debug);
    EXPECT_EQ(logger.GetOutputStream(), first);
    EXPECT_EQ(logger.GetThreshold(), TOVREventLevel::Warning);
    EXPECT_EQ(tovrtest::Narrow(logger.GetLogName()), "first");
    EXPECT_FALSE(tovrtest::Exists(Path("other.log"))) << "the refused path is not even opened";
    TOVRWarningEvent::Fire("once");
    EXPECT_EQ(Text(logger), "Warning : once\n");
    EXPECT_STREQ(second.contents(), "");
    // The refused file is still the caller's, open and untouched.
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(ReadFile(Path("caller.log")), "");
}

TEST_F(Logger, SetUpThatFindsNothingToWriteToLeavesTheLoggerUnregistered) {
    TOVRLogger logger;
    logger.Initialize(TOVRFilePath(), TOVREventLevel::Debug);
    // The casts pick the overload, since a bare nullptr would fit both the FILE and the stream
    // form.
    logger.Initialize(static_cast<FILE*>(nullptr), TOVRString("none"), TOVREventLevel::Debug);
    logger.Initialize(static_cast<TOVROutputStream*>(nullptr), TOVRString("none"),
                      TOVREventLevel::Debug);
    {
        TOVREventRecorder recorder; // the failed open is an error event of its own
        logger.Initialize(FilePath("missing/dir/log"), TOVREventLevel::Debug);
        EXPECT_EQ(recorder.Count(), 1u);
    }
    EXPECT_EQ(logger.GetOutputStream(), nullptr);
    EXPECT_EQ(logger.GetThreshold(), TOVREventLevel::None);
    // RemoveListener reports whether it found the logger, so false means that none of the four
    // failed set-ups left it on the bus.
    EXPECT_FALSE(TOVMEventBus::GetEventBus()->RemoveListener(logger)) << "not registered";
}

TEST_F(Logger, LogsToAPathAndCanBeSetUpAgainAfterFinalize) {
    TOVRLogger logger;
    logger.Initialize(FilePath("run.log"), TOVREventLevel::Message);
    EXPECT_EQ(tovrtest::Narrow(logger.GetLogName()), Path("run.log"));
    TOVRMessageEvent::Fire("one");
    TOVRWarningEvent::Fire("two");
    logger.Finalize();
    // After Finalize the logger no longer receives events, so this report goes to no file; the
    // same object can then be set up on another path with another threshold.
    TOVRMessageEvent::Fire("not logged");
    EXPECT_EQ(ReadFile(Path("run.log")), "Message : one\nWarning : two\n");
    EXPECT_EQ(logger.GetOutputStream(), nullptr);
    EXPECT_EQ(logger.GetThreshold(), TOVREventLevel::None);
    EXPECT_EQ(tovrtest::Narrow(logger.GetLogName()), Path("run.log")) << "the name stays";
    logger.Initialize(FilePath("again.log"), TOVREventLevel::Warning);
    TOVRWarningEvent::Fire("three");
    logger.Finalize();
    EXPECT_EQ(ReadFile(Path("again.log")), "Warning : three\n");
}

// Whatever its level and length, a report is in the file when the call that raised it returns.
TEST_F(Logger, EveryReportIsInTheFileWhenFireReturns) {
    TOVRLogger logger;
    logger.Initialize(FilePath("run.log"), TOVREventLevel::Debug);
    std::string expected;
    // Adds the new report to everything expected so far and rereads the whole file, so lost,
    // repeated or reordered text from earlier reports is caught too. The logger has not been
    // finalized at that point, so the text cannot owe its arrival to Finalize.
    auto const check = [&](std::string const& report) {
        expected += report;
        std::string const file = ReadFile(Path("run.log"));
        // Sizes first: the texts run to thousands of lines.
        EXPECT_EQ(file.size(), expected.size()) << "after " << report.substr(0, 40);
        EXPECT_TRUE(file == expected) << "after " << report.substr(0, 40);
    };
    TOVRDebugEvent::Fire("debug");
    check("debug\n");
    TOVRVerboseEvent::Fire("verbose");
    check("verbose\n");
    TOVRMessageEvent::Fire("progress");
    check("Message : progress\n");
    TOVRWarningEvent::Fire("problem");
    check("Warning : problem\n");
    for (int i = 0; i < 3000; ++i)
        TOVRMessageEvent::Fire("line %d", i);
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += "Message : line " + std::to_string(i) + "\n";
    check(lines);
    // This form of Fire keeps at most 1023 characters of the formatted text: of 20000 letters the
    // rest is cut. The form that takes a size first, used next, keeps all 100000.
    TOVRMessageEvent::Fire("%s", std::string(20000, 'z').c_str());
    check("Message : " + std::string(1023, 'z') + "\n");
    // A report far longer than any line, through the caller-sized warning.
    TOVRWarningEvent::Fire(100000, "%s", std::string(100000, 'w').c_str());
    check("Warning : " + std::string(100000, 'w') + "\n");
    logger.Finalize();
    EXPECT_TRUE(ReadFile(Path("run.log")) == expected);
}

// Each way a log file comes to a logger, and a process that ends at once after a report: the
// report is in the file all the same.
enum class LogForm { Path, CallersFile, WrapperOnPath, WrapperReadLog };

struct EndCase {
    char const* name;
    LogForm form;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(EndCase const& c, std::ostream* os) {
    *os << c.name;
}

class LoggerProcessEnd : public Logger, public testing::WithParamInterface<EndCase> {};

TEST_P(LoggerProcessEnd, KeepsTheReportRaisedJustBefore) {
    // The read-log wrapper picks its own file name in the current directory, so that form expects
    // a fixed name; the others write where they are told.
    std::string const path =
        GetParam().form == LogForm::WrapperReadLog ? Path("quorbit_read.log") : Path("end.log");
    // Runs the block in a child process. _exit ends it without running destructors or flushing
    // stdio buffers, so text still buffered at that moment would be missing from the file. The two
    // pointers are declared outside the switch to keep the logger alive until then.
    EXPECT_EXIT(
        {
            std::unique_ptr<TOVRLogger> logger;
            std::unique_ptr<TOVRLogFileWrapper> wrapper;
            switch (GetParam().form) {
            case LogForm::Path:
                logger = std::make_unique<TOVRLogger>();
                logger->Initialize(TOVRFilePath(path.c_str()), TOVREventLevel::Debug);
                break;
            case LogForm::CallersFile:
                logger = std::make_unique<TOVRLogger>();
                // The FILE is buffered by stdio, so the report survives _exit only if the logger
                // flushes it after writing.
                logger->Initialize(std::fopen(path.c_str(), "we"), TOVRString("end.log"),
                                   TOVREventLevel::Debug);
                break;
            case LogForm::WrapperOnPath:
                wrapper = std::make_unique<TOVRLogFileWrapper>(TOVRFilePath(path.c_str()));
                break;
            case LogForm::WrapperReadLog:
                if (chdir(dir.Path().c_str()) != 0) _exit(2);
                wrapper = std::make_unique<TOVRLogFileWrapper>(true);
                break;
            }
            TOVRMessageEvent::Fire("progress");
            TOVRMessageEvent::Fire("the last step");
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), "Message : progress\nMessage : the last step\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, LoggerProcessEnd,
                         testing::Values(EndCase{"Path", LogForm::Path},
                                         EndCase{"CallersFile", LogForm::CallersFile},
                                         EndCase{"WrapperOnPath", LogForm::WrapperOnPath},
                                         EndCase{"WrapperReadLog", LogForm::WrapperReadLog}),
                         [](testing::TestParamInfo<EndCase> const& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Logger, ReportsRaisedOnManyThreadsAtOnceStayWhole) {
    TOVRLogger logger;
    logger.Initialize(FilePath("threads.log"), TOVREventLevel::Message);
    std::vector<std::thread> threads;
    // Eight threads write to one logger, with a warning at every hundredth line, so both kinds of
    // event compete for the file: 20 warnings and 1980 messages from each thread.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                if (i % 100 == 0)
                    TOVRWarningEvent::Fire("thread %d line %d", t, i);
                else
                    TOVRMessageEvent::Fire("thread %d line %d", t, i);
            }
        });
    for (auto& thread : threads)
        thread.join();
    logger.Finalize();
    std::istringstream log(ReadFile(Path("threads.log")));
    std::map<int, int> next; // each thread's lines come in its order
    std::string line;
    int lines = 0;
    while (std::getline(log, line)) {
        int t = -1, i = -1;
        char kind[16] = {};
        // Must match all three fields: two reports mixed into one line would break the pattern.
        // %15s leaves room for the terminating zero in the 16 bytes of kind.
        ASSERT_EQ(std::sscanf(line.c_str(), "%15s : thread %d line %d", kind, &t, &i), 3) << line;
        EXPECT_EQ(std::string(kind), i % 100 == 0 ? "Warning" : "Message") << line;
        // next[t] starts at 0 when t is first seen, so each thread's numbers must run 0, 1, 2 and
        // on without gap or repeat, however the threads interleave.
        EXPECT_EQ(i, next[t]++) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 8 * 2000);
}

TEST_F(Logger, ALoggerNeverDestroyedStillLeavesItsLogAtExit) {
    std::string const path = Path("leaked.log");
    // std::exit runs exit handlers and flushes stdio, but the logger made with new is never
    // deleted, so its destructor cannot be what saves the text.
    EXPECT_EXIT(
        {
            auto* leaked = new TOVRLogger;
            leaked->Initialize(TOVRFilePath(path.c_str()), TOVREventLevel::Message);
            TOVRMessageEvent::Fire("last words");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), "Message : last words\n");
}

TEST_F(Logger, TheCallersFileIsFlushedAndLeftOpen) {
    FILE* file = std::fopen(Path("caller.log").c_str(), "we");
    ASSERT_NE(file, nullptr);
    // May still sit in the FILE's buffer when the logger comes in. It has to stay ahead of the
    // logged text, which holds as long as both go through the same FILE.
    std::fputs("caller first\n", file);
    {
        TOVRLogger logger;
        logger.Initialize(file, TOVRString("caller.log"), TOVREventLevel::Message);
        TOVRMessageEvent::Fire("logged");
        logger.Finalize();
        // Read while file is still open, so the text must have been flushed and not merely
        // buffered.
        EXPECT_EQ(ReadFile(Path("caller.log")), "caller first\nMessage : logged\n");
        logger.Initialize(file, TOVRString("caller.log"), TOVREventLevel::Message);
        // This time no Finalize follows: the logger's destructor ends the logging and must leave
        // the file open as well.
        TOVRMessageEvent::Fire("again");
    }
    EXPECT_EQ(ReadFile(Path("caller.log")), "caller first\nMessage : logged\nMessage : again\n");
    EXPECT_GE(std::fputs("caller last\n", file), 0);
    EXPECT_EQ(std::fclose(file), 0) << "still open, closed once, here";
    EXPECT_EQ(ReadFile(Path("caller.log")),
              "caller first\nMessage : logged\nMessage : again\ncaller last\n");
}

TEST_F(Logger, ArmedInitializerWarningStartsEveryLaterLog) {
    // The armed message is static state of TOVRLogger and would leak into later cases. Declared
    // before the three loggers, this guard is destroyed after them.
    struct Disarm {
        ~Disarm() {
            TOVRLogger::_bWriteInitMessage = false;
            TOVRLogger::_pInitMessage = nullptr;
        }
    } const disarm;
    TOVRLogger::LogInitializerNotCalled(false);
    std::string const expected =
        "Warning : TOVQSystem::Initialize() was not called before the TOVQDocument was "
        "constructed.  Please use either the TOVQSystemInitGuard, or matching calls to "
        "TOVQSystem::Initialize() and TOVQSystem::Shutdown().\n";
    TOVRLogger first;
    first.Initialize(new TOVRStringOutputStream, TOVRString("a"), TOVREventLevel::Warning);
    TOVRLogger second;
    second.Initialize(new TOVRStringOutputStream, TOVRString("b"), TOVREventLevel::Warning);
    // second holds one copy, from its own set-up; first has two by now, from its own and from
    // second's. first is read at the end, because its stream can be read just once.
    EXPECT_EQ(Text(second), expected);
    TOVRLogger::LogInitializerNotCalled(true);
    TOVRLogger third;
    third.Initialize(new TOVRStringOutputStream, TOVRString("c"), TOVREventLevel::Error);
    EXPECT_EQ(Text(third), "") << "below the threshold";
    // Each set-up raises it again, and the loggers already set up receive it too.
    std::string const log = Text(first);
    // first has received three warnings: twice this text, then the KVT one raised by the set-up of
    // third, which itself drops it at Error.
    EXPECT_EQ(log.substr(0, 2 * expected.size()), expected + expected);
    EXPECT_EQ(log.substr(2 * expected.size()),
              "Warning : KVT was not initialized before TOVQDocument was constructed.  Please use "
              "matching calls to TOVRKvtTeskSystem::Initialize()/TOVRKvtTeskSystem::Shutdown(), "
              "TOVRKvtZmkSystem::Initialize()/TOVRKvtZmkSystem::Shutdown(), or "
              "TOVRKvtParasolidSystem::Initialize()/TOVRKvtParasolidSystem::Shutdown().  Each "
              "System class has a corresponding guard class that guarantees matching "
              "Initialize()/Shutdown() calls.\n");
}

TEST_F(Logger, TrackingRecordsEachNamedLogOnceInOrder) {
    TOVRLogger::StartTrackingLogFiles();
    {
        // b is set up before a, and again reuses b's name. The result is sorted by name, with
        // b.log once and the empty name left out; a threshold of None does not keep a log from
        // being recorded.
        TOVRLogger b, a, again, unnamed;
        b.Initialize(new TOVRStringOutputStream, TOVRString("b.log"), TOVREventLevel::None);
        a.Initialize(new TOVRStringOutputStream, TOVRString("a.log"), TOVREventLevel::None);
        again.Initialize(new TOVRStringOutputStream, TOVRString("b.log"), TOVREventLevel::None);
        unnamed.Initialize(new TOVRStringOutputStream, TOVRString(""), TOVREventLevel::None);
    }
    // Stopping twice gives the same list: the call does not empty it, and a logger set up
    // afterwards adds nothing.
    for (int call = 0; call < 2; ++call) {
        std::vector<TOVRString> const names = TOVRLogger::StopTrackingLogFiles();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(tovrtest::Narrow(names[0]), "a.log");
        EXPECT_EQ(tovrtest::Narrow(names[1]), "b.log");
    }
    TOVRLogger untracked;
    untracked.Initialize(new TOVRStringOutputStream, TOVRString("c.log"), TOVREventLevel::None);
    EXPECT_EQ(TOVRLogger::StopTrackingLogFiles().size(), 2u);
}

TEST_F(Logger, WrapperOnTheCallersFileLeavesItOpenAndFlushed) {
    FILE* file = std::fopen(Path("wrapped.log").c_str(), "we");
    ASSERT_NE(file, nullptr);
    {
        TOVRLogFileWrapper wrapper(file, TOVRString("wrapped.log"));
        TOVRMessageEvent::Fire("inside");
    }
    EXPECT_EQ(ReadFile(Path("wrapped.log")), "Message : inside\n");
    EXPECT_EQ(std::fclose(file), 0);
    TOVRLogFileWrapper inert(static_cast<FILE*>(nullptr), TOVRString("none"));
}

TEST_F(Logger, WrapperOpensClosesAndLogsItsOwnFiles) {
    // The wrapper takes no level argument, so its threshold comes from this variable: the message
    // is dropped and the warning kept.
    ScopedVariable level("TOVRLogLevel", "Warning");
    {
        TOVRLogFileWrapper wrapper(FilePath("own.log"));
        TOVRMessageEvent::Fire("skipped");
        TOVRWarningEvent::Fire("kept");
    }
    EXPECT_EQ(ReadFile(Path("own.log")), "Warning : kept\n");
    { TOVRLogFileWrapper inert(FilePath("missing/own.log")); }
    { TOVRLogFileWrapper inert{TOVRFilePath()}; }

    // A descriptor for the starting directory, kept so that fchdir can return to it; the working
    // directory belongs to the whole process, and later cases would otherwise start in the
    // temporary one.
    int const start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(start, 0);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    {
        // true selects quorbit_read.log and false quorbit_write.log, both in the current
        // directory. Both loggers listen at once, so one error lands in both files.
        TOVRLogFileWrapper read(true);
        TOVRLogFileWrapper write(false);
        TOVRError::Printf("both");
    }
    ASSERT_EQ(fchdir(start), 0);
    close(start);
    EXPECT_EQ(ReadFile(Path("quorbit_read.log")), "Error : both\n");
    EXPECT_EQ(ReadFile(Path("quorbit_write.log")), "Error : both\n");
}

// What another user may have put in a shared working directory under the names of the fixed
// logs: the wrappers open neither through a link nor anything but a regular file, and log nothing
// then.
enum class Planted { LinkToAFile, DanglingLink, Fifo, Directory };

struct PlantedCase {
    char const* name;
    Planted planted;
};

void PrintTo(PlantedCase const& c, std::ostream* os) {
    *os << c.name;
}

class LoggerPlantedName : public Logger, public testing::WithParamInterface<PlantedCase> {};

TEST_P(LoggerPlantedName, IsNeitherFollowedNorWrittenTo) {
    char const* const names[] = {"quorbit_read.log", "quorbit_write.log"};
    std::string const target = Path("target");
    for (char const* name : names) {
        std::string const at = Path(name);
        // Each kind is planted under both names. LinkToAFile gives the link a target whose text
        // must survive; DanglingLink leaves the target absent, so an open that followed the link
        // could create it.
        switch (GetParam().planted) {
        case Planted::LinkToAFile:
            tovrtest::WriteFile(target, "not the log's\n");
            ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0);
            break;
        case Planted::DanglingLink:
            ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0);
            break;
        case Planted::Fifo:
            ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
            break;
        case Planted::Directory:
            ASSERT_EQ(mkdir(at.c_str(), 0777), 0);
            break;
        }
    }
    // A reader on the FIFO would let a writer open it: the FIFO is refused all the same.
    int const reader = GetParam().planted == Planted::Fifo ? open(Path("quorbit_read.log").c_str(),
                                                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                                                           : -1;
    std::string const directory = dir.Path();
    // The child must finish normally, since a refused log leaves a wrapper that does nothing. If
    // an open blocks, the alarm signal kills the child, which does not count as an exit with code
    // 0.
    EXPECT_EXIT(
        {
            // An open that blocks on the FIFO fails the case instead of hanging it.
            alarm(10);
            if (chdir(directory.c_str()) != 0) _exit(2);
            {
                TOVRLogFileWrapper read(true);
                TOVRLogFileWrapper write(false);
                TOVRError::Printf("for no log");
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
    if (reader >= 0) {
        char byte = 0;
        // With no writer left read returns 0, and on failure -1; a result of 1 would mean that a
        // log had been written.
        EXPECT_LE(read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
        close(reader);
    }
    for (char const* name : names) {
        struct stat status;
        // lstat looks at the link itself. stat would follow it, and would fail on the dangling
        // one.
        ASSERT_EQ(lstat(Path(name).c_str(), &status), 0) << name;
        switch (GetParam().planted) {
        case Planted::LinkToAFile:
        case Planted::DanglingLink:
            EXPECT_TRUE(S_ISLNK(status.st_mode)) << name;
            break;
        case Planted::Fifo:
            EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name;
            break;
        case Planted::Directory:
            EXPECT_TRUE(S_ISDIR(status.st_mode)) << name;
            break;
        }
    }
    if (GetParam().planted == Planted::LinkToAFile)
        EXPECT_EQ(ReadFile(target), "not the log's\n");
    else
        EXPECT_FALSE(tovrtest::Exists(target)) << "nothing made at the link's target";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoggerPlantedName,
                         testing::Values(PlantedCase{"LinkToAFile", Planted::LinkToAFile},
                                         PlantedCase{"DanglingLink", Planted::DanglingLink},
                                         PlantedCase{"Fifo", Planted::Fifo},
                                         PlantedCase{"Directory", Planted::Directory}),
                         [](testing::TestParamInfo<PlantedCase> const& info) {
                             return std::string(info.param.name);
                         });

// A regular file at the name is the log: what it held before goes.
TEST_F(Logger, AnOldFixedLogIsTruncated) {
    // Far longer than the new log, so an open without truncation would leave a tail of old letters
    // behind.
    tovrtest::WriteFile(Path("quorbit_write.log"), std::string(5000, 'o'));
    std::string const directory = dir.Path();
    EXPECT_EXIT(
        {
            if (chdir(directory.c_str()) != 0) _exit(2);
            {
                TOVRLogFileWrapper write(false);
                TOVRWarningEvent::Fire("new run");
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(Path("quorbit_write.log")), "Warning : new run\n");
}

TEST_F(Logger, ConsoleSendsWarningsAndWorseToStandardError) {
    TOVRConsoleLogger console;
    EXPECT_FALSE(console.IsInitialized());
    console.Initialize(TOVREventLevel::FromEnvironment);
    EXPECT_TRUE(console.IsInitialized());
    EXPECT_EQ(console.GetThreshold(), TOVREventLevel::Message);
    // The captures start after set-up and end with Text(), which puts the descriptor back before
    // the comparison, so a failure message about standard output is not swallowed by the file.
    tovrtest::CapturedDescriptor out(STDOUT_FILENO, Path("stdout"));
    tovrtest::CapturedDescriptor err(STDERR_FILENO, Path("stderr"));
    FireOneOfEach();
    EXPECT_EQ(out.Text(), "Message : message\n");
    EXPECT_EQ(err.Text(), "Warning : warning\nError : error\nAssert : assert\n");
}

TEST_F(Logger, ConsoleAfterFinalizeStaysSilentAndRefusesSetUp) {
    TOVRConsoleLogger console;
    console.Initialize(TOVREventLevel::Debug);
    console.Finalize();
    // Unlike TOVRLogger, which can be set up again after Finalize, the console refuses: the
    // reports below appear nowhere.
    console.Initialize(TOVREventLevel::Debug);
    tovrtest::CapturedDescriptor out(STDOUT_FILENO, Path("stdout"));
    tovrtest::CapturedDescriptor err(STDERR_FILENO, Path("stderr"));
    FireOneOfEach();
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(err.Text(), "");
}

// The variable, when set to a name, wins over the level passed in: Debug over Error gives Debug.
// Unset, the argument decides; empty with FromEnvironment falls back to Message.
struct ConsoleCase {
    char const* variable;
    TOVREventLevel level;
    TOVREventLevel threshold;
};

class ConsoleThreshold : public Logger, public testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleThreshold, ComesFromTheVariableWhenItIsSet) {
    ScopedVariable level("TOVRConsoleTracesLevel", GetParam().variable);
    TOVRConsoleLogger console;
    console.Initialize(GetParam().level);
    EXPECT_EQ(console.GetThreshold(), GetParam().threshold);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConsoleThreshold,
    testing::Values(ConsoleCase{nullptr, TOVREventLevel::Error, TOVREventLevel::Error},
                    ConsoleCase{"", TOVREventLevel::FromEnvironment, TOVREventLevel::Message},
                    ConsoleCase{"Debug", TOVREventLevel::Error, TOVREventLevel::Debug},
                    // A name that is no level silences the console.
                    ConsoleCase{"chatty", TOVREventLevel::Debug, TOVREventLevel::None}),
    tovrtest::NameBy([](auto const& c) {
        return tovrtest::ParamNames(c.variable, static_cast<int>(c.level));
    }));

TEST_F(Logger, ProcessConsoleIsSetUpOnce) {
    // _console is one object for the whole process, so the case runs in a child and leaves the
    // parent's console untouched. The second SetUp must not lower the threshold to Debug; the exit
    // code carries that answer, and the pattern is looked for in the child's standard error.
    EXPECT_EXIT(
        {
            EXPECT_FALSE(TOVRConsoleLogger::_console.IsInitialized());
            TOVRConsoleLogger::SetUp(TOVREventLevel::Error);
            TOVRConsoleLogger::SetUp(TOVREventLevel::Debug);
            TOVRWarningEvent::Fire("quiet");
            TOVRError::Printf("loud");
            std::exit(TOVRConsoleLogger::_console.GetThreshold() == TOVREventLevel::Error ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Error : loud\n");
}

} // namespace
