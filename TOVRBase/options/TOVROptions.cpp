#include "TOVROptions.h"

#include "TOVRCfgFile.h"
#include "TOVRInfo.h"
#include "TOVROptionsText.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringTokenizer.h"
#include "TOVRStringUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using OptionString = TOVROptionToken::OptionString;
using Tokens = std::vector<OptionString>;

// The deepest token index a search steps from: the nodes of level TOVR_OPTION_TOKENS are the
// last.
int const kLastIndex = 6;

// A name's tokens with what the walks ask of each again and again.
struct NameTokens {
    explicit NameTokens(Tokens words) : tokens(std::move(words)), wildcard(tokens.size()) {
        for (std::size_t i = 0; i < tokens.size(); ++i)
            wildcard[i] = tokens[i] == TOVR_OPTION_WILDCARD;
    }
    int Count() const { return static_cast<int>(tokens.size()); }
    bool Refused() const { return tokens.empty() || Count() > TOVR_OPTION_TOKENS; }

    Tokens tokens;
    std::vector<bool> wildcard;
};

// The wildcard child a walk steps into: the one there, or the one a pending level stands for
// (made now, the option moving down). Where neither is, nothing is stored below, and no empty
// node is made for it: a search through it would find nothing.
TOVROptionToken* WildcardStep(TOVROptionToken const* node) {
    TOVROptionToken* child = node->GetWildcardChild();
    if (child == nullptr && node->GetNumMissingWildcards() > 0)
        node->GetChild(TOVR_OPTION_WILDCARD, child);
    return child;
}

TOVROptionToken* Step(TOVROptionToken const* node, NameTokens const& name, int i) {
    if (name.wildcard[static_cast<std::size_t>(i)]) return WildcardStep(node);
    TOVROptionToken* child = nullptr;
    node->GetChild(name.tokens[static_cast<std::size_t>(i)], child);
    return child;
}

bool HoldsCompleteOption(TOVROptionToken const* node, TOVROption*& option) {
    return node->GetOption(option, true).IsSuccess();
}

// Token i of the name at node (of level i + 1): the node's own option, else the named child for
// a qualifier left, then the wildcard child; at level 7 nothing further.
TOVRResult Search(NameTokens const& name, int i, TOVROptionToken const* node, TOVROption*& option) {
    if (HoldsCompleteOption(node, option)) return TOVR_S_SUCCESS;
    option = nullptr;
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    if (i >= kLastIndex) return result;
    if (i < name.Count() - 1) {
        TOVROptionToken const* const child = Step(node, name, i);
        if (child != nullptr) {
            result = Search(name, i + 1, child, option);
            if (result.IsSuccess()) return result;
        }
        // A "*" qualifier has no other branch: its child is the wildcard child.
        if (name.wildcard[static_cast<std::size_t>(i)]) return result;
    }
    TOVROptionToken const* const wildcard = WildcardStep(node);
    if (wildcard == nullptr) return result;
    return Search(name, i + 1, wildcard, option);
}

// Whether format holds exactly conversions "%s" (flags, width and precision allowed, but no '*'
// and no length) and nothing else but "%%".
bool HoldsOnlyTextConversions(char const* format, int wanted) {
    if (format == nullptr) return false;
    int found = 0;
    for (char const* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p != 's') return false;
        ++found;
    }
    return found == wanted;
}

// A header or footer as printf would print it when it is a format without conversions; as it
// is otherwise.
std::string HeaderText(char const* text) {
    std::string out;
    bool const asFormat = HoldsOnlyTextConversions(text, 0);
    for (char const* p = text; *p != '\0'; ++p) {
        out += *p;
        if (asFormat && p[0] == '%' && p[1] == '%') ++p;
    }
    return out;
}

} // namespace

TOVROptions::TOVROptions()
    : _root(nullptr), _cursor(nullptr), _count(0), _changes(0), _enumerationChanges(0) {}

TOVROptions::~TOVROptions() {
    _cursor = nullptr;
    _count = 0;
}

TOVRResult TOVROptions::RemoveAll() {
    _cursor = nullptr;
    _count = 0;
    ++_changes;
    return _root.RemoveAll();
}

TOVRResult TOVROptions::GetOrCreateOptionToken(TOVROption const& option, TOVROptionToken*& token) {
    TOVRResult result = TOVR_E_NOT_INITIALIZED;
    token = nullptr;
    TOVRString name;
    if (!option.GetName(name).IsSuccess()) return result;
    NameTokens const tokens(TOVROptionNameTokens(name));
    result = TOVR_E_INVALID_ARGUMENT;
    if (tokens.Refused()) return result;
    // Refused before any node is made, so that a refused name leaves no empty path behind.
    result = TOVR_E_FAILURE;
    for (OptionString const& part : tokens.tokens)
        if (part.length() == 0) return result;
    ++_changes;
    int const n = tokens.Count();
    TOVROptionToken* node = nullptr;
    _root.GetOrCreateChild(tokens.tokens.back(), node);
    for (int i = 0; i + 1 < n; ++i)
        node->GetOrCreateChild(tokens.tokens[static_cast<std::size_t>(i)], node);
    int pending = TOVR_OPTION_TOKENS - n;
    while (pending > 0 && node->GetWildcardChild() != nullptr) {
        node = node->GetWildcardChild();
        --pending;
    }
    node->SetNumMissingWildcards(pending);
    token = node;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptions::AddOption(TOVROption const& option) {
    TOVROptionToken* node = nullptr;
    if (!GetOrCreateOptionToken(option, node).IsSuccess()) return TOVR_E_FAILURE;
    TOVROption* stored = nullptr;
    if (node->GetOption(stored, false).IsSuccess())
        *stored = option;
    else
        node->SetOption(new TOVROption(option));
    ++_count;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVROptions::AddOption(TOVROption&& option) {
    TOVROptionToken* node = nullptr;
    if (!GetOrCreateOptionToken(option, node).IsSuccess()) return TOVR_E_FAILURE;
    TOVROption* stored = nullptr;
    if (node->GetOption(stored, false).IsSuccess())
        *stored = std::move(option);
    else
        node->SetOption(new TOVROption(std::move(option)));
    ++_count;
    return TOVR_S_SUCCESS;
}

namespace {

template <class T>
TOVRResult AddTyped(TOVROptions& options, TOVRString const& name, T const& value) {
    TOVROption option(name);
    option.SetValue(value);
    return options.AddOption(std::move(option));
}

} // namespace

TOVRResult TOVROptions::AddOption(TOVRString const& name, bool value) {
    return AddTyped(*this, name, value);
}

TOVRResult TOVROptions::AddOption(TOVRString const& name, int value) {
    return AddTyped(*this, name, value);
}

TOVRResult TOVROptions::AddOption(TOVRString const& name, double value) {
    return AddTyped(*this, name, value);
}

TOVRResult TOVROptions::AddOption(TOVRString const& name, TOVRString const& value) {
    return AddTyped(*this, name, value);
}

TOVRResult TOVROptions::AddOption(TOVRString const& name, char const* value) {
    return AddTyped(*this, name, TOVRString(value));
}

TOVRResult TOVROptions::AddOption(TOVRString const& name, TOVRValue const& value) {
    switch (value.GetValueType()) {
    case TOVRValue::TypeDouble: {
        double number = 0.0;
        value.GetValue(number);
        return AddOption(name, number);
    }
    case TOVRValue::TypeInt: {
        int number = 0;
        value.GetValue(number);
        return AddOption(name, number);
    }
    case TOVRValue::TypeBool: {
        bool flag = false;
        value.GetValue(flag);
        return AddOption(name, flag);
    }
    case TOVRValue::TypeString: {
        TOVRString text;
        value.GetValue(text);
        return AddOption(name, text);
    }
    default:
        return TOVR_E_FAILURE;
    }
}

TOVRResult TOVROptions::AddOptionParseValue(TOVRString const& name, TOVRString const& value) {
    TOVRString text;
    RemoveDoubleQuotesAtStartAndEndOf(value, text);
    return AddOption(name, text);
}

TOVRResult TOVROptions::AddOptions(TOVROptions const& other, bool replace) {
    // The other set is walked to its end first: it may be this set, whose enumeration an
    // addition would end.
    std::vector<TOVROption*> options;
    other.InitEnumeration();
    for (TOVROption* option = nullptr; other.GetNext(option).IsSuccess();)
        options.push_back(option);
    for (TOVROption const* option : options)
        if (replace || !HasOption(*option)) AddOption(*option);
    return TOVR_S_SUCCESS;
}

bool TOVROptions::HasOption(TOVROption const& option) const {
    TOVRString name;
    if (!option.GetName(name).IsSuccess()) return false;
    NameTokens const tokens(TOVROptionNameTokens(name));
    if (tokens.Refused()) return false;
    int const n = tokens.Count();
    TOVROptionToken const* node = Step(&_root, tokens, n - 1);
    for (int i = 0; node != nullptr && i + 1 < n; ++i)
        node = Step(node, tokens, i);
    for (int level = n; node != nullptr && level < TOVR_OPTION_TOKENS; ++level)
        node = WildcardStep(node);
    TOVROption* stored = nullptr;
    return node != nullptr && HoldsCompleteOption(node, stored);
}

TOVRResult TOVROptions::GetOption(TOVRString const& name, TOVROption*& option) const {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    option = nullptr;
    NameTokens const tokens(TOVROptionNameTokens(name));
    if (tokens.Refused()) return result;
    result = TOVR_E_FAILURE;
    TOVROptionToken const* const start = Step(&_root, tokens, tokens.Count() - 1);
    if (start == nullptr) return result;
    return Search(tokens, 0, start, option);
}

TOVRResult TOVROptions::GetOptionFromToken(TOVRStringTokenizer const& tokenizer, int index,
                                           TOVROptionToken const* token, TOVROption*& option) {
    option = nullptr;
    Tokens words(static_cast<std::size_t>(tokenizer.GetTokenCount()));
    for (int i = 0; i < tokenizer.GetTokenCount(); ++i)
        tokenizer.GetToken(i, words[static_cast<std::size_t>(i)]);
    NameTokens const tokens(std::move(words));
    if (token == nullptr || index < 0 || tokens.Refused()) return TOVR_E_INVALID_ARGUMENT;
    return Search(tokens, index, token, option);
}

TOVRResult TOVROptions::InitEnumeration() const {
    _cursor = nullptr;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVROptions::GetNextOptionToken(TOVROptionToken*& token) {
    TOVROptionToken* node = token;
    token = nullptr;
    while (node != nullptr) {
        TOVROptionToken* child = nullptr;
        if (node->GetNextChild(child).IsSuccess()) {
            TOVROption* option = nullptr;
            if (HoldsCompleteOption(child, option)) {
                token = child;
                return TOVR_S_SUCCESS;
            }
            child->InitEnumeration();
            node = child;
        } else {
            node->GetParent(node);
        }
    }
    return TOVR_E_FAILURE;
}

TOVRResult TOVROptions::GetNext(TOVROption*& option) const {
    option = nullptr;
    TOVROptionToken* node = nullptr;
    if (_cursor == nullptr) {
        _root.InitEnumeration();
        node = const_cast<TOVROptionToken*>(&_root);
        _enumerationChanges = _changes;
    } else if (_changes != _enumerationChanges) {
        // The nodes' child iterators may no longer be valid.
        _cursor = nullptr;
        return TOVR_E_FAILURE;
    } else {
        _cursor->GetParent(node);
    }
    if (!GetNextOptionToken(node).IsSuccess()) {
        _cursor = nullptr;
        return TOVR_E_FAILURE;
    }
    _cursor = node;
    node->GetOption(option, true);
    return TOVR_S_SUCCESS;
}

void TOVROptions::Dump(char const* header, char const* line, char const* footer) const {
    if (header != nullptr) TOVRInfo::Printf("%s", HeaderText(header).c_str());
    char const* const lineFormat = HoldsOnlyTextConversions(line, 2) ? line : "%s = %s";
    InitEnumeration();
    for (TOVROption* option = nullptr; GetNext(option).IsSuccess();) {
        TOVRString name, value;
        option->GetNameAndValueAsString(name, value);
        std::string const nameText = TOVROptionsAscii(name);
        std::string valueText = TOVROptionsAscii(value);
        if (valueText.size() > 970) valueText.resize(970);
        TOVRInfo::Printf(lineFormat, nameText.c_str(), valueText.c_str());
    }
    if (footer != nullptr) TOVRInfo::Printf("%s", HeaderText(footer).c_str());
}

void TOVROptions::DumpOptions(TOVRStreamFormatter& formatter) const {
    InitEnumeration();
    for (TOVROption* option = nullptr; GetNext(option).IsSuccess();) {
        TOVRString name, value;
        option->GetNameAndValueAsString(name, value);
        formatter << name << " = " << value << formatter.endline;
    }
}

TOVRResult TOVROptions::ReadFromFile(TOVRString const& path) {
    return TOVROptionsReadTextFile(TOVRFilePath(path, false),
                                   [this](FILE* stream) { return ReadFromFile(stream); });
}

TOVRResult TOVROptions::ReadFromFile(FILE* stream) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    if (stream == nullptr) return result;
    TOVRCfgFile file;
    result = TOVR_E_FAILURE;
    if (!file.Load(stream).IsSuccess()) return result;
    // Only the keys before any section header are options.
    TOVRCfgFileSection const* const top = file.findSection("");
    for (int i = 0; top != nullptr && i < top->GetNumKeys(); ++i) {
        TOVRCfgFileKey const* const key = top->GetKey(i);
        AddOptionParseValue(key->GetName(), key->GetAllValues());
    }
    result = TOVR_S_SUCCESS;
    return result;
}

TOVROptionsArray::~TOVROptionsArray() = default;
