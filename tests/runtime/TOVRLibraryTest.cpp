#include "TOVRLibrary.h"

#include "LibraryTestSupport.h"
#include "TOVREventRecorder.h"
#include "TOVRStringAsciiCharUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using tovrtest::ClearPluginCalls;
using tovrtest::IsImageLoaded;
using tovrtest::LibraryFileName;
using tovrtest::PluginCalls;
using tovrtest::ProgramPlugin;
using tovrtest::Warnings;

namespace {

using Calls = std::vector<std::string>;

std::string const kPlug = "TOVRTestPlug";
std::string const kName63 = "TOVRTestPlugWhoseNameFillsTheWholeNameFieldOfTheLibraryObjects3";

TOVRString Text(std::string const& text) {
    return TOVRString(text.c_str(), "US-ASCII");
}

// The text followed by U+0000 and 'x'.
TOVRString WithNul(TOVRString const& text) {
    return (text + TOVRString(L"\x01x")).replace(1, 0);
}

std::string Narrow(TOVRString const& text) {
    TOVRStringAsciiCharUtil const ascii(text, true, '*');
    return static_cast<char const*>(ascii) == nullptr ? std::string() : std::string(ascii);
}

class Library : public testing::Test {
protected:
    Library() { ClearPluginCalls(); }
    ~Library() override {
        // Every test leaves the plug-ins' images out of the process, for the next one.
        EXPECT_FALSE(IsImageLoaded(ProgramPlugin(kPlug)));
    }

    TOVREventRecorder events;
};

TEST_F(Library, FileNameIsDecoratedNameInUsAscii) {
    struct Case {
        TOVRString name;
        std::string fileName;
    } const cases[] = {
        {TOVRString(L"Foo"), LibraryFileName("Foo")},
        {TOVRString(), ""},
        {TOVRString(L"a b"), LibraryFileName("a b")},
        // The converter's substitute stands for what US-ASCII cannot hold.
        {TOVRString(L"Pl\u00fcg"), LibraryFileName("Pl\x1Ag")},
    };
    for (Case const& c : cases) {
        TOVRString fileName(L"untouched");
        TOVRLibrary::GetArchSpecificActualName(c.name, false, fileName);
        TOVRStringAsciiCharUtil const ascii(fileName, false, '_');
        EXPECT_EQ(std::string(static_cast<char const*>(ascii)), c.fileName);
    }
}

TEST_F(Library, GetFunctionLoadsAndInitialisesOnce) {
    TOVRLibrary library(Text(kPlug), TOVRString(L"plug_init"), TOVRString(L"plug_fini"));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_STREQ(library.GetLibraryName(), kPlug.c_str());
    for (int i = 0; i < 3; ++i) {
        void* address = nullptr;
        ASSERT_EQ(library.GetFunction(TOVRString(L"plug_fn"), address), TOVR_S_SUCCESS);
        ASSERT_NE(address, nullptr);
        reinterpret_cast<void (*)()>(address)();
    }
    EXPECT_TRUE(library.IsLoaded());
    // Found beside the test program: the loader's own search does not reach the build tree.
    EXPECT_TRUE(IsImageLoaded(ProgramPlugin(kPlug)));
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fn",
                                    "TOVRTestPlug:plug_fn", "TOVRTestPlug:plug_fn"}));

    EXPECT_EQ(library.FinalizeAndUnload(), TOVR_S_SUCCESS);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(IsImageLoaded(ProgramPlugin(kPlug)));
    EXPECT_EQ(PluginCalls().back(), "TOVRTestPlug:plug_fini");
    EXPECT_EQ(events.Count(), 0u);
}

TEST_F(Library, DestructionFinalisesAndUnloads) {
    {
        TOVRLibrary library(Text(kPlug), TOVRString(L"plug_init"), TOVRString(L"plug_fini"));
        ASSERT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
        ASSERT_TRUE(IsImageLoaded(ProgramPlugin(kPlug)));
    }
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fini"}));
}

// Unloading takes the init function's work with the image, so the next load initialises again,
// whether or not there is a finalise function.
TEST_F(Library, ReloadedLibraryIsInitialisedAgain) {
    for (char const* finalizeFunction : {"", "plug_fini"}) {
        ClearPluginCalls();
        TOVRLibrary library(Text(kPlug), TOVRString(L"plug_init"),
                            TOVRString(finalizeFunction, "US-ASCII"));
        ASSERT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
        library.FinalizeAndUnload();
        ASSERT_FALSE(IsImageLoaded(ProgramPlugin(kPlug)));
        ASSERT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
        Calls const expected = std::string(finalizeFunction).empty()
                                   ? Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_init"}
                                   : Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fini",
                                           "TOVRTestPlug:plug_init"};
        EXPECT_EQ(PluginCalls(), expected) << "finalise function \"" << finalizeFunction << "\"";
    }
}

TEST_F(Library, LibraryThatIsNotUnloadableKeepsItsImage) {
    TOVRLibrary library(Text(kPlug), TOVRString(L"plug_init"), TOVRString(L"plug_fini"));
    library.SetUnloadable(false);
    EXPECT_FALSE(library.IsUnloadable());
    ASSERT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
    library.FinalizeAndUnload();
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_TRUE(IsImageLoaded(ProgramPlugin(kPlug)));
    EXPECT_EQ(PluginCalls(), (Calls{"TOVRTestPlug:plug_init", "TOVRTestPlug:plug_fini"}));
    // Finalised already: closing now runs the finalise function no second time.
    library.SetUnloadable(true);
    library.FinalizeAndUnload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(PluginCalls().size(), 2u);
}

TEST_F(Library, InitFunctionThatIsNotExportedIsTriedAtEveryCall) {
    TOVRLibrary library(Text(kPlug), TOVRString(L"nope"), TOVRString(L"plug_fini"));
    EXPECT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
    EXPECT_TRUE(library.IsLoaded());
    void* address = nullptr;
    EXPECT_EQ(library.GetFunction(TOVRString(L"plug_fn"), address), TOVR_S_SUCCESS);
    EXPECT_NE(address, nullptr);
    EXPECT_EQ(Warnings(events),
              (std::vector<std::string>{"No nope function in TOVRTestPlug library.\n",
                                        "No nope function in TOVRTestPlug library.\n"}));
    // Never initialised, so never finalised.
    library.FinalizeAndUnload();
    EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(Library, MissingFunctionWarnsAndGivesNull) {
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    void* address = &address;
    EXPECT_EQ(library.GetFunction(TOVRString(L"absent"), address), TOVR_E_FAILURE);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(Warnings(events),
              (std::vector<std::string>{"No absent function in TOVRTestPlug library.\n"}));
    library.FinalizeAndUnload();
}

TEST_F(Library, EmptyFunctionNameIsRefusedBeforeLoading) {
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    void* address = &address;
    EXPECT_EQ(library.GetFunction(TOVRString(), address), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(address, &address);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(events.Count(), 0u);
}

// A function name that US-ASCII cannot hold, or that holds U+0000, would have its narrow form
// name another function: "plug_fn" for plug_fn U+0000 x.
TEST_F(Library, FunctionNameThatUsAsciiCannotHoldIsNotFound) {
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    TOVRString const names[] = {WithNul(TOVRString(L"plug_fn")), TOVRString(L"plug_f\u00fcn"),
                                TOVRString(std::string(5000, 'f').c_str(), "US-ASCII")};
    for (TOVRString const& name : names) {
        void* address = &address;
        EXPECT_EQ(library.GetFunction(name, address), TOVR_E_FAILURE) << Narrow(name);
        EXPECT_EQ(address, nullptr);
    }
    EXPECT_EQ(Warnings(events).size(), 3u);
    EXPECT_TRUE(PluginCalls().empty());
    library.FinalizeAndUnload();
}

TEST_F(Library, MissingOrBrokenLibraryIsNotLoaded) {
    for (std::string const name : {"TOVRTestMissing", "TOVRTestBroken", ""}) {
        TOVRLibrary library(Text(name), TOVRString(L"plug_init"), TOVRString());
        EXPECT_EQ(library.LoadAndInitialize(true), TOVR_E_FAILURE) << name;
        EXPECT_FALSE(library.IsLoaded());
        // The load fails before any function is looked for: the address stays as it was.
        void* address = &address;
        EXPECT_EQ(library.GetFunction(TOVRString(L"plug_fn"), address), TOVR_E_FAILURE);
        EXPECT_EQ(address, &address);
        EXPECT_EQ(library.FinalizeAndUnload(), TOVR_S_SUCCESS);
    }
    EXPECT_EQ(Warnings(events), (std::vector<std::string>{
                                    "TOVRTestMissing library not loaded.",
                                    "TOVRTestMissing library not loaded.",
                                    "TOVRTestBroken library not loaded.",
                                    "TOVRTestBroken library not loaded.",
                                    " library not loaded.",
                                    " library not loaded.",
                                }));
}

// Names that would have the loader open another file than the library's, or one outside its
// search, fail as a missing library would, even where such a file exists.
TEST_F(Library, NamesThatCouldNameAnotherFileAreRefused) {
    struct Case {
        char const* label;
        TOVRString name;
        std::string storedName;
    } const cases[] = {
        {"nul", WithNul(Text(kPlug)), kPlug},
        {"substitute", Text(kPlug) + TOVRString(L'\x1A'), kPlug + "\x1A"},
        {"non-ascii", TOVRString(L"TOVRTestPl\u00fcg"), "TOVRTestPl\x1Ag"},
        {"relative path", Text("../tests/" + kPlug), "../tests/" + kPlug},
        {"directory", Text("x/" + kPlug), "x/" + kPlug},
        {"backslash", Text("x\\" + kPlug), "x\\" + kPlug},
        {"dot", Text("." + kPlug), "." + kPlug},
        {"too long", Text(kName63 + "Exceeds"), kName63},
    };
    for (Case const& c : cases) {
        TOVREventRecorder recorder;
        TOVRLibrary library(c.name, TOVRString(L"plug_init"), TOVRString());
        EXPECT_EQ(std::string(library.GetLibraryName()), c.storedName) << c.label;
        EXPECT_EQ(library.LoadAndInitialize(true), TOVR_E_FAILURE) << c.label;
        EXPECT_FALSE(library.IsLoaded()) << c.label;
        EXPECT_EQ(Warnings(recorder),
                  (std::vector<std::string>{c.storedName + " library not loaded."}))
            << c.label;
    }
    EXPECT_TRUE(PluginCalls().empty());
    EXPECT_FALSE(IsImageLoaded(ProgramPlugin(kName63)));
}

TEST_F(Library, NameOfSixtyThreeCharactersIsLoaded) {
    TOVRLibrary library(Text(kName63), TOVRString(L"plug_init"), TOVRString());
    EXPECT_EQ(std::string(library.GetLibraryName()), kName63);
    EXPECT_EQ(library.LoadAndInitialize(true), TOVR_S_SUCCESS);
    EXPECT_EQ(PluginCalls(), (Calls{kName63 + ":plug_init"}));
    library.FinalizeAndUnload();
    EXPECT_FALSE(IsImageLoaded(ProgramPlugin(kName63)));
}

TEST_F(Library, LoadOfHeldLibraryKeepsOneHandle) {
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    TOVRString const fileName(LibraryFileName(kPlug).c_str(), nullptr);
    library.Load(fileName);
    ASSERT_TRUE(library.IsLoaded());
    library.Load(fileName);
    // One close is enough when the second load took no handle of its own.
    library.FinalizeAndUnload();
    EXPECT_FALSE(IsImageLoaded(ProgramPlugin(kPlug)));
}

TEST_F(Library, LoadOfFileNameThatUsAsciiCannotHoldDoesNothing) {
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    library.Load(WithNul(TOVRString(LibraryFileName(kPlug).c_str(), nullptr)));
    EXPECT_FALSE(library.IsLoaded());
    library.Load(TOVRString());
    EXPECT_FALSE(library.IsLoaded());
}

TEST_F(Library, CheckLoadabilityLoadsAndUnloads) {
    TOVRString present = Text(kPlug);
    EXPECT_EQ(TOVRLibrary::CheckLoadability(present, true, true), TOVR_S_SUCCESS);
    TOVRString missing(L"TOVRTestMissing");
    EXPECT_EQ(TOVRLibrary::CheckLoadability(missing, true, true), TOVR_E_FAILURE);
    EXPECT_EQ(Warnings(events), (std::vector<std::string>{"TOVRTestMissing library not loaded."}));
}

// A library that is not unloadable stays in the process for good: in a child.
TEST(LibraryInChild, CheckLoadabilityOfLibraryThatIsNotUnloadableLeavesItLoaded) {
    TOVR_RUN_IN_CHILD({});
    TOVRString name = Text(kPlug);
    EXPECT_EQ(TOVRLibrary::CheckLoadability(name, true, false), TOVR_S_SUCCESS);
    EXPECT_TRUE(IsImageLoaded(ProgramPlugin(kPlug)));
}

// Every load attempt leaves the process in the native locale of the environment, and every unload
// puts back the locale of the mode (the application's, here); the process locale is shared: in a
// child.
TEST(LibraryInChild, LoadsApplyTheNativeLocaleAndUnloadsRefreshIt) {
    TOVR_RUN_IN_CHILD(
        {{"LC_ALL", "C.UTF-8"}, {"TOVR_DO_NOT_SET_LOCALE_FOR_IR_TESTING", std::nullopt}});
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    TOVRLibrary missing(TOVRString(L"TOVRTestMissing"), TOVRString(), TOVRString());
    EXPECT_EQ(missing.LoadAndInitialize(true), TOVR_E_FAILURE);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
    TOVRLibrary present(Text(kPlug), TOVRString(), TOVRString());
    EXPECT_EQ(present.LoadAndInitialize(true), TOVR_S_SUCCESS);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
    present.FinalizeAndUnload();
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST_F(Library, SearchPathHelpersAlwaysFail) {
    TOVRString directory(L"kept");
    EXPECT_EQ(TOVRLibrary::GetDirInPath(Text(kPlug), true, directory), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(directory), "kept");
    EXPECT_EQ(TOVRLibrary::AddDirectoryToPath(directory), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(directory), "kept");
}

TEST_F(Library, HandleSharesTheLibrary) {
    TOVRLibrary* library = new TOVRLibrary(Text(kPlug), TOVRString(), TOVRString());
    TOVRLibraryHandle first(library);
    {
        TOVRLibraryHandle second = first;
        EXPECT_TRUE(second == first);
        EXPECT_TRUE(second == library);
        EXPECT_EQ(library->GetReferenceCount(), 2);
    }
    EXPECT_EQ(library->GetReferenceCount(), 1);
    EXPECT_EQ(first->LoadAndInitialize(true), TOVR_S_SUCCESS);
    first = nullptr;
    EXPECT_TRUE(first == nullptr);
}

// "TOVRUnloadLibrary" is read once, at load.
struct UnloadSwitch {
    bool unloadable;
};

class LibraryUnloadSwitch : public testing::TestWithParam<tovrtest::EnvironmentCase<UnloadSwitch>> {
};

TEST_P(LibraryUnloadSwitch, DecidesUnloadability) {
    auto const child =
        tovrtest::RunCurrentTestInChildWithOutput({{"TOVRUnloadLibrary", GetParam().value}});
    std::string const message = "TOVRTestPlug library unloading is disabled \n";
    if (child) {
        bool const disabled = !GetParam().expected.unloadable;
        // Two calls, two messages.
        EXPECT_EQ(tovrtest::Occurrences(child->output, message), disabled ? 2 : 0);
        return;
    }
    TOVRLibrary direct(Text(kPlug), TOVRString(), TOVRString());
    EXPECT_TRUE(direct.IsUnloadable());
    TOVRLibrary library(Text(kPlug), TOVRString(), TOVRString());
    library.SetUnloadable(true);
    EXPECT_EQ(library.IsUnloadable(), GetParam().expected.unloadable);
    library.SetUnloadable(false);
    EXPECT_FALSE(library.IsUnloadable());
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LibraryUnloadSwitch,
    testing::Values(tovrtest::EnvironmentCase<UnloadSwitch>{"Unset", std::nullopt, {true}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"Empty", "", {true}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"NoWord", "maybe", {true}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"True", "yes", {true}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"Off", "oFF", {false}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"Zero", "0", {false}},
                    tovrtest::EnvironmentCase<UnloadSwitch>{"No", "No", {false}}),
    tovrtest::EnvironmentCaseName());

class LibraryLoadErrorSwitch : public testing::TestWithParam<tovrtest::EnvironmentCase<bool>> {};

TEST_P(LibraryLoadErrorSwitch, PrintsTheLoaderErrorOfAFailedLoad) {
    auto const child = tovrtest::RunCurrentTestInChildWithOutput(
        {{"KVT_PRINT_LOAD_LIB_ERRORS", GetParam().value}});
    std::string const caution = "\nTOVKVT CAUTION : TOVRLibrary::Load failed for " +
                                LibraryFileName("TOVRTestMissing") + " with error message = ";
    if (child) {
        EXPECT_EQ(tovrtest::Occurrences(child->output, caution), GetParam().expected ? 1 : 0)
            << child->output;
        return;
    }
    TOVRLibrary library(TOVRString(L"TOVRTestMissing"), TOVRString(), TOVRString());
    EXPECT_EQ(library.LoadAndInitialize(true), TOVR_E_FAILURE);
    // A library that loads prints nothing.
    TOVRLibrary present(Text(kPlug), TOVRString(), TOVRString());
    EXPECT_EQ(present.LoadAndInitialize(true), TOVR_S_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Values, LibraryLoadErrorSwitch,
                         testing::Values(tovrtest::EnvironmentCase<bool>{"Unset", std::nullopt,
                                                                         false},
                                         tovrtest::EnvironmentCase<bool>{"Yes", "yes", true},
                                         tovrtest::EnvironmentCase<bool>{"On", "ON", true},
                                         tovrtest::EnvironmentCase<bool>{"Off", "off", false},
                                         tovrtest::EnvironmentCase<bool>{"NoWord", "y", false}),
                         tovrtest::EnvironmentCaseName());

} // namespace
