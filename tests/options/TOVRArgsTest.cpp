// The command-line scanner: long options by prefix, clusters of letters, option arguments and
// broken command lines.
#include "TOVRArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// An argument vector the scanner may walk (argv[argc] is null, as a program gets it).
class Argv {
public:
    Argv(std::initializer_list<char const*> arguments) {
        for (char const* argument : arguments)
            _storage.emplace_back(argument);
        for (std::string& argument : _storage)
            _pointers.push_back(&argument[0]);
        _pointers.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(_storage.size()); }
    char** Get() { return _pointers.data(); }

private:
    std::vector<std::string> _storage;
    std::vector<char*> _pointers;
};

// What calls of GetNextOption give: found or not, and the index written (-7 when none was).
std::vector<std::pair<bool, int>> Options(TOVRArgs& args, std::vector<char const*> const& names,
                                          int calls) {
    std::vector<std::pair<bool, int>> seen;
    for (int i = 0; i < calls; ++i) {
        int index = -7;
        bool const found = args.GetNextOption(static_cast<int>(names.size()), names.data(), &index);
        seen.emplace_back(found, index);
    }
    return seen;
}

using Seen = std::vector<std::pair<bool, int>>;

TEST(Args, PrefixesBeforeLettersAndTheFirstNameWins) {
    Argv argv{"prog", "-h", "-o", "out"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"help", "h", "o:"};
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 0}, {true, 2}}));
    char* argument = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "out");
    EXPECT_EQ(Options(args, names, 1), (Seen{{false, -7}}));
}

TEST(Args, AnyPrefixOfALongName) {
    Argv argv{"prog", "-ver", "-v", "-verbose", "-verbosely", "-x"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"verbose", "v"};
    // "-verbosely" is no prefix of either and its first letter is an option: a cluster of
    // v, e, r, b, o, s, e, l, y.
    Seen const seen = Options(args, names, 6);
    EXPECT_EQ(seen, (Seen{{true, 0}, {true, 0}, {true, 0}, {true, 1}, {false, -1}, {false, -1}}));
}

TEST(Args, ClustersOfLettersThenTheirArgument) {
    Argv argv{"prog", "-xyf", "file", "-xqy"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"x", "y", "f:"};
    EXPECT_EQ(Options(args, names, 3), (Seen{{true, 0}, {true, 1}, {true, 2}}));
    char* argument = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "file");
    // A letter that is no option: -1 and false, and the cluster goes on.
    EXPECT_EQ(Options(args, names, 4), (Seen{{true, 0}, {false, -1}, {true, 1}, {false, -7}}));
}

TEST(Args, AnOptionArgumentNeverFeedsTheCluster) {
    Argv argv{"prog", "-xyf", "file.tar", "-v"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"x", "y", "f", "v"};
    EXPECT_EQ(Options(args, names, 3), (Seen{{true, 0}, {true, 1}, {true, 2}}));
    char* argument = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "file.tar");
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 3}, {false, -7}}));
}

TEST(Args, ALetterAfterTheArgumentOfAClusteredOption) {
    Argv argv{"prog", "-fv", "file", "rest"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"f:", "v"};
    EXPECT_EQ(Options(args, names, 1), (Seen{{true, 0}}));
    char* argument = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "file");
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 1}, {false, -7}}));
    EXPECT_STREQ(args.GetNextArg(), "rest");
}

TEST(Args, UnknownOptionsArePassedOver) {
    Argv argv{"prog", "plain", "-zzz", "-k", "--", "-"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"keep", "z-"};
    // Neither "-zzz" nor "--" begins a name or a cluster; "-" alone names the first option.
    EXPECT_EQ(Options(args, names, 3), (Seen{{true, 0}, {true, 0}, {false, -7}}));
}

TEST(Args, ALoneDashNamesTheFirstOption) {
    Argv argv{"prog", "-"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"first", "second"};
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 0}, {false, -7}}));
}

TEST(Args, EmptyArgumentsAndTables) {
    Argv argv{"prog", "", "-a", ""};
    TOVRArgs args(argv.Count(), argv.Get());
    int index = 5;
    EXPECT_FALSE(args.GetNextOption(0, nullptr, &index));
    EXPECT_EQ(index, 5);
    std::vector<char const*> const names{nullptr, "a"};
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 1}, {false, -7}}));
    char* argument = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "");
    EXPECT_FALSE(args.GetOptionArgument(nullptr));
}

TEST(Args, ArgumentsAndShifts) {
    Argv only{"prog"};
    TOVRArgs alone(only.Count(), only.Get());
    EXPECT_EQ(alone.GetNextArg(), nullptr);
    EXPECT_FALSE(alone.AreThereOneMoreOptions());
    EXPECT_FALSE(alone.Shift());
    EXPECT_FALSE(alone.Shift());

    Argv argv{"prog", "a", "-b", "c"};
    TOVRArgs args(argv.Count(), argv.Get());
    EXPECT_TRUE(args.AreThereOneMoreOptions());
    EXPECT_STREQ(args.GetNextArg(), "a");
    char* argument = nullptr;
    // Before an option, and so not an argument.
    EXPECT_FALSE(args.GetOptionArgument(&argument));
    EXPECT_EQ(argument, nullptr);
    EXPECT_TRUE(args.Shift());
    EXPECT_FALSE(args.AreThereOneMoreOptions());
    EXPECT_TRUE(args.GetOptionArgument(&argument));
    EXPECT_STREQ(argument, "c");
    // At the last argument.
    EXPECT_FALSE(args.GetOptionArgument(&argument));
    EXPECT_EQ(args.GetNextArg(), nullptr);
    EXPECT_FALSE(args.Shift());

    Argv plain{"prog", "a", "b"};
    TOVRArgs noOptions(plain.Count(), plain.Get());
    EXPECT_FALSE(noOptions.AreThereOneMoreOptions());
    TOVRArgs none(0, nullptr);
    EXPECT_EQ(none.GetNextArg(), nullptr);
    EXPECT_FALSE(none.Shift());
    std::vector<char const*> const names{"a"};
    EXPECT_EQ(Options(none, names, 1), (Seen{{false, -7}}));
}

TEST(Args, TestsOnOneText) {
    Argv argv{"prog", "-xy", "other"};
    TOVRArgs args(argv.Count(), argv.Get());
    std::vector<char const*> const names{"long", "x", "y"};
    int const n = static_cast<int>(names.size());
    int index = 7;
    EXPECT_TRUE(args.IsAnOption(n, names.data(), "-lo", &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(args.IsAnOption(n, names.data(), "plain", &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(args.IsAnOption(n, names.data(), nullptr, &index));
    EXPECT_FALSE(args.IsAnOption(n, names.data(), "-q", &index));
    EXPECT_FALSE(args.IsAnOption(0, names.data(), "-x", nullptr));
    // Another text than the argument at the position opens no cluster on it.
    EXPECT_TRUE(args.IsAnOption(n, names.data(), "-xy", &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Options(args, names, 1), (Seen{{true, 1}}));
    // Now the position is at "-xy": its test opens the cluster there, and the scan goes on in it.
    EXPECT_TRUE(args.IsAnOption(n, names.data(), argv.Get()[1], &index));
    EXPECT_EQ(Options(args, names, 2), (Seen{{true, 2}, {false, -7}}));
    EXPECT_TRUE(args.IsLetterAnOption(n, names.data(), 'y', &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(args.IsLetterAnOption(n, names.data(), 'l', &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(args.IsLetterAnOption(n, names.data(), '\0', nullptr));
}

} // namespace
