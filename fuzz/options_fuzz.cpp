// Option names and command lines from arbitrary bytes. The input is split at line feeds into
// texts. Each text is added to an option set (by copy, by move or by value, after its first byte),
// looked up, tested for presence, matched against and checked by the name registry; then the set
// is enumerated. The same texts make an argument vector, whose first four serve as the option
// table of a scanner driven over the rest.
#include "TOVRArgs.h"
#include "TOVROptionName.h"
#include "TOVROptions.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::vector<std::string> texts;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            texts.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    texts.push_back(current);
    if (texts.size() > 64) texts.resize(64);

    TOVROptions options;
    TOVRString previous;
    for (std::string const& text : texts) {
        char const mode = text.empty() ? '\0' : text[0];
        TOVRString const name(text.size() > 1 ? text.substr(1).c_str() : "", "UTF-8");
        switch (mode % 4) {
        case 0:
            options.AddOption(name, static_cast<int>(text.size()));
            break;
        case 1: {
            TOVROption option(name);
            option.SetValue(TOVRValue(text.c_str()));
            options.AddOption(option);
            break;
        }
        case 2:
            options.AddOptionParseValue(name, TOVRString(text.c_str(), "UTF-8"));
            break;
        default:
            options.AddOption(TOVROption(name));
            break;
        }
        TOVROption* found = nullptr;
        options.GetOption(name, found);
        options.GetOption(previous, found);
        TOVROption probe(name);
        probe.SetValue(true);
        options.HasOption(probe);
        int score = 0;
        TOVROptionName::Match(name, previous, score);
        TOVROptionName::IsValid(name);
        previous = name;
    }
    options.InitEnumeration();
    for (TOVROption* option = nullptr; options.GetNext(option).IsSuccess();) {
        TOVRString name, value;
        option->GetNameAndValueAsString(name, value);
    }

    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);
    int const tableSize = texts.size() < 4 ? static_cast<int>(texts.size()) : 4;
    TOVRArgs args(static_cast<int>(texts.size()), argv.data());
    for (int step = 0; step < 200; ++step) {
        int index = -1;
        char* argument = nullptr;
        bool const more = args.GetNextOption(tableSize, argv.data(), &index);
        if (index >= 0 && index < tableSize) args.GetOptionArgument(&argument);
        if (step % 7 == 0)
            args.IsAnOption(tableSize, argv.data(), argv[step % texts.size()], &index);
        if (!more && !args.Shift()) break;
    }
    return 0;
}
