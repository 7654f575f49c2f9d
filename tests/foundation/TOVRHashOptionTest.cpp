/*
 * Checks a load-time hash switch that is on unless the environment variable TOVR_USE_STD_HASH
 * begins with "false" or "FALSE". The parameterized cases set the variable in this process and
 * read the switch in a freshly started child, whose exit code carries the answer back. The other
 * tests stay in this process and compare the switch, its getter and the single instance with each
 * other and with the environment.
 */
#include "TOVRHashOption.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The switch is read while the library loads, so each case runs in a fresh process of this test
// program started with the variable as the case gives it.
struct SwitchCase {
    char const* name;
    std::optional<std::string> value; // nullopt: unset
    bool standard;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(SwitchCase const& c, std::ostream* os) {
    *os << c.name;
}

class HashOptionSwitch : public ::testing::TestWithParam<SwitchCase> {
protected:
    void SetUp() override {
        // The text is copied at once, because a later setenv may invalidate the pointer that
        // getenv returned.
        if (char const* old = std::getenv(kVariable)) _saved = old;
    }
    void TearDown() override {
        if (_saved)
            setenv(kVariable, _saved->c_str(), 1);
        else
            unsetenv(kVariable);
    }

    static constexpr char const* kVariable = "TOVR_USE_STD_HASH";
    std::optional<std::string> _saved;
};

TEST_P(HashOptionSwitch, IsReadFromTheEnvironmentAtLoad) {
    // The threadsafe style starts the program again for the child instead of only forking. A plain
    // fork would inherit the switch already read in this process, and the value set below would
    // have no effect.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SwitchCase const& c = GetParam();
    if (c.value)
        setenv(kVariable, c.value->c_str(), 1);
    else
        unsetenv(kVariable);
    // 10 stands for on and 20 for off, so neither a normal exit with 0 nor a test failure with 1
    // can pass for an answer.
    EXPECT_EXIT(std::exit(TOVRHashOption::GetUseStdHash() ? 10 : 20),
                ::testing::ExitedWithCode(c.standard ? 10 : 20), "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, HashOptionSwitch,
    ::testing::Values(SwitchCase{"Unset", std::nullopt, true},
                      SwitchCase{"Empty", std::string(), true},
                      SwitchCase{"LowerFalse", std::string("false"), false},
                      SwitchCase{"UpperFalse", std::string("FALSE"), false},
                      SwitchCase{"LongerWord", std::string("falsehood"), false},
                      SwitchCase{"UpperPrefix", std::string("FALSEly"), false},
                      SwitchCase{"MixedCase", std::string("False"), true},
                      SwitchCase{"Truncated", std::string("fals"), true},
                      SwitchCase{"Zero", std::string("0"), true},
                      SwitchCase{"No", std::string("no"), true},
                      SwitchCase{"True", std::string("true"), true},
                      SwitchCase{"LeadingSpace", std::string(" false"), true}),
    [](::testing::TestParamInfo<SwitchCase> const& info) { return std::string(info.param.name); });

TEST(HashOption, MatchesTheVariableThisProcessStartedWith) {
    char const* text = std::getenv("TOVR_USE_STD_HASH");
    // Only five characters are compared: "falsehood" matches, while "fals" differs at its
    // terminating null and leaves the switch on.
    bool const off = text != nullptr &&
                     (std::strncmp(text, "false", 5) == 0 || std::strncmp(text, "FALSE", 5) == 0);
    EXPECT_EQ(TOVRHashOption::GetUseStdHash(), !off);
}

TEST(HashOption, OneInstanceMadeAtLoad) {
    ASSERT_NE(g_TOVRHashOption, nullptr);
    EXPECT_EQ(TOVRHashOption::getInstance(), g_TOVRHashOption);
    EXPECT_EQ(TOVRHashOption::getInstance(), TOVRHashOption::getInstance());
}

// Hosts read the switch and the instance as the static members themselves.
TEST(HashOption, SwitchAndInstanceArePublicMembers) {
    bool const& useStdHash = TOVRHashOption::_useStdHash;
    TOVRHashOption* const& instance = TOVRHashOption::_instance;
    EXPECT_EQ(useStdHash, TOVRHashOption::GetUseStdHash());
    EXPECT_EQ(instance, TOVRHashOption::getInstance());
    EXPECT_EQ(instance, g_TOVRHashOption);
}

} // namespace
