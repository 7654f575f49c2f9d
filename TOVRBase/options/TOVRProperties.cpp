#include "TOVRProperties.h"

#include "Gk_Source.h"
#include "TOVRCLocale.h"
#include "TOVRDynamicArray.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringTokenizer.h"
#include "TOVRStringUtil.h"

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
        formatter << key << '=' << value << formatter.endline;
    }
    return formatter;
}
