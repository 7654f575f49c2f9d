// step-info: reads one ISO 10303-21 (STEP or IFC) file and reports what it holds: the header as
// document information, the records counted by entity type, the length unit and the result.
#include "StepTranslator.h"
#include "TOVMEventBus.h"
#include "TOVRConsoleLogger.h"
#include "TOVRDocumentInformation.h"
#include "TOVREndReadFileTaskEvent.h"
#include "TOVRFilePath.h"
#include "TOVRInfo.h"
#include "TOVRLogFileWrapper.h"
#include "TOVRStartReadFileTaskEvent.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRSystem.h"
#include "TOVRTimingLogger.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

int Usage(std::FILE* stream, int status) {
    std::fprintf(stream,
                 "usage: step-info FILE\n"
                 "Reads an ISO 10303-21 file (STEP AP203, AP214, AP242, IFC2X3, IFC4) and prints\n"
                 "its header, its records by entity type and its length unit.\n"
                 "Exit status: 0 success, 1 failure, 2 usage error.\n");
    return status;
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

    TOVRFilePath const path(TOVRString(argument, nullptr), false);
    TOVRStartReadFileTaskEvent::Fire(path.GetPath());
    TOVRDocumentInformation information;
    TOVRResult const result = StepReadFile(path, information, true);
    PrintDecodedTexts(information);
    TOVMEventBus::Fire(std::make_unique<TOVREndReadFileTaskEvent>(result, &information));
    TOVRTimingLogger::Stop();

    std::printf("Result: 0x%07lX %s\n", static_cast<long>(result), result.GetMessage());
    std::fflush(stdout);
    return result.IsSuccess() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))
        return Usage(stdout, 0);
    if (argc != 2 || argv[1][0] == '\0') return Usage(stderr, 2);
    try {
        return Run(argv[1]);
    } catch (std::exception const& e) {
        std::fprintf(stderr, "step-info: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "step-info: the library stopped with an unrecoverable error\n");
    }
    return 1;
}
