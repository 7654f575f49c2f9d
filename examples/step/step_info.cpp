// step-info: reads one ISO 10303-21 (STEP or IFC) file and reports what it holds: the header as
// document information, the records counted by entity type, the length unit and the result.
#include "StepTranslator.h"
#include "TOVMEventBus.h"
#include "TOVRConsoleLogger.h"
#include "TOVRDocumentInformation.h"
#include "TOVREndReadFileTaskEvent.h"
#include "TOVRError.h"
#include "TOVRFilePath.h"
#include "TOVRInfo.h"
#include "TOVRLogFileWrapper.h"
#include "TOVRStartReadFileTaskEvent.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRSystem.h"
#include "TOVRTimingLogger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Usage(std::FILE* stream, int status) {
    std::fprintf(stream,
                 "usage: step-info [--] FILE\n"
                 "       step-info --help\n"
                 "Reads an ISO 10303-21 file (STEP AP203 to AP242, IFC2X2 to IFC4X3; a schema it\n"
                 "does not know is read all the same) and prints its header, its records by\n"
                 "entity type and its length unit.\n"
                 "Exit status: 0 success, 1 failure, 2 usage error.\n");
    return status;
}

// A descriptor that is closed however the check ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

// Only a regular file that can be read goes on to the library, whose open would block for ever
// on a FIFO with no writer and whose own existence tests cannot tell an unreadable file from a
// directory. The path is opened without blocking and what it names is asked of the descriptor,
// not of the name, so that the answer is about the file that was opened. The name is printed as
// it was given (UTF-8 on this system), not folded to US-ASCII.
TOVRResult CheckInput(char const* path) {
    Descriptor const file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        int const error = errno;
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            TOVRError::Printf("File not found: %s", path);
            return TOVR_E_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
            TOVRError::Printf("Permission denied: %s", path);
            return TOVR_E_FILE_OPEN;
        default:
            TOVRError::Printf("Could not open %s: %s", path, std::strerror(error));
            return TOVR_E_FILE_OPEN;
        }
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        TOVRError::Printf("Could not open %s: %s", path, std::strerror(errno));
        return TOVR_E_FILE_OPEN;
    }
    if (S_ISDIR(status.st_mode)) {
        TOVRError::Printf("%s is a directory, not a file", path);
        return TOVR_E_FILE_OPEN;
    }
    if (!S_ISREG(status.st_mode)) {
        TOVRError::Printf("%s is not a regular file", path);
        return TOVR_E_FILE_OPEN;
    }
    return TOVR_S_SUCCESS;
}

// The header report writes US-ASCII only ('*' for the rest): the texts that hold more are
// printed here as well, in UTF-8.
void PrintDecodedTexts(TOVRDocumentInformation const& information) {
    bool first = true;
    for (int i = 0; i < information.GetCount(); ++i) {
        TOVRString key;
        TOVRValue value;
        TOVRString text;
        if (!information.Get(i, key, value).IsSuccess() || !value.GetValue(text).IsSuccess())
            continue;
        int const size = text.getConvertToMBCSSize("UTF-8");
        if (size < 1) continue;
        std::string utf8(static_cast<std::size_t>(size), '\0');
        text.convertToMBCS(&utf8[0], size, "UTF-8", false, '\0');
        utf8.resize(std::strlen(utf8.c_str()));
        bool ascii = true;
        for (char const c : utf8)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) continue;
        if (first) TOVRInfo::PrintfAsItIs("Header texts in UTF-8:");
        first = false;
        TOVRStringAsciiCharUtil const name(key, true, '_');
        TOVRInfo::PrintfAsItIs("  %-22s : %s", static_cast<char const*>(name), utf8.c_str());
    }
}

int Run(char const* argument) {
    // The host's bracket around the library's use.
    TOVRSystem const system;
    TOVRConsoleLogger::SetUp(TOVREventLevel::FromEnvironment);
    TOVRLogFileWrapper const readLog(true); // "quorbit_read.log" in the working directory
    TOVRTimingLogger::SetUp();              // only when "TOVRTaskTiming" is on

    TOVRResult result = CheckInput(argument);
    if (result.IsSuccess()) {
        TOVRFilePath const path(TOVRString(argument, nullptr), false);
        TOVRStartReadFileTaskEvent::Fire(path.GetPath());
        TOVRDocumentInformation information;
        result = StepReadFile(path, information, true);
        PrintDecodedTexts(information);
        TOVMEventBus::Fire(std::make_unique<TOVREndReadFileTaskEvent>(result, &information));
    }
    TOVRTimingLogger::Stop();

    // Raised as a message, like the rest of the report, so that the read log holds it too.
    TOVRInfo::PrintfAsItIs("Result: 0x%07lX %s", static_cast<long>(result), result.GetMessage());
    return result.IsSuccess() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))
        return Usage(stdout, 0);
    // One file, after "--" when its name begins with '-'; every other word that begins with '-'
    // is an option this program does not have, not the name of a file that was not found.
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--") == 0) first = 2;
    if (argc - first != 1) return Usage(stderr, 2);
    if (argv[first][0] == '\0') {
        std::fprintf(stderr, "step-info: the file name is empty\n");
        return Usage(stderr, 2);
    }
    if (first == 1 && argv[1][0] == '-') {
        std::fprintf(stderr, "step-info: unknown option %s\n", argv[1]);
        return Usage(stderr, 2);
    }
    try {
        return Run(argv[first]);
    } catch (std::exception const& e) {
        std::fprintf(stderr, "step-info: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "step-info: the library stopped with an unrecoverable error\n");
    }
    return 1;
}
