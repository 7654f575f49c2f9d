// The wildcard, the registry and the name constants are defined here, in that order, and nowhere
// else: only within one source file is the order of construction at load (and the reverse order
// of destruction at exit) fixed, and each name constant registers itself as it is made.
#include "TOVROptionName.h"

#include "TOVROptionToken.h"
#include "TOVROptionsText.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

int const TOVR_OPTION_TOKENS = 7;
int const TOVR_OPTION_NO_MATCH = 65535;
int const TOVR_OPTION_EXACT_MATCH = 0;
wchar_t const TOVR_OPTION_SEPARATOR = L'.';
TOVRString const TOVR_OPTION_WILDCARD(L"*");

TOVRDynamicArray<TOVROptionName*> TOVROptionName::_optionNames;

namespace {

using OptionString = TOVROptionToken::OptionString;

// Constant-initialised, so it exists before any name is made, whatever the order of the files.
std::mutex registryLock;

// The registered texts, each with the number of registered names that spell it so ignoring case:
// a candidate without wildcards matches a name exactly when the two are equal ignoring case, and
// this answers that without scoring every name.
std::unordered_map<OptionString, int, TOVRHashKeyHasher<OptionString>,
                   TOVRHashKeyEqual<OptionString>>
    registeredTexts;
// How many entries of the registry the texts stand for.
int indexedNames = 0;

// Destroyed after the name constants and before the registry: a name destroyed later still (by
// another library's exit code) must not reach the registry any more.
bool registryClosed = false;
struct RegistryCloser {
    ~RegistryCloser() {
        std::lock_guard<std::mutex> const guard(registryLock);
        registryClosed = true;
    }
} registryCloser;

// One more or one fewer registered name spelling text ignoring case.
void CountText(TOVRString const& text, int change) {
    auto const entry = registeredTexts.emplace(OptionString(text), 0).first;
    entry->second += change;
    if (entry->second <= 0) registeredTexts.erase(entry);
}

// Whether the texts still stand for the registry; when a caller has changed the array itself they
// no longer do, and IsValid scores the names one by one from then on.
bool TextsInSync() {
    return indexedNames == TOVROptionName::_optionNames.size();
}

void Register(TOVROptionName* name) {
    std::lock_guard<std::mutex> const guard(registryLock);
    if (registryClosed) return;
    bool const inSync = TextsInSync();
    TOVROptionName::_optionNames.add(name);
    if (!inSync) return;
    CountText(name->GetText(), +1);
    ++indexedNames;
}

void Unregister(TOVROptionName* name) {
    std::lock_guard<std::mutex> const guard(registryLock);
    if (registryClosed) return;
    TOVRDynamicArray<TOVROptionName*>& names = TOVROptionName::_optionNames;
    bool const inSync = TextsInSync();
    // Names mostly go in the reverse order of their making: search from the end.
    int i = names.size() - 1;
    while (i >= 0 && names[i] != name)
        --i;
    if (i < 0) return;
    names.removeAt(i);
    if (!inSync) return;
    CountText(name->GetText(), -1);
    --indexedNames;
}

// The number of '.'-tokens of a text, as the tokenizer counts them: every separator ends a token,
// so there is one more token than separators, and the empty text has none.
int TokenCount(TOVRString const& text) {
    if (text.length() == 0) return 0;
    int count = 1;
    for (int at = text.indexOf(TOVR_OPTION_SEPARATOR, 0); at >= 0;
         at = text.indexOf(TOVR_OPTION_SEPARATOR, at + 1))
        ++count;
    return count;
}

// The score of a candidate, given with its tokens, against a name. The token counts are compared
// first, though the texts' equality ignoring case decides before them: texts equal ignoring case
// have their separators in the same places (no letter folds to or from a '.'), so the order gives
// the same scores and spares most names the comparison.
int Score(TOVRString const& name, TOVRString const& candidate,
          std::vector<OptionString> const& candidateTokens) {
    if (static_cast<std::size_t>(TokenCount(name)) != candidateTokens.size())
        return TOVR_OPTION_NO_MATCH;
    if (name.equalsIgnoreCase(candidate)) return TOVR_OPTION_EXACT_MATCH;
    // Unsigned: from 32 tokens on the bits are reused and the sum may carry.
    std::uint32_t score = 0;
    int begin = 0;
    for (std::size_t i = 0; i < candidateTokens.size(); ++i) {
        int const separator = name.indexOf(TOVR_OPTION_SEPARATOR, begin);
        if (candidateTokens[i] == TOVR_OPTION_WILDCARD) {
            score += std::uint32_t{1} << (i % 32);
        } else {
            TOVRString const token =
                separator < 0 ? name.substring(begin) : name.substring(begin, separator);
            if (!token.equalsIgnoreCase(candidateTokens[i])) return TOVR_OPTION_NO_MATCH;
        }
        begin = separator + 1;
    }
    return static_cast<int>(score);
}

} // namespace

TOVROptionName::TOVROptionName(TOVRString const& text) : _name(text) {
    Register(this);
}

TOVROptionName::TOVROptionName(TOVROptionName const& other) : _name(other._name) {
    Register(this);
}

TOVROptionName& TOVROptionName::operator=(TOVROptionName const& other) {
    if (this == &other) return *this;
    std::lock_guard<std::mutex> const guard(registryLock);
    if (!registryClosed && TextsInSync()) {
        CountText(other._name, +1);
        CountText(_name, -1);
    }
    _name = other._name;
    return *this;
}

TOVROptionName::~TOVROptionName() {
    Unregister(this);
}

TOVRResult TOVROptionName::Match(TOVRString const& name, TOVRString const& candidate, int& score) {
    TOVRResult result = TOVR_E_FAILURE;
    score = Score(name, candidate, TOVROptionNameTokens(candidate));
    if (score >= 0) result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionName::IsValid(TOVRString const& candidate) {
    TOVRResult result = TOVR_E_FAILURE;
    std::lock_guard<std::mutex> const guard(registryLock);
    if (registryClosed || _optionNames.size() == 0) return result;
    if (candidate.indexOf(static_cast<unsigned short>('*'), 0) < 0 && TextsInSync()) {
        if (registeredTexts.count(OptionString(candidate)) != 0) result = TOVR_S_SUCCESS;
        return result;
    }
    std::vector<OptionString> const tokens = TOVROptionNameTokens(candidate);
    int best = TOVR_OPTION_NO_MATCH;
    for (TOVROptionName const* name : _optionNames) {
        if (name == nullptr) continue;
        int const score = Score(name->_name, candidate, tokens);
        if (score < best) best = score;
        if (best == TOVR_OPTION_EXACT_MATCH) break;
    }
    if (best != TOVR_OPTION_NO_MATCH) result = TOVR_S_SUCCESS;
    return result;
}

// Each constant in the order of the table; each registers itself as it is made.
#define TOVR_OPTION_NAME(identifier, text)                                                         \
    TOVROptionName TOVROptionName::identifier{TOVRString(L"" text)};
#include "TOVROptionNameTable.inc"
#undef TOVR_OPTION_NAME
