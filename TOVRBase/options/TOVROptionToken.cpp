#include "TOVROptionToken.h"

#include "TOVROption.h"
#include "TOVROptionName.h"

int TOVROptionToken::OptionString::CaseBlindHash(TOVRString const& text) {
    // Option names are ASCII: their lowered and upper-cased text is their ASCII upper case, made
    // here without two case mappings by the unicode services.
    unsigned short units[64];
    int const n = text.length();
    if (n < 64 && text.convertToUTF16(units, 64) == TOVR_S_SUCCESS) {
        bool ascii = true;
        for (int i = 0; i < n && ascii; ++i) {
            unsigned short& unit = units[i];
            // A NUL would end the text made from the units.
            ascii = unit != 0 && unit < 0x80;
            if (unit >= 'a' && unit <= 'z') unit = static_cast<unsigned short>(unit - ('a' - 'A'));
        }
        if (ascii) return TOVRString(units).hashCode();
    }
    return text.toLower().toUpper().hashCode();
}

TOVROptionToken::TOVROptionToken(TOVROptionToken* parent)
    : _parent(parent), _lastChild(nullptr), _wildcardChild(nullptr), _missingWildcards(0),
      _option(nullptr) {}

TOVROptionToken::~TOVROptionToken() {
    RemoveAll();
}

TOVROptionToken* TOVROptionToken::MakeWildcardChild() const {
    if (_wildcardChild != nullptr) return _wildcardChild;
    // The node is not changed through its const operations in what callers see: making the
    // wildcard child only spells out a level the count stood for.
    auto* const self = const_cast<TOVROptionToken*>(this);
    auto* const child = new TOVROptionToken(self);
    if (_missingWildcards > 0) {
        child->_missingWildcards = _missingWildcards - 1;
        child->_option = _option;
        _option = nullptr;
        _missingWildcards = 0;
    }
    _wildcardChild = child;
    return child;
}

TOVRResult TOVROptionToken::GetOrCreateChild(TOVRString const& name, TOVROptionToken*& child) {
    TOVRResult result = TOVR_E_FAILURE;
    child = nullptr;
    if (name.length() == 0) return result;
    if (name == TOVR_OPTION_WILDCARD) {
        child = MakeWildcardChild();
    } else {
        OptionString const key(name);
        if (!_children) _children = std::make_unique<ChildMap>(12, true);
        if (!_children->Get(key, child)) {
            auto made = std::make_unique<TOVROptionToken>(this);
            _children->Add(key, made.get());
            child = made.release();
        }
    }
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionToken::GetChild(TOVRString const& name, TOVROptionToken*& child) const {
    return GetChild(OptionString(name), child);
}

TOVRResult TOVROptionToken::GetChild(OptionString const& name, TOVROptionToken*& child) const {
    TOVRResult result = TOVR_E_FAILURE;
    child = nullptr;
    if (name.length() == 0) return result;
    if (name == TOVR_OPTION_WILDCARD)
        child = MakeWildcardChild();
    else if (!_children || !_children->Get(name, child))
        return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionToken::GetParent(TOVROptionToken*& parent) const {
    parent = _parent;
    return _parent != nullptr ? TOVR_S_SUCCESS : TOVR_E_FAILURE;
}

TOVROptionToken* TOVROptionToken::GetWildcardChild() const {
    return _wildcardChild;
}

TOVRResult TOVROptionToken::InitEnumeration() const {
    if (_missingWildcards > 0) MakeWildcardChild();
    _childIterator = _children ? ChildMap::Iterator_t(*_children) : ChildMap::Iterator_t();
    _lastChild = nullptr;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVROptionToken::GetNextChild(TOVROptionToken*& child) const {
    TOVRResult result = TOVR_E_FAILURE;
    child = nullptr;
    // The wildcard child comes last, once.
    if (_lastChild != nullptr && _lastChild == _wildcardChild) return result;
    TOVRPair<OptionString, TOVROptionToken*> entry;
    if (_childIterator.GetNext(entry))
        child = entry.second;
    else if (_wildcardChild != nullptr)
        child = _wildcardChild;
    else
        return result;
    _lastChild = child;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionToken::SetOption(TOVROption* option) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    if (option == nullptr) return result;
    if (option != _option) delete _option;
    _option = option;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionToken::GetOption(TOVROption*& option, bool onlyComplete) const {
    option = _option;
    if (onlyComplete && _missingWildcards > 0) option = nullptr;
    return option != nullptr ? TOVR_S_SUCCESS : TOVR_E_NOT_INITIALIZED;
}

TOVRResult TOVROptionToken::SetNumMissingWildcards(int count) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    if (count < 0 || count > TOVR_OPTION_TOKENS) return result;
    _missingWildcards = count;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVROptionToken::RemoveAll() {
    if (_children) {
        ChildMap::Iterator_t children(*_children);
        TOVRPair<OptionString, TOVROptionToken*> entry;
        while (children.GetNext(entry))
            delete entry.second;
    }
    // Nothing the node holds may point at what was freed: the map, the wildcard child, the
    // option and the enumeration all start again.
    _children.reset();
    delete _wildcardChild;
    _wildcardChild = nullptr;
    delete _option;
    _option = nullptr;
    _missingWildcards = 0;
    _childIterator = ChildMap::Iterator_t();
    _lastChild = nullptr;
    return TOVR_S_SUCCESS;
}
