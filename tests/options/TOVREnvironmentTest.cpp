/*
 * Exercises TOVREnvironment against the real environment of the test process: typed reads, writes,
 * removal, scoped changes, the workspace directory and the process-wide bag. The tests set
 * variables with setenv and look at the outcome with getenv, so a mistake in the class cannot hide
 * behind its own reader. Outputs are often preloaded with a marker such as "untouched" or 99,
 * which shows whether a failing call wrote to them. The environment belongs to the whole process,
 * so the fixture takes a snapshot before a test body and restores it afterwards.
 */
#include "TOVREnvironment.h"

#include "TOVRCommaLocale.h"
#include "TOVRParamName.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string Ascii(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '*');
    return static_cast<char const*>(ascii);
}

char const* const kName = "TOVR_TEST_ENVIRONMENT_VARIABLE";

// The text followed by U+0000 and 'X'.
TOVRString WithNul(char const* text) {
    // U+0001 is a placeholder that replace turns into U+0000, so no zero character has to pass
    // through a zero-terminated literal. The escape ends before X because X is no hexadecimal
    // digit. "ab" becomes four characters: a, b, U+0000, X.
    return (TOVRString(text) + TOVRString(L"\x01X")).replace(1, 0);
}

// Puts back, after each test, every variable the tests touch, exactly as it was.
class Environment : public testing::Test {
protected:
    Environment() {
        for (char const* name :
             {kName, "USERNAME", "OS", "COMPUTERNAME", "WMB_IMAGE_DIR", "WMB_RZT_IN"}) {
            char const* value = std::getenv(name);
            // A later setenv may change the storage getenv points into, so the value is copied. An
            // empty optional means unset, which is not the same as set to the empty text.
            _saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~Environment() override {
        for (auto const& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static void Set(char const* name, char const* value) { setenv(name, value, 1); }
    static void Unset(char const* name) { unsetenv(name); }
    static char const* Raw(char const* name) { return std::getenv(name); }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

} // namespace

TEST_F(Environment, TextOfAVariable) {
    Set(kName, "hello world");
    TOVRString value("untouched");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(value), "hello world");
    value = TOVRString("untouched");
    Set(kName, "");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    Unset(kName);
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    EXPECT_EQ(Ascii(value), "untouched");
}

TEST_F(Environment, TextIsReadAfreshEveryTime) {
    Set(kName, "one");
    TOVRString value;
    TOVREnvironment::GetVariable(TOVRString(kName), value);
    Set(kName, "two");
    TOVREnvironment::GetVariable(TOVRString(kName), value);
    EXPECT_EQ(Ascii(value), "two");
}

TEST_F(Environment, NamesThatCannotNameAVariable) {
    Set(kName, "X=secret");
    TOVRString value("untouched");
    // getenv would answer "TOVR_TEST_ENVIRONMENT_VARIABLE=X" with "secret".
    std::string const withEquals = std::string(kName) + "=X";
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(withEquals.c_str()), value), TOVR_E_FAILURE);
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(), value), TOVR_E_FAILURE);
    // A U+0000 would cut the name to one that is set.
    TOVRString const nulInside = WithNul(kName);
    // Makes sure the zero character and the X after it count towards the length. Had the string
    // been cut at the zero, the next call would ask for the plain name, which is set, and succeed.
    ASSERT_EQ(nulInside.length(), static_cast<int>(std::strlen(kName)) + 2);
    EXPECT_EQ(TOVREnvironment::GetVariable(nulInside, value), TOVR_E_FAILURE);
    EXPECT_EQ(Ascii(value), "untouched");
    EXPECT_EQ(TOVREnvironment::PutVariable(TOVRString(withEquals.c_str()), TOVRString("v")),
              TOVR_E_FAILURE);
    EXPECT_EQ(TOVREnvironment::PutVariable(TOVRString(), TOVRString("v")), TOVR_E_FAILURE);
    EXPECT_EQ(TOVREnvironment::RemoveVariable(TOVRString()), TOVR_E_FAILURE);
    EXPECT_STREQ(Raw(kName), "X=secret");
}

struct SwitchCase {
    char const* text; // null: unset
    long result;
    bool value;
};

class EnvironmentSwitch : public Environment, public testing::WithParamInterface<SwitchCase> {};

TEST_P(EnvironmentSwitch, IsOneOfTheEightWords) {
    if (GetParam().text != nullptr)
        Set(kName, GetParam().text);
    else
        Unset(kName);
    // Both starting values are needed: a failing read that left the output alone would pass with
    // false but be caught with true. The text, int and double overloads differ, as they keep the
    // old value on failure.
    for (bool start : {false, true}) {
        bool value = start;
        EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), GetParam().result);
        EXPECT_EQ(value, GetParam().value) << "the output is always written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, EnvironmentSwitch,
    testing::Values(
        SwitchCase{"yes", TOVR_S_SUCCESS, true}, SwitchCase{"TRUE", TOVR_S_SUCCESS, true},
        SwitchCase{"On", TOVR_S_SUCCESS, true}, SwitchCase{"1", TOVR_S_SUCCESS, true},
        SwitchCase{"OFF", TOVR_S_SUCCESS, false}, SwitchCase{"no", TOVR_S_SUCCESS, false},
        SwitchCase{"False", TOVR_S_SUCCESS, false}, SwitchCase{"0", TOVR_S_SUCCESS, false},
        SwitchCase{" on", TOVR_E_FAILURE, false}, SwitchCase{"enabled", TOVR_E_FAILURE, false},
        SwitchCase{"2", TOVR_E_FAILURE, false}, SwitchCase{"", TOVR_E_FAILURE, false},
        SwitchCase{nullptr, TOVR_E_FAILURE, false}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

TEST_F(Environment, Integers) {
    int value = -5;
    Set(kName, "42");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 42);
    Set(kName, "-7");
    TOVREnvironment::GetVariable(TOVRString(kName), value);
    EXPECT_EQ(value, -7);
    // The number must fill the whole text and fit an int. 3000000000 is above 2147483647, a
    // conversion that stopped at the first odd character would take "1.5" as 1 and "0x10" as 0,
    // and strtol alone would skip the blank in " 5".
    for (char const* bad : {"abc", "3000000000", " 5", "5 ", "1.5", "0x10", ""}) {
        Set(kName, bad);
        value = 99;
        EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE) << bad;
        EXPECT_EQ(value, 99) << bad;
    }
    Unset(kName);
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    EXPECT_EQ(value, 99);
}

TEST_F(Environment, DoublesInTheCLocale) {
    // Under a decimal comma strtod would stop at the point in "2.5e3" and give 2, and would read
    // "2,5" as 2.5. The expected results are the other way round, so the parser must not depend on
    // the current locale.
    TOVRCommaLocale const comma;
    if (!comma.ok()) GTEST_SKIP() << "no locale with a decimal comma";
    double value = -1;
    Set(kName, "2.5e3");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_S_SUCCESS);
    EXPECT_EQ(value, 2500.0);
    Set(kName, "2,5");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    EXPECT_EQ(value, 2500.0);
    Set(kName, "many");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    EXPECT_EQ(value, 2500.0);
}

TEST_F(Environment, SystemFactsIgnoreTheEnvironment) {
    Set("USERNAME", "somebody-else");
    Set("OS", "NotAnOS");
    Set("COMPUTERNAME", "elsewhere");
    TOVRString value("untouched");
    // getpwuid gives null when the user id has no entry in the user database, as can happen in a
    // container, so both outcomes have an expectation.
    passwd* entry = getpwuid(getuid());
    if (entry != nullptr) {
        EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(L"USERNAME"), value), TOVR_S_SUCCESS);
        EXPECT_EQ(Ascii(value), entry->pw_name);
    } else {
        // The environment still says "somebody-else", so this failure also shows that there is no
        // fallback to the variable.
        EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(L"USERNAME"), value), TOVR_E_FAILURE);
        EXPECT_EQ(Ascii(value), "untouched");
    }
    utsname record;
    ASSERT_EQ(uname(&record), 0);
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(L"OS"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(value), record.sysname);
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(L"COMPUTERNAME"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(value), record.nodename);
    // Only the exact names: another letter case is an ordinary variable.
    Set("username", "lower");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(L"username"), value), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(value), "lower");
    unsetenv("username");
}

TEST_F(Environment, PutAndRemove) {
    Unset(kName);
    EXPECT_EQ(TOVREnvironment::PutVariable(TOVRString(kName), TOVRString("first")), TOVR_S_SUCCESS);
    EXPECT_STREQ(Raw(kName), "first");
    EXPECT_EQ(TOVREnvironment::PutVariable(TOVRString(kName), TOVRString("second")),
              TOVR_S_SUCCESS);
    EXPECT_STREQ(Raw(kName), "second");
    EXPECT_EQ(TOVREnvironment::RemoveVariable(TOVRString(kName)), TOVR_S_SUCCESS);
    // GetVariable fails for an empty variable as well, so getenv is needed to tell removal from
    // emptying.
    EXPECT_EQ(Raw(kName), nullptr) << "removed, not left set to the empty text";
    TOVRString value("untouched");
    EXPECT_EQ(TOVREnvironment::GetVariable(TOVRString(kName), value), TOVR_E_FAILURE);
    EXPECT_EQ(TOVREnvironment::RemoveVariable(TOVRString(kName)), TOVR_S_SUCCESS);
    // A value the system cannot hold is refused rather than cut.
    TOVRString const nulValue = WithNul("ab");
    EXPECT_EQ(TOVREnvironment::PutVariable(TOVRString(kName), nulValue), TOVR_E_FAILURE);
    EXPECT_EQ(Raw(kName), nullptr);
}

TEST_F(Environment, PutValueOutlivesTheCall) {
    {
        // setenv copies its arguments, whereas putenv keeps the caller's pointer in the
        // environment. With the latter, the variable could refer to freed memory once this block
        // ends.
        TOVRString const value("built on the heap, then freed");
        ASSERT_EQ(TOVREnvironment::PutVariable(TOVRString(kName), value), TOVR_S_SUCCESS);
    }
    // A hundred 64-character strings are likely to reuse the memory just freed, so a pointer kept
    // by the environment would probably show # characters instead of the text.
    std::vector<std::string> noise(100, std::string(64, '#'));
    EXPECT_STREQ(Raw(kName), "built on the heap, then freed");
}

TEST_F(Environment, ScopedGuardOnAnUnsetVariableRemovesItAgain) {
    Unset(kName);
    {
        TOVREnvironmentVariableScoped const guard(TOVRString(kName), TOVRString("inside"));
        EXPECT_STREQ(Raw(kName), "inside");
    }
    EXPECT_EQ(Raw(kName), nullptr);
}

TEST_F(Environment, ScopedGuardRestoresTheBytesItFound) {
    // Bytes that are no text of the default code page come back unchanged.
    Set(kName, "\xff\xfe raw");
    {
        TOVREnvironmentVariableScoped const guard(TOVRString(kName), TOVRString("inside"));
        EXPECT_STREQ(Raw(kName), "inside");
    }
    EXPECT_STREQ(Raw(kName), "\xff\xfe raw");
    // GetVariable reports an empty variable as a failure. A guard that took this for unset would
    // remove the variable at the end, which is why null is ruled out before the text is compared.
    Set(kName, "");
    { TOVREnvironmentVariableScoped const guard(TOVRString(kName), TOVRString("inside")); }
    ASSERT_NE(Raw(kName), nullptr);
    EXPECT_STREQ(Raw(kName), "");
}

TEST_F(Environment, ScopedGuardsNest) {
    Set(kName, "outer value");
    {
        TOVREnvironmentVariableScoped const outer(TOVRString(kName), TOVRString("one"));
        {
            // Guards have to end in reverse order of creation, since each puts back what it found:
            // "two" gives way to "one", and "one" to "outer value".
            TOVREnvironmentVariableScoped const inner(TOVRString(kName), TOVRString("two"));
            EXPECT_STREQ(Raw(kName), "two");
        }
        EXPECT_STREQ(Raw(kName), "one");
    }
    EXPECT_STREQ(Raw(kName), "outer value");
}

TEST_F(Environment, ScopedGuardOnASystemFactRestoresTheEnvironment) {
    Set("USERNAME", "from the environment");
    {
        // GetVariable answers USERNAME from the system, not from the environment. A guard that
        // saved the old value through it would put the login name back in place of "from the
        // environment".
        TOVREnvironmentVariableScoped const guard(TOVRString(L"USERNAME"), TOVRString("x"));
        EXPECT_STREQ(Raw("USERNAME"), "x");
    }
    EXPECT_STREQ(Raw("USERNAME"), "from the environment");
}

TEST_F(Environment, ScopedGuardWithABadNameDoesNothing) {
    Set(kName, "kept");
    std::string const withEquals = std::string(kName) + "=X";
    { TOVREnvironmentVariableScoped const guard(TOVRString(withEquals.c_str()), TOVRString("v")); }
    EXPECT_STREQ(Raw(kName), "kept");
}

TEST_F(Environment, WorkspaceDirectory) {
    // The run paths below end in these 24 characters. Taking them off the first one leaves
    // "/w/s/t", and what precedes the last slash of that is "/w/s".
    std::string const tail(24, 't');
    TOVRString dir("untouched");
    Unset("WMB_IMAGE_DIR");
    Unset("WMB_RZT_IN");
    EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_E_FAILURE);
    EXPECT_EQ(Ascii(dir), "untouched");

    Set("WMB_RZT_IN", ("/w/s/t" + tail).c_str());
    EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(dir), "/w/s");

    Set("WMB_IMAGE_DIR", "");
    EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(dir), "/w/s");
    Set("WMB_IMAGE_DIR", "/image/dir");
    EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(dir), "/image/dir");
    Unset("WMB_IMAGE_DIR");

    // Without the tail "/t" is left, with nothing before its slash. The empty text is a valid
    // result here, so callers must go by the return code rather than test for an empty directory.
    Set("WMB_RZT_IN", ("/t" + tail).c_str());
    EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(dir), "") << "the root directory";
}

TEST_F(Environment, WorkspaceDirectoryRefusesRunPathsTooShortForTheLayout) {
    Unset("WMB_IMAGE_DIR");
    std::string const tail(24, 't');
    // "/short" has 6 characters. The next two have exactly 24, so nothing would be left once a
    // tail came off, even though one starts with a slash. The last has 35 characters but no slash
    // at which to split off a directory.
    for (std::string const& in :
         {std::string("/short"), tail, "/" + tail.substr(1), "nodirectory" + tail}) {
        Set("WMB_RZT_IN", in.c_str());
        TOVRString dir("untouched");
        EXPECT_EQ(TOVREnvironment::GetWorkspaceDirectory(dir), TOVR_E_FAILURE) << in;
        EXPECT_EQ(Ascii(dir), "untouched") << in;
    }
}

TEST_F(Environment, PathEnvNameIsNone) {
    TOVRString name("untouched");
    // Success does not mean that a name was written: the output keeps its old content.
    EXPECT_EQ(TOVREnvironment::GetPathEnvName(name), TOVR_S_SUCCESS);
    EXPECT_EQ(Ascii(name), "untouched");
}

TEST_F(Environment, ProcessWideBagIsMadeOnceAndKeptApart) {
    // Many first calls at once: one bag for all of them.
    std::vector<std::thread> threads;
    std::atomic<TOVREnvironment*> seen[8] = {};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = TOVREnvironment::GetEnv(); });
    for (std::thread& t : threads)
        t.join();
    TOVREnvironment* const bag = TOVREnvironment::GetEnv();
    ASSERT_NE(bag, nullptr);
    for (auto const& s : seen)
        EXPECT_EQ(s.load(), bag);
    Unset(kName);
    EXPECT_EQ(bag->Set(TOVRString(kName), TOVRValue(1)), TOVR_S_SUCCESS);
    EXPECT_EQ(Raw(kName), nullptr) << "the bag is not the environment";
    TOVRValue value;
    EXPECT_EQ(bag->Get(TOVRString(kName), value), TOVR_S_SUCCESS);
    // A holder letting go of it does not free it.
    bag->RaiseReference();
    // LowerReference gives back the count that remains. After one raise and one lower it must
    // still be at least 1, the share that keeps the bag alive for later GetEnv calls.
    EXPECT_GE(bag->LowerReference(), 1);
}
