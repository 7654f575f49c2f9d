// Configuration files: sections, keys and values, the recorded syntax errors, the typed getters,
// broken input, and option files read into an option set.
#include "TOVRCfgFile.h"

#include "TOVRFilePath.h"
#include "TOVROptions.h"

#include "../stream/StreamTestSupport.h"
#include "OptionsTestSupport.h"
#include "TOVRChildProcess.h"
#include "TOVRSanitizedAllocator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using tovrtest::TempDir;
using tovrtest::WriteFile;

using tovrtest::Utf8;

// A stream over the bytes, as a file would give them.
class Text {
public:
    // Keeps its own copy of the bytes, because fmemopen reads from the buffer in place. Empty
    // input goes through /dev/null, since fmemopen may refuse a size of zero.
    explicit Text(std::string bytes) : _bytes(std::move(bytes)) {
        _stream = _bytes.empty() ? std::fopen("/dev/null", "r")
                                 : fmemopen(&_bytes[0], _bytes.size(), "r");
        // Throwing from the constructor means the destructor does not run, so fclose is never
        // given a null stream.
        if (_stream == nullptr) throw std::runtime_error("no stream");
    }
    // The body runs before the members are destroyed, so the stream is closed while its buffer
    // still exists.
    ~Text() { std::fclose(_stream); }
    // A copy would close the same stream a second time.
    Text(Text const&) = delete;
    Text& operator=(Text const&) = delete;
    FILE* Stream() const { return _stream; }

private:
    std::string _bytes;
    FILE* _stream;
};

// The stream is closed on return, so whatever later lookups find has to be held by file itself.
TOVRResult Load(TOVRCfgFile& file, std::string const& bytes) {
    Text const text(bytes);
    return file.Load(text.Stream());
}

// The values of the first key of that name, as UTF-8. A missing section or key gives "<missing>",
// which keeps it apart from a key with one empty value, {""}. A null section means the top
// section.
std::vector<std::string> Values(TOVRCfgFile const& file, char const* key,
                                char const* section = nullptr) {
    std::vector<std::string> values;
    TOVRCfgFileSection const* const found = file.findSection(section);
    TOVRCfgFileKey const* const k = found != nullptr ? found->findKey(key) : nullptr;
    if (k == nullptr) return {"<missing>"};
    for (int i = 0; i < k->GetNumValues(); ++i)
        values.push_back(Utf8(k->GetValue(i)));
    return values;
}

std::vector<std::string> Errors(TOVRCfgFile const& file) {
    std::vector<std::string> errors;
    for (int i = 0; i < file.GetErrorCount(); ++i)
        errors.push_back(file.GetErrorMessage(i));
    return errors;
}

using Strings = std::vector<std::string>;

TEST(CfgFile, KeysSplitAtTheFirstSeparatorAndValuesAtEveryComma) {
    TOVRCfgFile file;
    // The = takes precedence: u:v=w splits there though a colon comes earlier, while b: 2 has no =
    // and splits at its colon. Further separators belong to the value, as in x=y.
    ASSERT_EQ(Load(file, "a = 1\nb: 2\nc=x=y\nk=a, b\nm=a,,b\nt=a,\nu:v=w\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "a"), Strings{"1"});
    EXPECT_EQ(Values(file, "b"), Strings{"2"});
    EXPECT_EQ(Values(file, "c"), Strings{"x=y"});
    // Blanks are trimmed at the ends of the whole value, not around the commas, so the second
    // piece keeps its leading blank.
    EXPECT_EQ(Values(file, "k"), (Strings{"a", " b"}));
    EXPECT_EQ(Values(file, "m"), (Strings{"a", "", "b"}));
    // A trailing comma yields a last, empty value.
    EXPECT_EQ(Values(file, "t"), (Strings{"a", ""}));
    EXPECT_EQ(Values(file, "u:v"), Strings{"w"});
    TOVRCfgFileKey const* const k = file.findSection("")->findKey("k");
    EXPECT_EQ(k->GetAllValues(), TOVRString(L"a, b"));
    EXPECT_EQ(k->GetName(), TOVRString(L"k"));
    // An index out of range gives an empty string, which a caller cannot tell from an empty value;
    // GetNumValues can.
    EXPECT_EQ(k->GetValue(2), TOVRString());
    EXPECT_EQ(k->GetValue(-1), TOVRString());
    EXPECT_EQ(file.GetErrorCount(), 0);
}

TEST(CfgFile, SectionsByNameWithRepeatedHeadersMerging) {
    TOVRCfgFile file;
    // Blanks inside the brackets are trimmed, so [ one ] and [one] are one section. [a]b] ends at
    // its last bracket, and [] goes back to the top section, which is where w lands.
    ASSERT_EQ(Load(file, "top=0\n[ one ]\nx=1\n[one]\ny=2\n[a]b]\nz=3\n[]\nw=4\n[One]\nq=5\n"),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "x", "one"), Strings{"1"});
    EXPECT_EQ(Values(file, "y", "one"), Strings{"2"});
    EXPECT_EQ(Values(file, "z", "a]b"), Strings{"3"});
    EXPECT_EQ(Values(file, "w"), Strings{"4"});
    EXPECT_EQ(Values(file, "q", "One"), Strings{"5"});
    // Section names are case-sensitive: One and one are separate, and ONE is neither.
    EXPECT_EQ(file.findSection("ONE"), nullptr);
    EXPECT_EQ(file.findSection(nullptr), file.findSection(""));
    // Creating a section that exists returns the existing one.
    EXPECT_EQ(file.createSection(nullptr), file.findSection(""));
    TOVRCfgFileSection const* const one = file.findSection("one");
    EXPECT_EQ(one->GetNumKeys(), 2);
    EXPECT_STREQ(one->GetSectionName(), "one");
    EXPECT_EQ(one->GetKey(2), nullptr);
    EXPECT_EQ(one->GetKey(-1), nullptr);
    // top from the beginning of the text and w from after [].
    EXPECT_EQ(file.findSection("")->GetNumKeys(), 2);
}

TEST(CfgFile, KeysOfOneNameAreAllKeptAndTheFirstIsFound) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "k=1\nk=2\nK=3\n"), TOVR_S_SUCCESS);
    // This pointer is used again after the second load, so loading has to extend the section in
    // place, not replace it.
    TOVRCfgFileSection* const top = file.findSection("");
    EXPECT_EQ(top->GetNumKeys(), 3);
    // The later k=2 counts in GetNumKeys but is not reached by name; findKey stops at the first
    // match.
    EXPECT_EQ(Values(file, "k"), Strings{"1"});
    EXPECT_EQ(Values(file, "K"), Strings{"3"});
    // Loading again adds to what is there.
    ASSERT_EQ(Load(file, "k=4\n[s]\nn=5\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(top->GetNumKeys(), 4);
    EXPECT_EQ(Values(file, "n", "s"), Strings{"5"});
    TOVRCfgFileKey* const made = top->createKey("made");
    made->AppendValue("v");
    // A null text is appended as an empty value.
    made->AppendValue(nullptr);
    EXPECT_EQ(Values(file, "made"), (Strings{"v", ""}));
}

TEST(CfgFile, SyntaxErrorsAreRecordedAndTheReadGoesOn) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, "k=1\n[open\n=x\nx=\n  # c\n; c\n\n  \t\nnosep\nlast=9"), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file),
              (Strings{"Incorrect syntax: line 2:[open *** \"[section name]' expected.",
                       "Incorrect syntax: line 3:=x *** \"key=value\" expected",
                       "Incorrect syntax: line 4:x= *** \"key=value\" expected",
                       "Incorrect syntax: line 9:nosep *** \"key=value\" expected"}));
    EXPECT_EQ(Values(file, "k"), Strings{"1"});
    EXPECT_EQ(Values(file, "last"), Strings{"9"});
    EXPECT_EQ(file.GetErrorMessage(4), nullptr);
    EXPECT_EQ(file.GetErrorMessage(-1), nullptr);
}

TEST(CfgFile, LineTextIsAnArgumentNeverAFormat) {
    TOVRCfgFile file;
    // Used as a format, these lines would have %s and %n reach for arguments nobody passed; they
    // must come back letter for letter.
    EXPECT_EQ(Load(file, "[%s%n%d\n%n%s\n"), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file),
              (Strings{"Incorrect syntax: line 1:[%s%n%d *** \"[section name]' expected.",
                       "Incorrect syntax: line 2:%n%s *** \"key=value\" expected"}));
}

TEST(CfgFile, ErrorsPastTheLimitAreCountedInOneLastText) {
    // The limit is taken from the class, so changing it there does not break this test.
    int const limit = TOVRCfgFile::kMaxErrorTexts;
    std::string text;
    for (int i = 0; i < limit + 50; ++i)
        text += "bad" + std::to_string(i + 1) + "\n";
    text += "k=v\n";
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, text), TOVR_E_FAILURE);
    // The first limit errors keep their texts; one more entry stands for the other 50.
    ASSERT_EQ(file.GetErrorCount(), limit + 1);
    EXPECT_STREQ(file.GetErrorMessage(0),
                 "Incorrect syntax: line 1:bad1 *** \"key=value\" expected");
    EXPECT_EQ(std::string(file.GetErrorMessage(limit - 1)),
              "Incorrect syntax: line " + std::to_string(limit) + ":bad" + std::to_string(limit) +
                  " *** \"key=value\" expected");
    EXPECT_STREQ(file.GetErrorMessage(limit), "Too many errors: 50 more not recorded.");
    EXPECT_EQ(file.GetErrorMessage(limit + 1), nullptr);
    EXPECT_EQ(Values(file, "k"), Strings{"v"});
    // The getters' errors count on.
    int value = 0;
    // The value v is no integer, so the count in the last text rises from 50 to 51 while the
    // number of entries stays put.
    EXPECT_FALSE(file.GetInt("k", value));
    EXPECT_EQ(file.GetErrorCount(), limit + 1);
    EXPECT_STREQ(file.GetErrorMessage(limit), "Too many errors: 51 more not recorded.");
}

TEST(CfgFile, ManySectionsAreEachFoundByName) {
    // With 20000 sections, a search that walked a list would need some 200 million name
    // comparisons for the loop below. The text then reopens s7, near the beginning, to check that
    // merging still finds it.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[s7]\nmore=1\n[]\ntop=1\n";
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, text), TOVR_S_SUCCESS);
    for (int i = 0; i < 20000; ++i) {
        std::string const name = "s" + std::to_string(i);
        ASSERT_EQ(Values(file, "k", name.c_str()), Strings{std::to_string(i)}) << name;
    }
    EXPECT_EQ(Values(file, "more", "s7"), Strings{"1"});
    EXPECT_EQ(Values(file, "top"), Strings{"1"});
    EXPECT_EQ(file.findSection("s20000"), nullptr);
    EXPECT_EQ(file.findSection("S7"), nullptr);
    // The existing section must be returned, not a second one of the same name.
    EXPECT_EQ(file.createSection("s19999"), file.findSection("s19999"));
}

TEST(CfgFile, ErrorsAreNeverCleared) {
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "k=abc\n"), TOVR_S_SUCCESS);
    int value = 0;
    EXPECT_FALSE(file.GetInt("k", value));
    EXPECT_EQ(file.GetErrorCount(), 1);
    // The new text has no error of its own, but the result reports the errors recorded since the
    // object was made, including those of getters. A fresh object is needed to judge one file
    // alone.
    EXPECT_EQ(Load(file, "clean=1\n"), TOVR_E_FAILURE);
    EXPECT_EQ(Values(file, "clean"), Strings{"1"});
}

TEST(CfgFile, EmptyAndMissingFiles) {
    TOVRCfgFile file;
    EXPECT_EQ(Load(file, ""), TOVR_S_SUCCESS);
    // Even an empty stream leaves a top section, so callers can look it up after loading.
    ASSERT_NE(file.findSection(""), nullptr);
    EXPECT_EQ(file.findSection("")->GetNumKeys(), 0);
    EXPECT_EQ(file.Load(static_cast<FILE*>(nullptr)), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(file.Load(TOVRFilePath()), TOVR_E_INVALID_ARGUMENT);
    TempDir dir;
    EXPECT_EQ(file.Load(TOVRFilePath(TOVRString((dir / "missing.cfg").c_str()))), TOVR_E_FILE_OPEN);
    // A refused argument or a file that cannot be opened is told by the result code alone; no
    // error text is recorded.
    EXPECT_EQ(file.GetErrorCount(), 0);
    // The carriage return and the blanks around key and value are trimmed, leaving k and v.
    WriteFile(dir / "real.cfg", "[s]\r\nk = v \r\n");
    TOVRCfgFile real;
    EXPECT_EQ(real.Load(TOVRFilePath(TOVRString((dir / "real.cfg").c_str()))), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(real, "k", "s"), Strings{"v"});
}

// Runs load while a watchdog waits: should load block on the FIFO at path for want of a writer,
// the watchdog gives it one with a key, so that the test ends (and fails) instead of hanging.
template <class Load>
TOVRResult WithWriterForABlockedRead(std::string const& path, Load load) {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before waiting, so a load that has already finished ends the
        // watchdog at once. False means ten seconds passed with done still unset.
        if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) return;
        // With O_NONBLOCK, opening a FIFO that has no reader fails instead of blocking the
        // watchdog as well.
        int const fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        ssize_t const written = write(fd, "k=1\n", 4);
        static_cast<void>(written);
        // Closing the only writer gives the blocked reader its end of file after the line k=1.
        close(fd);
    });
    TOVRResult const result = load();
    {
        // Setting done under the mutex keeps it from falling between the watchdog's check and its
        // sleep, where the notification would be lost and the full ten seconds waited out.
        std::lock_guard<std::mutex> const lock(mutex);
        done = true;
    }
    changed.notify_all();
    // The thread refers to the locals of this function and has to end before they do; destroying a
    // joinable std::thread would also terminate the program.
    watchdog.join();
    return result;
}

TEST(CfgFile, OnlyRegularFilesAreOpened) {
    TempDir dir;
    std::string const fifo = dir / "fifo";
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        char const* what;
        std::string path;
    };
    for (Case const& c : {Case{"a directory", dir.Path()}, Case{"a FIFO without a writer", fifo},
                          Case{"a character device", "/dev/null"}}) {
        SCOPED_TRACE(c.what);
        TOVRCfgFile file;
        // The refusal comes from the kind of file, before any content is looked at, so no error
        // text is recorded either.
        EXPECT_EQ(WithWriterForABlockedRead(
                      c.path, [&] { return file.Load(TOVRFilePath(TOVRString(c.path.c_str()))); }),
                  TOVR_E_FILE_OPEN);
        EXPECT_EQ(file.GetErrorCount(), 0);
        EXPECT_EQ(file.findSection("k"), nullptr);
        // Reading options by path must refuse the same files and leave the set empty.
        TOVROptions options;
        EXPECT_EQ(WithWriterForABlockedRead(
                      c.path, [&] { return options.ReadFromFile(TOVRString(c.path.c_str())); }),
                  TOVR_E_FILE_OPEN);
        EXPECT_EQ(options.Size(), 0);
    }
    // A link to a regular file is that file.
    WriteFile(dir / "real.cfg", "k=v\n");
    ASSERT_EQ(symlink((dir / "real.cfg").c_str(), (dir / "link.cfg").c_str()), 0);
    TOVRCfgFile linked;
    EXPECT_EQ(linked.Load(TOVRFilePath(TOVRString((dir / "link.cfg").c_str()))), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(linked, "k"), Strings{"v"});
}

// The first line of the error texts that start with prefix, or "<none>".
std::string ErrorStartingWith(TOVRCfgFile const& file, std::string const& prefix) {
    // Matching by prefix lets callers pin the line number without the system's wording of the
    // error, which follows it. A text shorter than the prefix does not match.
    for (std::string const& error : Errors(file))
        if (error.compare(0, prefix.size(), prefix) == 0) return error;
    return "<none>";
}

// A stream that gives head, then fails with EIO.
struct FailingSource {
    std::string head;
    // Bytes handed out so far; it does not exceed the size of head.
    std::size_t sent = 0;
};

// Read callback for fopencookie: it returns the number of bytes stored, or -1 with errno set for
// an error.
ssize_t ReadThenFail(void* cookie, char* buffer, std::size_t size) {
    auto* const source = static_cast<FailingSource*>(cookie);
    // The failure comes on the call after the last byte, so the complete lines reach the reader
    // first.
    if (source->sent == source->head.size()) {
        errno = EIO;
        return -1;
    }
    std::size_t const n = std::min(size, source->head.size() - source->sent);
    std::memcpy(buffer, source->head.data() + source->sent, n);
    source->sent += n;
    return static_cast<ssize_t>(n);
}

TEST(CfgFile, AReadErrorIsAFailureWithTheErrorRecorded) {
    // Declared before the stream, so it outlives it; the stream keeps a pointer to it.
    FailingSource source{"a=1\nb=2\n"};
    std::unique_ptr<FILE, int (*)(FILE*)> const stream(
        fopencookie(&source, "r", cookie_io_functions_t{ReadThenFail, nullptr, nullptr, nullptr}),
        &std::fclose);
    ASSERT_NE(stream, nullptr);
    TOVRCfgFile file;
    EXPECT_EQ(file.Load(stream.get()), TOVR_E_FAILURE);
    EXPECT_NE(ErrorStartingWith(file, "Read error after line 2"), "<none>");
    EXPECT_EQ(Values(file, "a"), Strings{"1"});
    EXPECT_EQ(Values(file, "b"), Strings{"2"});
    // Read by path: the memory of this process cannot be read at its start.
    TOVRCfgFile memory;
    // The system reports this as a regular file, so it gets past the check of the file's kind and
    // fails on the first read, with no line completed.
    EXPECT_EQ(memory.Load(TOVRFilePath(TOVRString("/proc/self/mem"))), TOVR_E_FAILURE);
    EXPECT_NE(ErrorStartingWith(memory, "Read error after line 0"), "<none>");
}

TEST(CfgFile, ADirectoryStreamIsAReadError) {
    TempDir dir;
    // Opening a directory for reading succeeds here, and the first read fails with EISDIR. Loading
    // from a stream does not check the kind of file, as loading by path does, so the result is a
    // read error instead of a failed open.
    std::unique_ptr<FILE, int (*)(FILE*)> const stream(std::fopen(dir.Path().c_str(), "r"),
                                                       &std::fclose);
    ASSERT_NE(stream, nullptr);
    TOVRCfgFile file;
    EXPECT_EQ(file.Load(stream.get()), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file),
              Strings{"Read error after line 0: " + std::string(std::strerror(EISDIR)) + "."});
}

// Lowers the limit of the address space to what the process maps now plus headroom bytes, for
// the scope's life. Only for a fresh process (TOVR_RUN_IN_CHILD): one that has run other tests
// holds free memory, and allocator arenas of threads that have ended, which the limit does not
// count and an allocation may still take.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom) {
        // Stays -1 when the VmSize line is not found, and the limit is then left alone.
        long mappedKiB = -1;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status) != nullptr)
                if (std::sscanf(line, "VmSize: %ld kB", &mappedKiB) == 1) break;
            std::fclose(status);
        }
        // The constructor does not report failure itself; callers have to ask IsSet before relying
        // on the limit.
        if (mappedKiB <= 0 || getrlimit(RLIMIT_AS, &_saved) != 0) return;
        struct rlimit lowered = _saved;
        // VmSize is in units of 1024 bytes: 20000 kB mapped and 96 MiB of headroom give 20480000 +
        // 100663296 = 121143296 bytes. The hard limit stays as it was, so the destructor may raise
        // the soft one again.
        lowered.rlim_cur = static_cast<rlim_t>(mappedKiB) * 1024 + headroom;
        _set = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() {
        // Without a successful setrlimit there is nothing to restore, and _saved may not have been
        // filled.
        if (_set) setrlimit(RLIMIT_AS, &_saved);
    }
    AddressSpaceLimit(AddressSpaceLimit const&) = delete;
    AddressSpaceLimit& operator=(AddressSpaceLimit const&) = delete;
    bool IsSet() const { return _set; }

private:
    struct rlimit _saved {};
    bool _set = false;
};

// What a load gave: its result, the error texts, and the keys of the top section, one a line.
std::string Outcome(TOVRCfgFile const& file, TOVRResult result) {
    std::string text = result == TOVR_S_SUCCESS     ? "success"
                       : result == TOVR_E_FAILURE   ? "failure"
                       : result == TOVR_E_FILE_OPEN ? "file open"
                                                    : "other";
    for (std::string const& error : Errors(file))
        text += "\nerror " + error;
    TOVRCfgFileSection const* const top = file.findSection("");
    // A file that was refused may have no top section, hence the null test inside the loop
    // condition.
    for (int i = 0; top != nullptr && i < top->GetNumKeys(); ++i)
        text += std::string("\nkey ") + top->GetKey(i)->GetNarrowName();
    return text;
}

// A key line of a value of length bytes, between two other keys, made as it is read.
struct LongLineSource {
    // The value is generated while it is read, so even a line of 1 GiB costs the test itself no
    // memory.
    std::size_t length;
    std::string head = "first=1\nk=";
    std::string tail = "\nafter=2\n";
    std::size_t sent = 0;
};

// Picks each byte by its position. With a length of 3, positions 0 to 9 come from head, 10 to 12
// are v, and 13 to 21 come from tail. Once sent reaches the total it returns 0, which is the end
// of file.
ssize_t ReadLongLine(void* cookie, char* buffer, std::size_t size) {
    auto* const source = static_cast<LongLineSource*>(cookie);
    std::size_t const total = source->head.size() + source->length + source->tail.size();
    std::size_t n = 0;
    while (n < size && source->sent < total) {
        std::size_t const at = source->sent;
        if (at < source->head.size())
            buffer[n] = source->head[at];
        else if (at < source->head.size() + source->length)
            buffer[n] = 'v';
        else
            buffer[n] = source->tail[at - source->head.size() - source->length];
        ++n;
        ++source->sent;
    }
    return static_cast<ssize_t>(n);
}

struct MemoryCase {
    char const* name;
    std::size_t length;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would show
// the raw bytes of the struct.
void PrintTo(MemoryCase const& c, std::ostream* os) {
    *os << c.name;
}

class CfgFileOutOfMemory : public testing::TestWithParam<MemoryCase> {};

// In a child that may take 96 MiB more: a line of 1 GiB cannot be read at all; a line of 50 MB is
// read into a buffer of 63 MB, and then finds no room for the key's copy.
TEST_P(CfgFileOutOfMemory, ALineThatFindsNoMemoryIsAReadError) {
#ifdef TOVR_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator stops the program instead of failing";
#endif
    TOVR_RUN_IN_CHILD({});
    // Declared outside the block so that the comparison, and any failure message it builds, runs
    // after the limit has been lifted.
    std::string outcome;
    {
        AddressSpaceLimit const limit(std::size_t(96) << 20);
        ASSERT_TRUE(limit.IsSet());
        LongLineSource source{GetParam().length};
        std::unique_ptr<FILE, int (*)(FILE*)> const stream(
            fopencookie(&source, "r",
                        cookie_io_functions_t{ReadLongLine, nullptr, nullptr, nullptr}),
            &std::fclose);
        ASSERT_NE(stream, nullptr);
        TOVRCfgFile file;
        // Outcome takes the file by reference, and the load is complete before its body runs, so
        // it sees the keys and errors the load left.
        outcome = Outcome(file, file.Load(stream.get()));
    }
    EXPECT_EQ(outcome, "failure\nerror Read error after line 1: " +
                           std::string(std::strerror(ENOMEM)) + ".\nkey first");
}

// Second case: 50 MiB is about 52 MB, so a copy beside the 63 MB buffer needs some 115 MB, more
// than the 100.7 MB that 96 MiB allows.
INSTANTIATE_TEST_SUITE_P(Lines, CfgFileOutOfMemory,
                         testing::Values(MemoryCase{"TooLongToRead", std::size_t(1) << 30},
                                         MemoryCase{"TooLongToKeep", std::size_t(50) << 20}),
                         [](testing::TestParamInfo<MemoryCase> const& info) {
                             // GoogleTest appends this to the test's name, so the case names must
                             // be unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST(CfgFile, AnEndlessDeviceIsRefusedBeforeItIsRead) {
#ifdef TOVR_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator stops the program instead of failing";
#endif
    TOVR_RUN_IN_CHILD({});
    std::string outcome;
    {
        // Were it read, its one line would take all the memory the process may have.
        AddressSpaceLimit const limit(std::size_t(64) << 20);
        ASSERT_TRUE(limit.IsSet());
        TOVRCfgFile file;
        outcome = Outcome(file, file.Load(TOVRFilePath(TOVRString("/dev/zero"))));
    }
    // The bare result, with no error line and no key, shows that nothing was read.
    EXPECT_EQ(outcome, "file open");
}

TEST(CfgFile, LongLinesAreReadWholeAndCutInMessages) {
    std::string const value(1 << 20, 'v');
    std::string const junk(2000, 'j');
    TOVRCfgFile file;
    // The value is 1048576 characters long and must survive whole; the junk line of 2000 is
    // shortened in its message to the first 1023.
    EXPECT_EQ(Load(file, "big=" + value + "\n" + junk + "\n"), TOVR_E_FAILURE);
    TOVRCfgFileKey const* const big = file.findSection("")->findKey("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetNarrowValue(0), value);
    ASSERT_EQ(file.GetErrorCount(), 1);
    EXPECT_EQ(std::string(file.GetErrorMessage(0)),
              "Incorrect syntax: line 2:" + junk.substr(0, 1023) + " *** \"key=value\" expected");
    // Messages are cut to 1123 characters.
    file.flagError("%s", std::string(5000, 'm').c_str());
    EXPECT_EQ(std::string(file.GetErrorMessage(1)), std::string(1123, 'm'));
}

TEST(CfgFile, ALineWithANulCharacterIsAnError) {
    TOVRCfgFile file;
    // The explicit length, 4 + 6 + 4 = 14 bytes, carries the text past the NUL, where a plain
    // literal would end. The message shows the line up to the NUL, its key is dropped, and reading
    // continues with b.
    EXPECT_EQ(Load(file, std::string("a=1\nk=v\0w\nb=2\n", 14)), TOVR_E_FAILURE);
    EXPECT_EQ(Errors(file), Strings{"Incorrect syntax: line 2:k=v *** NUL character in the line."});
    EXPECT_EQ(Values(file, "k"), Strings{"<missing>"});
    EXPECT_EQ(Values(file, "b"), Strings{"2"});
}

TEST(CfgFile, QuotesAreNoSyntax) {
    TOVRCfgFile file;
    // An unclosed quote is ordinary text, and a comma between quotes still splits the value in
    // two, with a quote left on either part. Option files, tested further down, do strip quotes.
    ASSERT_EQ(Load(file, "a=\"abc\nb=\"x,y\"\n"), TOVR_S_SUCCESS);
    EXPECT_EQ(Values(file, "a"), Strings{"\"abc"});
    EXPECT_EQ(Values(file, "b"), (Strings{"\"x", "y\""}));
}

TEST(CfgFile, KeyNamesAreTextsOfTheDefaultCodePage) {
    // The bytes c3 a9 form one character in UTF-8 alone, so under another code page the expected
    // name would differ.
    if (!tovrtest::DefaultCodepageIsUtf8()) GTEST_SKIP() << "the default code page is not UTF-8";
    TOVRCfgFile file;
    ASSERT_EQ(Load(file, "caf\xc3\xa9=1\ncafe=2\n"), TOVR_S_SUCCESS);
    TOVRCfgFileKey const* const key = file.findSection("")->findKey("caf\xc3\xa9");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetName(), TOVRString(L"caf\u00e9"));
    EXPECT_EQ(Values(file, "cafe"), Strings{"2"});
}

TEST(CfgFile, Trimming) {
    struct Case {
        char const* in;
        char const* out;
    };
    // Trimming removes blanks, tabs, carriage returns and newlines at both ends, keeps inner
    // blanks, and does not count the vertical tab as white space.
    for (Case const& c : {Case{"  a b \t\r\n", "a b"}, Case{"", ""}, Case{" \t\r\n", ""},
                          Case{"x", "x"}, Case{"\vx\v", "\vx\v"}}) {
        // Trimming works in place, so it needs a writable copy of the literal.
        std::string buffer = c.in;
        TOVRCfgFile::removeWhiteSpaces(&buffer[0]);
        EXPECT_STREQ(buffer.c_str(), c.out) << '"' << c.in << '"';
    }
    TOVRCfgFile::removeWhiteSpaces(nullptr);
}

class CfgFileGetters : public testing::Test {
protected:
    void SetUp() override {
        // Loading has to succeed although many of these values suit no getter: a value is judged
        // when a getter asks for it, not when the line is read. The getters pick a value from the
        // comma list by its index.
        ASSERT_EQ(Load(file, "l=1,0,true,False,0x1,2,-1,,TRUE\n"
                             "b=true,FALSE,1,yes\n"
                             "i=42,0x10,010,-7,4294967296,abc,2147483647\n"
                             "d=2.5,1e3,-0.5E-1,abc,1.5x\n"
                             "s=first,second\n"
                             "[sec]\nl=0\n"),
                  TOVR_S_SUCCESS);
    }
    TOVRCfgFile file;
};

TEST_F(CfgFileGetters, LogicalsAreWordsOrZeroOrOne) {
    std::vector<int> read;
    for (int i = 0; i < 9; ++i) {
        // 77 is a marker that a refused value must leave untouched; -99 stands for the refusal in
        // the list of results.
        int value = 77;
        bool const ok = file.GetLogical("l", value, i);
        if (!ok) {
            EXPECT_EQ(value, 77);
        }
        read.push_back(ok ? value : -99);
    }
    // Words are taken in either case, and 0x1 counts as 1. The refused ones are 2, -1 and the
    // empty value, hence three errors.
    EXPECT_EQ(read, (std::vector<int>{1, 0, 1, 0, 1, -99, -99, -99, 1}));
    EXPECT_EQ(Errors(file),
              Strings(3, "Incorrect syntax: key:l *** integer \"0\" or \"1\" or string \"TRUE\" or "
                         "\"FALSE\" expected."));
    int value = 5;
    // The same key in another section is a separate one: l in sec is 0, while the first l at the
    // top is 1.
    EXPECT_TRUE(file.GetLogical("l", value, 0, "sec"));
    EXPECT_EQ(value, 0);
}

TEST_F(CfgFileGetters, BoolsAreTheWordsAlone) {
    bool value = false;
    EXPECT_TRUE(file.GetBool("b", value, 0));
    EXPECT_TRUE(value);
    EXPECT_TRUE(file.GetBool("b", value, 1));
    EXPECT_FALSE(value);
    // Set to true again so that the check after the two refusals shows they left it alone. 1 is
    // refused here, though GetLogical accepts it.
    value = true;
    EXPECT_FALSE(file.GetBool("b", value, 2));
    EXPECT_FALSE(file.GetBool("b", value, 3));
    EXPECT_TRUE(value);
    EXPECT_EQ(Errors(file),
              Strings(2, "Incorrect syntax: key:b *** bool value \"true\" or \"false\" expected."));
}

TEST_F(CfgFileGetters, IntsInTheIntRange) {
    std::vector<int> read;
    for (int i = 0; i < 7; ++i) {
        int value = 77;
        read.push_back(file.GetInt("i", value, i) ? value : -99);
    }
    // 2^32 is refused, never cut to 32 bits.
    EXPECT_EQ(read, (std::vector<int>{42, 16, 8, -7, -99, -99, 2147483647}));
    EXPECT_EQ(Errors(file), Strings(2, "Incorrect syntax: key:i *** integer value expected."));
}

TEST_F(CfgFileGetters, DoublesOfTheRealSyntax) {
    std::vector<double> read;
    for (int i = 0; i < 5; ++i) {
        double value = 77.0;
        read.push_back(file.GetDouble("d", value, i) ? value : -99.0);
    }
    // The whole text has to be a number: 1.5x is refused, not read as 1.5.
    EXPECT_EQ(read, (std::vector<double>{2.5, 1000.0, -0.05, -99.0, -99.0}));
    EXPECT_EQ(Errors(file), Strings(2, "Incorrect syntax: key:d *** double value expected."));
}

TEST_F(CfgFileGetters, MissingKeysRecordNothingAndIndicesPastTheEndReadEmpty) {
    int number = 3;
    bool flag = true;
    double real = 1.5;
    EXPECT_FALSE(file.GetInt("none", number));
    EXPECT_FALSE(file.GetBool("b", flag, 0, "nosection"));
    // d exists in the top section, but a lookup in sec does not fall back to it.
    EXPECT_FALSE(file.GetDouble("d", real, 0, "sec"));
    EXPECT_EQ(file.GetErrorCount(), 0);
    EXPECT_EQ(number, 3);
    // An empty value is never accepted.
    EXPECT_FALSE(file.GetInt("s", number, 9));
    EXPECT_FALSE(file.GetInt("s", number, -1));
    // Both keys exist, so unlike the missing keys above, each failure is recorded.
    EXPECT_EQ(file.GetErrorCount(), 2);
    TOVRString text(L"before");
    EXPECT_TRUE(file.GetString("s", text, 1));
    EXPECT_EQ(text, TOVRString(L"second"));
    // Strings differ from numbers here: an index past the end succeeds and overwrites the text
    // with an empty one.
    EXPECT_TRUE(file.GetString("s", text, 5));
    EXPECT_EQ(text, TOVRString());
    EXPECT_FALSE(file.GetString("none", text));
    EXPECT_EQ(file.GetErrorCount(), 2);
    EXPECT_EQ(file.GetArraySize("i"), 7);
    // A key absent from the section has size 0, the same as a missing key.
    EXPECT_EQ(file.GetArraySize("i", "sec"), 0);
    EXPECT_EQ(file.GetArraySize("none"), 0);
    EXPECT_TRUE(file.ExistKey("l", "sec"));
    EXPECT_FALSE(file.ExistKey("s", "sec"));
}

// Option files.

TEST(OptionFile, TopSectionKeysBecomeTextOptions) {
    TOVROptions options;
    Text const text("# options\nA=1\nA=\"2\"\nList = a, b,c\nQ=\"\"x\"\"\n[s]\nB=3\n");
    ASSERT_EQ(options.ReadFromFile(text.Stream()), TOVR_S_SUCCESS);
    // Both lines of A count, with List and Q: 2 + 1 + 1 = 4. The key in section s is left out.
    EXPECT_EQ(options.Size(), 4);
    TOVROption* option = nullptr;
    ASSERT_EQ(options.GetOption(TOVRString(L"A"), option), TOVR_S_SUCCESS);
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    option->GetValueType(type);
    EXPECT_EQ(type, TOVRValue::TypeString);
    TOVRString value;
    option->GetValue(value);
    // The later A is the one found, where a TOVRCfgFile would give the first; its quotes are gone.
    EXPECT_EQ(value, TOVRString(L"2"));
    options.GetOption(TOVRString(L"List"), option);
    option->GetValue(value);
    // An option keeps the whole value as one text; the commas do not split it.
    EXPECT_EQ(value, TOVRString(L"a, b,c"));
    options.GetOption(TOVRString(L"Q"), option);
    option->GetValue(value);
    // Doubled quotes around a value are removed too, not just one pair.
    EXPECT_EQ(value, TOVRString(L"x"));
    EXPECT_EQ(options.GetOption(TOVRString(L"B"), option), TOVR_E_FAILURE);
    // The stream stays open for its owner.
    EXPECT_EQ(std::fgetc(text.Stream()), EOF);
    EXPECT_EQ(std::ferror(text.Stream()), 0);
}

TEST(OptionFile, OneBadLineAddsNothing) {
    TOVROptions options;
    // A TOVRCfgFile would keep A and B and record the error; an option set takes nothing unless
    // the whole text is good.
    Text const text("A=1\nbad line\nB=2\n");
    EXPECT_EQ(options.ReadFromFile(text.Stream()), TOVR_E_FAILURE);
    EXPECT_EQ(options.Size(), 0);
    EXPECT_EQ(options.ReadFromFile(static_cast<FILE*>(nullptr)), TOVR_E_INVALID_ARGUMENT);
}

TEST(OptionFile, ByPath) {
    TempDir dir;
    WriteFile(dir / "opts.txt", "/XTesk/CheckLevel = 3\nReader.AcceptBadData: Yes\n");
    TOVROptions options;
    EXPECT_EQ(options.ReadFromFile(TOVRString()), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(options.ReadFromFile(TOVRString((dir / "none.txt").c_str())), TOVR_E_FILE_OPEN);
    ASSERT_EQ(options.ReadFromFile(TOVRString((dir / "opts.txt").c_str())), TOVR_S_SUCCESS);
    EXPECT_EQ(options.Size(), 2);
    // A typed option set from the text parses it.
    TOVROption* found = nullptr;
    // The file says Reader.AcceptBadData, yet the entry is found under a name with XTesk in the
    // middle, so lookup does not compare the plain texts.
    ASSERT_EQ(options.GetOption(TOVRString(L"Reader.XTesk.AcceptBadData"), found), TOVR_S_SUCCESS);
    TOVROption flag(TOVROptionName::AcceptBadData, false, false);
    TOVRValue text;
    found->GetValue(text);
    // Setting a boolean option from a text value converts it: Yes becomes true, a word that
    // GetBool of the configuration file refuses.
    EXPECT_EQ(flag.SetValue(text), TOVR_S_SUCCESS);
    bool value = false;
    flag.GetValue(value);
    EXPECT_TRUE(value);
}

} // namespace
