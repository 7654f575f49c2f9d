#include "TOVRProperties.h"

#include "Gk_Source.h"
#include "TOVRCLocale.h"
#include "TOVRDynamicArray.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringTokenizer.h"
#include "TOVRStringUtil.h"
#include "TOVRWarning.h"

#include "TOVROptionsText.h"

#include <cstdio>
#include <string>

namespace {

// Whether the text would change the property's line as the reader splits it: a line break ends
// the line early (and the rest reads as another property), a U+0000 cuts it, and a '=' anywhere
// but between key and value makes the reader skip the line or split it elsewhere.
bool BreaksItsLine(TOVRString const& text) {
    for (unsigned short const unit : {'\n', '\r', '\0', '='})
        if (text.indexOf(unit) >= 0) return true;
    return false;
}

// The key as a warning shows it: US-ASCII, control characters written as escapes.
std::string KeyForMessage(TOVRString const& key) {
    std::string shown;
    for (char const c : TOVROptionsAscii(key)) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            shown += escape;
        } else
            shown += c;
    }
    return shown;
}

} // namespace

TOVRProperties::TOVRProperties() : TOVRReferenceCount(0), _map(12, true), _cursorPosition(-1) {}

TOVRProperties::~TOVRProperties() = default;

TOVRResult TOVRProperties::Get(TOVRString const& key, TOVRValue& value) const {
    TOVRResult result = TOVR_E_FAILURE;
    if (!_map.Get(key, value)) return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRProperties::Set(TOVRString const& key, TOVRValue const& value) {
    TOVRResult result = TOVR_E_FAILURE;
    // The cursor may stand on storage that the change moves.
    _cursorPosition = -1;
    _cursor = Map::Iterator_t();
    if (!_map.Put(key, value)) return result;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRProperties::Set(TOVRString const& text) {
    int const at = text.indexOf(static_cast<unsigned short>('='));
    if (at <= 0) return TOVR_E_FAILURE;
    return Set(text.substring(0, at), TOVRValue(text.substring(at + 1), TOVRValue::TypeString));
}

int TOVRProperties::GetCount() const {
    return _map.Count();
}

TOVRResult TOVRProperties::Get(int position, TOVRString& key, TOVRValue& value) const {
    TOVRResult result = TOVR_E_FAILURE;
    if (position < 0 || position >= _map.Count()) return result;
    if (_cursorPosition < 0 || position < _cursorPosition) {
        _cursor = Map::Iterator_t(_map);
        _cursorPosition = -1;
    }
    while (_cursorPosition < position) {
        if (!_cursor.GetNext(_cursorEntry)) {
            _cursorPosition = -1;
            return result;
        }
        ++_cursorPosition;
    }
    key = _cursorEntry.first;
    value = _cursorEntry.second;
    result = TOVR_S_SUCCESS;
    return result;
}

Gk_Source& operator>>(Gk_Source& source, TOVRProperties& bag) {
    if (source.isEmpty()) return source;
    Gk_Source::WhiteSpace const lineEnds("\r\n");
    do {
        source.setWhiteSpace(lineEnds);
        Gk_String const line = source.nextLine();
        // Nothing could be read although the stream said there was more: it will not get better.
        if (line.len() == 0) break;
        TOVRStringTokenizer const parts(static_cast<char const*>(line), L'=');
        if (parts.GetTokenCount() != 2) continue;
        TOVRString key;
        TOVRString text;
        parts.GetToken(0, key);
        parts.GetToken(1, text);
        bag.Set(key, TOVRValue(text, TOVRValue::TypeString));
    } while (!source.isEmpty());
    return source;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& formatter, TOVRProperties& bag) {
    TOVRDynamicArray<TOVRString> keys;
    int const count = bag.GetCount();
    keys.reserve(count);
    for (int i = 0; i < count; ++i) {
        TOVRString key;
        TOVRValue value;
        if (bag.Get(i, key, value).IsSuccess() && key.length() > 0) keys.add(key);
    }
    qsort(keys, 0, keys.size() - 1);
    // The formatter prints doubles with printf, which follows the thread's locale.
    TOVRThreadCLocale const c;
    for (TOVRString const& key : keys) {
        TOVRValue value;
        bag.Get(key, value);
        // Only a text can hold what breaks a line; numbers, bools and dates never do.
        TOVRString text;
        if (BreaksItsLine(key) || (value.GetValueType() == TOVRValue::TypeString &&
                                   value.GetValue(text).IsSuccess() && BreaksItsLine(text))) {
            TOVRWarning::Printf("TOVRProperties: property '%s' left out of the text: its key or "
                                "value holds a line break, a NUL or a '=', and its line would "
                                "not read back as it is.",
                                KeyForMessage(key).c_str());
            continue;
        }
        formatter << key << '=' << value << formatter.endline;
    }
    return formatter;
}
