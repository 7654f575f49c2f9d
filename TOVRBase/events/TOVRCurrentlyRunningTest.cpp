#include "TOVRCurrentlyRunningTest.h"

#include "TOVREnvironment.h"
#include "TOVRFilePath.h"
#include "TOVRTemporaryFile.h"

namespace {

TOVRString Separator() {
    return TOVRString(L"$$");
}

// The part of a temporary file's name that sets it apart: what follows the counted names'
// prefix, or the whole name when it has another form (the system's unique files in "/var/tmp"),
// so that no name is cut down to a few characters that other processes share.
TOVRString UniquePart(TOVRString const& name) {
    TOVRString const prefix(L"TOVRTemp-");
    return name.startsWith(prefix) ? name.substring(prefix.length()) : name;
}

} // namespace

TOVRCurrentlyRunningTest::TOVRCurrentlyRunningTest() {
    InitializeTestName();
}

TOVRCurrentlyRunningTest::~TOVRCurrentlyRunningTest() = default;

void TOVRCurrentlyRunningTest::InitializeTestName() {
    TOVRString base;
    if (!GetQcTestName(base) && !GetMkrztTestName(base)) return;
    TOVRString unique;
    {
        TOVRTemporaryFile const file;
        TOVRFilePath path;
        file.GetPath(path);
        unique = UniquePart(path.GetName());
    }
    _name = base + unique + Separator();
    int const size = _name.getConvertToUTF8Size();
    _utf8Name.reset();
    if (size < 1) return;
    std::unique_ptr<char[]> utf8(new char[static_cast<std::size_t>(size)]);
    if (_name.convertToUTF8(utf8.get(), size).IsSuccess()) _utf8Name = std::move(utf8);
}

bool TOVRCurrentlyRunningTest::GetName(TOVRString& out) const {
    if (_name.length() == 0) return false;
    out = _name;
    return true;
}

bool TOVRCurrentlyRunningTest::GetEnvVarValue(TOVRString const& name, TOVRString& out) const {
    TOVRString value;
    if (!TOVREnvironment::GetVariable(name, value).IsSuccess() || value.length() == 0) return false;
    out = value;
    return true;
}

bool TOVRCurrentlyRunningTest::GetQcTestName(TOVRString& out) const {
    TOVRString name;
    if (!GetEnvVarValue(TOVRString(L"QC_TEST_NAME"), name)) return false;
    out = name + Separator();
    return true;
}

bool TOVRCurrentlyRunningTest::GetMkrztTestName(TOVRString& out) const {
    TOVRString name;
    if (!GetEnvVarValue(TOVRString(L"SUBRZT_PROGNAME"), name)) return false;
    TOVRString directory;
    if (GetEnvVarValue(TOVRString(L"WMB_IMAGE_DOS_DIR"), directory))
        name = name.substring(directory.length() + 1);
    out = name.replace(u'\\', u'$') + Separator();
    return true;
}
