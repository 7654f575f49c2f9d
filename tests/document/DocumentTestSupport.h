// Test helpers of the document records: texts as std::string, a temporary directory, and a
// fixture that puts the process-wide unit settings back.
#ifndef DOCUMENTTESTSUPPORT_H
#define DOCUMENTTESTSUPPORT_H

#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRUnit.h"
#include "TOVRUnitValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace doctest {

inline std::string Narrow(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '?');
    char const* const chars = ascii;
    return chars != nullptr ? chars : "";
}

// A fresh directory for a test's files, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovr-doc-XXXXXX").string();
        if (mkdtemp(&pattern[0]) != nullptr) _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string const& Path() const { return _path; }

private:
    std::string _path;
};

// Leaves the system units and the unit settings as a fresh process has them.
class UnitSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        set_sending_system_unit(TOVRUnit_Unknown);
        set_receiving_system_unit(TOVRUnit_ModelUnit);
        TOVRUnitValue::SetReadUnit(TOVRUnit_Unknown);
        TOVRUnitValue::SetApplicationUnit(TOVRUnit_ModelUnit);
        TOVRUnitValue::SetWriteUnit(TOVRUnit_ModelUnit);
        TOVRUnitValue::SetUnitWhenUnspecified(TOVRUnit_Unknown);
    }
};

} // namespace doctest

#endif
