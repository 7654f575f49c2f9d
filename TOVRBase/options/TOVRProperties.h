// TOVRProperties: a reference-counted bag of named values with a plain text form, one "key=value"
// line per property; the exchange format of property files and dumps. The process environment's
// bag derives from it.
#ifndef TOVRPROPERTIES_H
#define TOVRPROPERTIES_H

#include "TOVRBaseExport.h"
#include "TOVRHashMap.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRStringHash.h"
#include "TOVRValue.h"

class Gk_Source;
class TOVRStreamFormatter;

// Keys compare exactly (letter case counts); any text is a key, the empty one too, though the
// empty key is never written. Values keep their own type; the text reader stores text values.
// The accessors are virtual so that a subclass can refine the storage; the text reader and writer
// go through them. A bag is shared through handles, not copied.
class TOVRBASE_EXPORT TOVRProperties : public TOVRReferenceCount {
public:
    TOVRProperties();
    ~TOVRProperties() override;
    TOVRProperties(TOVRProperties const&) = delete;
    TOVRProperties& operator=(TOVRProperties const&) = delete;

    // The value under the key; TOVR_E_FAILURE, value untouched, when it is absent.
    virtual TOVRResult Get(TOVRString const& key, TOVRValue& value) const;
    // Stores the pair, replacing the value of a present key.
    virtual TOVRResult Set(TOVRString const& key, TOVRValue const& value);
    // One "key=value" text, split at its first '=': the value (maybe empty, maybe holding further
    // '=') is stored as text, unchanged. TOVR_E_FAILURE, nothing stored, without a '=' or with
    // '=' first.
    virtual TOVRResult Set(TOVRString const& text);
    virtual int GetCount() const;
    // The property at that position of the map's order (which depends on the hash back end and
    // stays the same while the bag is not changed); TOVR_E_FAILURE, outputs untouched, outside
    // 0 to count - 1. Walking the positions in order costs one step each.
    virtual TOVRResult Get(int position, TOVRString& key, TOVRValue& value) const;

private:
    using Map = TOVRHashMap<TOVRString, TOVRValue>;

    Map _map;
    // Where the last positional read stood, so that reading the positions in order does not walk
    // the map from its start every time. Every change of the bag drops it.
    mutable Map::Iterator_t _cursor;
    mutable TOVRPair<TOVRString, TOVRValue> _cursorEntry;
    mutable int _cursorPosition; // of _cursorEntry; -1 when the cursor is not in use
};

// Reads "key=value" lines until the source is empty: a line is stored (as text, untrimmed, through
// the virtual Set) only when it splits at '=' into exactly two parts, either of which may be
// empty; any other line is skipped silently. The bag is not cleared first. The source keeps the
// line-end set "\r\n" afterwards.
TOVRBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, TOVRProperties& bag);
// Writes one "key=value" line per property with a non-empty key, the keys sorted in code-point
// order, each value as TOVRValue writes itself (an unknown or date value writes nothing after the
// '='). Numbers are written in the "C" locale, whatever locale the process runs in: the writing
// thread alone is switched, for the time of the call. A property whose line would not read back
// as itself is left out, with a warning naming its key: a line break or a NUL in its key or text
// value would end the line early (the rest reading as another property), and a '=' in either
// would make the reader split the line elsewhere or skip it.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& formatter,
                                                TOVRProperties& bag);

#endif
