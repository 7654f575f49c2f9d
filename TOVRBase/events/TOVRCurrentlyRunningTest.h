// TOVRCurrentlyRunningTest: the name of the test a process serves under a test harness, unique to
// the process, for the sibling libraries to name their own output files by.
#ifndef TOVRCURRENTLYRUNNINGTEST_H
#define TOVRCURRENTLYRUNNINGTEST_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

#include <memory>

// The name is built once, at construction: the harness's test name ("QC_TEST_NAME", else
// "SUBRZT_PROGNAME" below "WMB_IMAGE_DOS_DIR" with '\' turned into '$') and "$$", the unique part
// of a fresh temporary file name, and "$$". It is empty outside a harness.
class TOVRBASE_EXPORT TOVRCurrentlyRunningTest {
public:
    TOVRCurrentlyRunningTest();
    ~TOVRCurrentlyRunningTest();
    TOVRCurrentlyRunningTest(TOVRCurrentlyRunningTest const&) = delete;
    TOVRCurrentlyRunningTest& operator=(TOVRCurrentlyRunningTest const&) = delete;

    // Builds the name again from the environment; a name already built stays when the harness's
    // variables are gone.
    void InitializeTestName();
    // The name; false, out untouched, when it is empty.
    bool GetName(TOVRString& out) const;
    // The name in UTF-8, terminated, owned by this object; null when it is empty.
    char const* GetNameInChar() const { return _utf8Name.get(); }

    // "QC_TEST_NAME" and "$$"; false, out untouched, when it has no value.
    bool GetQcTestName(TOVRString& out) const;
    // "SUBRZT_PROGNAME" without the first length + 1 characters of "WMB_IMAGE_DOS_DIR" (the
    // directory and a separator, not compared), every '\' turned into '$', and "$$"; false, out
    // untouched, when it has no value.
    bool GetMkrztTestName(TOVRString& out) const;
    // The variable's text; false, out untouched, when it is unset or empty.
    bool GetEnvVarValue(TOVRString const& name, TOVRString& out) const;

private:
    TOVRString _name;
    std::unique_ptr<char[]> _utf8Name;
};

#endif
