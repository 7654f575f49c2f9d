#include "TOVRLibrary.h"

#include "TOVRDebug.h"
#include "TOVREnvironment.h"
#include "TOVRGen6System.h"
#include "TOVRLibrarySupport.h"
#include "TOVRSharedLibraryName.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRWarning.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// "TOVRUnloadLibrary" turns unloading off only when it reads a false word; any other text, like
// no variable, leaves each caller's wish.
bool ReadUnloadForcedOff() {
    bool value = false;
    return TOVREnvironment::GetVariable(TOVRString(L"TOVRUnloadLibrary"), value).IsSuccess() &&
           !value;
}

bool ReadPrintLoadErrors() {
    if (tovrlibrary::IsPrivilegedProcess()) return false;
    bool value = false;
    return TOVREnvironment::GetVariable(TOVRString(L"KVT_PRINT_LOAD_LIB_ERRORS"), value)
               .IsSuccess() &&
           value;
}

// Both read once, when the library is loaded.
bool const g_unloadForcedOff = ReadUnloadForcedOff();
bool const g_printLoadErrors = ReadPrintLoadErrors();

// The directory of the main executable with its trailing '/'; false when the system does not
// tell it in full.
bool ExecutableDirectory(std::string& directory) {
    char path[PATH_MAX];
    ssize_t const length = readlink("/proc/self/exe", path, sizeof path);
    // A full buffer may hold a cut path.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return false;
    std::string text(path, static_cast<std::size_t>(length));
    // An executable replaced on disk since it started is still named by its old path.
    static char const deleted[] = " (deleted)";
    std::size_t const deletedLength = sizeof deleted - 1;
    if (text.size() > deletedLength &&
        text.compare(text.size() - deletedLength, deletedLength, deleted) == 0)
        text.resize(text.size() - deletedLength);
    std::size_t const slash = text.rfind('/');
    if (text.empty() || text[0] != '/' || slash == std::string::npos) return false;
    directory = text.substr(0, slash + 1);
    return true;
}

// The finalisations of the process exit run while the listeners may already be gone.
#define TOVR_LIBRARY_WARNING(...)                                                                  \
    do {                                                                                           \
        if (!tovrlibrary::IsSilencedForExit()) TOVRWarning::Printf(__VA_ARGS__);                   \
    } while (false)

using EntryFunction = void (*)();

void Call(void* address) {
    reinterpret_cast<EntryFunction>(address)();
}

} // namespace

TOVRLibrary::TOVRLibrary(TOVRString const& name, TOVRString const& initFunction,
                         TOVRString const& finalizeFunction)
    : _handle(nullptr), _name(), _unloadable(true), _printLoadErrors(g_printLoadErrors),
      _initialized(false), _initializing(false), _refused(false), _initFunction(initFunction),
      _finalizeFunction(finalizeFunction) {
    TOVRStringAsciiCharUtil const ascii(name, false, '_');
    char const* text = ascii;
    if (text == nullptr) text = "";
    std::size_t const length = std::strlen(text);
    std::memcpy(_name, text, length < NameSize ? length + 1 : NameSize);
    _name[NameSize - 1] = '\0';
    if (length >= NameSize) {
        TOVRDebug::Printf("%s library name is too long and was truncated to %s.\n", text, _name);
        TOVRDebug::Printf("%s library will not be loaded.\n", text);
    }
    // Any of these would have the loader open a file of another name than the library's, or one
    // outside its search: "../x" gives "lib../x.so", a path from the working directory.
    _refused = length >= NameSize || !tovrlibrary::IsExactAscii(name, text) || text[0] == '.' ||
               std::strpbrk(text, "/\\") != nullptr;
}

TOVRLibrary::~TOVRLibrary() {
    try {
        FinalizeAndUnload();
    } catch (...) {
    }
}

TOVRResult TOVRLibrary::LoadAndInitialize(bool) {
    TOVRResult result = TOVR_S_SUCCESS;
    if (_handle == nullptr) {
        if (!_refused && _name[0] != '\0')
            LoadFile((std::string(kTOVRSharedLibraryPrefix) + _name + kTOVRSharedLibraryExtension)
                         .c_str());
        TOVRGen6System::RefreshACPLocale();
        if (_handle == nullptr) {
            TOVR_LIBRARY_WARNING("%s library not loaded.", _name);
            return TOVR_E_FAILURE;
        }
    }
    if (!_initialized && !_initializing) {
        // The init function may ask this library for functions: the flag lets those nested
        // calls through without initialising again.
        struct InitializingScope {
            bool& flag;
            ~InitializingScope() { flag = false; }
        } const scope{_initializing = true};
        // An empty name leaves the address alone: start from none.
        void* address = nullptr;
        GetFunction(_initFunction, address);
        if (address != nullptr) {
            Call(address);
            _initialized = true;
        }
    }
    return result;
}

void TOVRLibrary::Load(TOVRString const& fileName) {
    TOVRStringAsciiCharUtil const ascii(fileName, false, '_');
    char const* file = ascii;
    if (file == nullptr || file[0] == '\0' || !tovrlibrary::IsExactAscii(fileName, file)) return;
    LoadFile(file);
}

void TOVRLibrary::LoadFile(char const* file) {
    // A second handle would need a second close.
    if (_handle != nullptr) return;
    _handle = dlopen(file, RTLD_LAZY | RTLD_GLOBAL);
    if (_handle != nullptr) return;
    std::string candidate;
    if (ExecutableDirectory(candidate)) {
        candidate += file;
        _handle = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    }
    if (_handle == nullptr && _printLoadErrors) {
        std::string const caution =
            std::string("\nTOVKVT CAUTION : TOVRLibrary::Load failed for ") + file + " with error";
        char const* error = dlerror();
        std::fprintf(stderr, "%s message = %s \n", caution.c_str(), error != nullptr ? error : "");
    }
}

TOVRResult TOVRLibrary::GetFunction(TOVRString const& symbol, void*& address) {
    TOVRStringAsciiCharUtil const ascii(symbol, false, '_');
    char const* text = ascii;
    if (text == nullptr || text[0] == '\0') return TOVR_E_INVALID_ARGUMENT;
    TOVRResult result = TOVR_S_SUCCESS;
    if (_handle == nullptr || !_initialized) result &= LoadAndInitialize(true);
    if (!result.IsSuccess()) return result;
    // A symbol that US-ASCII cannot hold is exported by no library: its narrow form would name
    // another symbol.
    address = tovrlibrary::IsExactAscii(symbol, text) ? dlsym(_handle, text) : nullptr;
    if (address == nullptr) {
        TOVR_LIBRARY_WARNING("No %s function in %s library.\n", text, _name);
        result = TOVR_E_FAILURE;
    }
    return result;
}

TOVRResult TOVRLibrary::FinalizeAndUnload() {
    if (_handle == nullptr) return TOVR_S_SUCCESS;
    if (_initialized) {
        void* address = nullptr;
        GetFunction(_finalizeFunction, address);
        if (address != nullptr) {
            Call(address);
            _initialized = false;
        }
    }
    if (_unloadable) {
        dlclose(_handle);
        _handle = nullptr;
        // The image is gone, with whatever its init function set up: a new load starts
        // uninitialised, finalise function or not.
        _initialized = false;
    }
    TOVRGen6System::RefreshLocale();
    return TOVR_S_SUCCESS;
}

void TOVRLibrary::SetUnloadable(bool unloadable) {
    _unloadable = unloadable;
    if (g_unloadForcedOff) {
        _unloadable = false;
        std::printf("%s library unloading is disabled \n", _name);
    }
}

void TOVRLibrary::GetArchSpecificActualName(TOVRString const& name, bool, TOVRString& fileName) {
    TOVRStringAsciiCharUtil const ascii(name, false, '_');
    char const* text = ascii;
    if (text == nullptr || text[0] == '\0') {
        fileName = TOVRString();
        return;
    }
    fileName = TOVRString(
        (std::string(kTOVRSharedLibraryPrefix) + text + kTOVRSharedLibraryExtension).c_str(),
        "US-ASCII");
}

TOVRResult TOVRLibrary::CheckLoadability(TOVRString& name, bool flag, bool unloadable) {
    TOVRLibrary library(name, TOVRString(), TOVRString());
    library.SetUnloadable(unloadable);
    TOVRResult const result = library.LoadAndInitialize(flag);
    library.FinalizeAndUnload();
    return result;
}

TOVRResult TOVRLibrary::GetDirInPath(TOVRString const&, bool, TOVRString&) {
    TOVRString variable;
    TOVREnvironment::GetPathEnvName(variable);
    if (tovrlibrary::IsPrivilegedProcess()) return TOVR_E_FAILURE;
    TOVRString path;
    TOVRResult const result = TOVREnvironment::GetVariable(variable, path);
    if (!result.IsSuccess()) return result;
    // No platform of this library names a search-path variable, so no search follows.
    return TOVR_E_FAILURE;
}

TOVRResult TOVRLibrary::AddDirectoryToPath(TOVRString&) {
    return TOVR_E_FAILURE;
}
