// Configuration and option files from arbitrary bytes: the file is loaded, every key of the top
// section is read through every getter at every index, and the same bytes are read as an option
// file whose options are dumped.
#include "TOVRCfgFile.h"
#include "TOVROptions.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringOutputStream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The stream reads straight from the string's storage, so bytes must stay alive and unchanged
// until it is closed. Empty input goes through /dev/null because fmemopen may refuse a size of
// zero. If opening fails the pointer is null, and fclose is then not called.
std::unique_ptr<FILE, int (*)(FILE*)> Open(std::string& bytes) {
    FILE* const stream =
        bytes.empty() ? std::fopen("/dev/null", "r") : fmemopen(&bytes[0], bytes.size(), "r");
    return std::unique_ptr<FILE, int (*)(FILE*)>(stream, &std::fclose);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string bytes(reinterpret_cast<char const*>(data), size);
    {
        auto const stream = Open(bytes);
        if (!stream) return 0;
        TOVRCfgFile file;
        file.Load(stream.get());
        // May be null, which the loop condition tests before asking for the number of keys.
        TOVRCfgFileSection const* const top = file.findSection("");
        for (int k = 0; top != nullptr && k < top->GetNumKeys(); ++k) {
            TOVRCfgFileKey const* const key = top->GetKey(k);
            std::string const name = key->GetNarrowName();
            // Runs one step past either end of the values: a key with two values is asked for -1,
            // 0, 1 and 2.
            for (int index = -1; index <= key->GetNumValues(); ++index) {
                bool flag = false;
                int number = 0;
                double real = 0.0;
                TOVRString text;
                file.GetBool(name.c_str(), flag, index);
                file.GetLogical(name.c_str(), number, index);
                file.GetInt(name.c_str(), number, index);
                file.GetDouble(name.c_str(), real, index);
                file.GetString(name.c_str(), text, index);
            }
            key->GetAllValues();
            key->GetName();
        }
        // Comes after the getters, so errors they may have added are fetched as well.
        for (int i = 0; i < file.GetErrorCount(); ++i)
            file.GetErrorMessage(i);
    }
    {
        // A second stream, because the first has already been read; this one starts again at the
        // first byte.
        auto const stream = Open(bytes);
        if (!stream) return 0;
        TOVROptions options;
        options.ReadFromFile(stream.get());
        TOVRStringOutputStream out;
        {
            // The inner block ends the formatter before Dump runs, while out, whose address it
            // holds, still exists.
            TOVRStreamFormatter formatter(&out);
            options.DumpOptions(formatter);
        }
        options.Dump("%s header", "%s = %s", "footer %%");
    }
    return 0;
}
