#include "TOVREnvironment.h"

#include "TOVRNeverDestroyed.h"
#include "TOVRSharedExtLibFileFinder.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRStringUtil.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

TOVREnvironment* TOVREnvironment::_pVariables = nullptr;

namespace {

struct CharsRelease {
    void operator()(char* chars) const { TOVRReleaseChars(chars); }
};
using NarrowText = std::unique_ptr<char, CharsRelease>;

// The narrow form of a text in the default code page; null when it cannot be made.
NarrowText Narrow(TOVRString const& text) {
    char* chars = nullptr;
    if (!TOVRStringToMBCSChars(text, chars).IsSuccess()) return NarrowText();
    return NarrowText(chars);
}

// A U+0000 inside a text would cut its narrow form short.
bool HoldsNul(TOVRString const& text) {
    return text.indexOf(static_cast<unsigned short>(0)) >= 0;
}

// The narrow form of a variable name; null for a name that cannot name a variable: getenv would
// otherwise answer a name holding '=' with part of another variable's value.
NarrowText VariableName(TOVRString const& name) {
    if (name.length() == 0 || HoldsNul(name) || name.indexOf(static_cast<unsigned short>('=')) >= 0)
        return NarrowText();
    return Narrow(name);
}

// The login name of the real user, from the user database.
bool LoginName(std::string& login) {
    long const suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::size_t size = suggested > 0 ? static_cast<std::size_t>(suggested) : 4096;
    // The database may want more than it suggests; a megabyte is beyond any real entry.
    for (; size <= (std::size_t(1) << 20); size *= 2) {
        std::vector<char> buffer(size);
        passwd entry;
        passwd* found = nullptr;
        int const error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) continue;
        if (error != 0 || found == nullptr || found->pw_name == nullptr) return false;
        login = found->pw_name;
        return true;
    }
    return false;
}

// The three names that the system answers; false for any other name.
bool SystemFact(TOVRString const& name, TOVRResult& result, TOVRString& value) {
    static TOVRString const userName(L"USERNAME");
    static TOVRString const os(L"OS");
    static TOVRString const computerName(L"COMPUTERNAME");
    bool const user = name.equals(userName);
    bool const system = name.equals(os);
    bool const node = name.equals(computerName);
    if (!user && !system && !node) return false;
    result = TOVR_E_FAILURE;
    std::string fact;
    if (user) {
        if (!LoginName(fact)) return true;
    } else {
        utsname record;
        if (uname(&record) != 0) return true;
        fact = system ? record.sysname : record.nodename;
    }
    value = TOVRString(fact.c_str(), nullptr);
    result = TOVR_S_SUCCESS;
    return true;
}

} // namespace

TOVREnvironment::TOVREnvironment() = default;

TOVREnvironment::~TOVREnvironment() = default;

TOVREnvironment* TOVREnvironment::GetEnv() {
    static TOVRNeverDestroyed<TOVREnvironment> bag;
    static TOVREnvironment* const instance = [] {
        // Held for the life of the process: a handle that lets go of it never deletes it.
        bag->RaiseReference();
        _pVariables = bag.get();
        return bag.get();
    }();
    return instance;
}

TOVRResult TOVREnvironment::GetVariable(TOVRString const& name, TOVRString& value) {
    TOVRResult result = TOVR_E_FAILURE;
    if (SystemFact(name, result, value)) return result;
    NarrowText const narrow = VariableName(name);
    if (narrow == nullptr) return result;
    char const* const text = std::getenv(narrow.get());
    if (text == nullptr || text[0] == '\0') return result;
    value = TOVRString(text, nullptr);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVREnvironment::GetVariable(TOVRString const& name, bool& value) {
    value = false;
    TOVRString text;
    TOVRResult const read = GetVariable(name, text);
    if (!read.IsSuccess()) return read;
    bool word = false;
    TOVRResult const converted = TOVRStringToBool(text, word);
    if (converted.IsSuccess()) value = word;
    return converted;
}

TOVRResult TOVREnvironment::GetVariable(TOVRString const& name, int& value) {
    TOVRString text;
    TOVRResult const read = GetVariable(name, text);
    if (!read.IsSuccess()) return read;
    return TOVRStrToNumFormatter("C").FormatStrToInt32_t(text, value);
}

TOVRResult TOVREnvironment::GetVariable(TOVRString const& name, double& value) {
    TOVRString text;
    TOVRResult const read = GetVariable(name, text);
    if (!read.IsSuccess()) return read;
    return TOVRStrToNumFormatter("C").FormatStrToDouble(text, value);
}

TOVRResult TOVREnvironment::PutVariable(TOVRString const& name, TOVRString const& value) {
    TOVRResult result = TOVR_E_FAILURE;
    NarrowText const narrowName = VariableName(name);
    if (narrowName == nullptr || HoldsNul(value)) return result;
    NarrowText const narrowValue = Narrow(value);
    if (narrowValue == nullptr) return result;
    // setenv copies both texts; putenv would keep a pointer into a buffer freed on return.
    if (setenv(narrowName.get(), narrowValue.get(), 1) != 0) return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVREnvironment::RemoveVariable(TOVRString const& name) {
    TOVRResult result = TOVR_E_FAILURE;
    NarrowText const narrow = VariableName(name);
    if (narrow == nullptr || unsetenv(narrow.get()) != 0) return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVREnvironment::GetPathEnvName(TOVRString&) {
    return TOVR_S_SUCCESS;
}

TOVRResult TOVREnvironment::GetWorkspaceDirectory(TOVRString& dir) {
    TOVRResult result = TOVR_E_FAILURE;
    TOVRString image;
    if (GetVariable(TOVRString(L"WMB_IMAGE_DIR"), image).IsSuccess()) {
        dir = image;
        result = TOVR_S_SUCCESS;
        return result;
    }
    TOVRString runInput;
    if (!GetVariable(TOVRString(L"WMB_RZT_IN"), runInput).IsSuccess()) return result;
    // The run's input path ends in 24 characters of its own below the workspace directory.
    int const kept = runInput.length() - 24;
    if (kept <= 0) return result;
    TOVRString const rest = runInput.substring(0, kept);
    int const slash = rest.lastIndexOf(static_cast<unsigned short>('/'));
    if (slash < 0) return result;
    dir = rest.substring(0, slash);
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVREnvironment::FindSharedExternalLibrary(TOVRString const& name,
                                                      TOVRString& directory) {
    TOVRSharedExtLibFileFinder finder(name);
    TOVRResult result = finder.Find(directory);
    if (directory.length() == 0) result = TOVR_E_FAILURE;
    return result;
}

TOVREnvironmentVariableScoped::TOVREnvironmentVariableScoped(TOVRString const& name,
                                                             TOVRString const& value)
    : _name(name), _hadValue(false) {
    NarrowText const narrow = VariableName(name);
    if (narrow == nullptr) return;
    _narrowName = narrow.get();
    // The raw bytes, read from the environment itself: "USERNAME" and its kin are answered by
    // the system elsewhere, and a value in another encoding must come back unchanged.
    char const* const current = std::getenv(_narrowName.c_str());
    _hadValue = current != nullptr;
    if (_hadValue) _saved = current;
    TOVREnvironment::PutVariable(name, value);
}

TOVREnvironmentVariableScoped::~TOVREnvironmentVariableScoped() {
    if (_narrowName.empty()) return;
    if (_hadValue)
        setenv(_narrowName.c_str(), _saved.c_str(), 1);
    else
        unsetenv(_narrowName.c_str());
}
