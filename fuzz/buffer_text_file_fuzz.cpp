// The text parse buffer over a file read through small windows (1 to 64 bytes, from the input's
// first byte), so that window moves happen on small inputs; the rest is as for buffer_text_fuzz.
#include "BufferFuzzOps.h"
#include "TOVRBufferWindow.h"
#include "TOVRFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// One file, rewritten for every input, in a directory of this process removed at exit.
std::string const& ScratchFile() {
    static std::string const path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovr-buffer-fuzz-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) std::abort();
        static std::string const directory = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        });
        return pattern + "/input.txt";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 1) return 0;
    tovrfuzz::Input const input = tovrfuzz::Decode(data + 1, size - 1);
    std::string const& path = ScratchFile();
    FILE* file = std::fopen(path.c_str(), "wbe");
    if (file == nullptr) std::abort();
    std::fwrite(input.data.data(), 1, input.data.size(), file);
    std::fclose(file);
    TOVRSetBufferMaximumWindowForTesting(1 + data[0] % 64);
    {
        TOVRDefaultTxtBuffer buffer(TOVRFileHandle(new TOVRFile(path.c_str())), false);
        unsigned volatile sink = tovrfuzz::RunTextOps(buffer, input);
        (void)sink;
    }
    TOVRSetBufferMaximumWindowForTesting(0);
    return 0;
}
