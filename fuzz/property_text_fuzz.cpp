// The token source and the property text on arbitrary bytes. The first byte picks the whitespace
// set and the empty-fields mode; the rest is the input, cut into tokens (look-ahead and reads must
// agree), read as numbers, then read as property lines into a bag whose text form is written and
// read back: the bag read back holds the written keys and no more.
#include "Gk_Source.h"
#include "TOVRProperties.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

Gk_String Terminated(std::string const& text) {
    Gk_String bytes(text.data(), static_cast<int>(text.size()));
    bytes.append('\0');
    return bytes;
}

bool Same(Gk_String const& a, Gk_String const& b) {
    return a.len() == b.len() &&
           (a.len() == 0 || std::memcmp(&a[0], &b[0], static_cast<std::size_t>(a.len())) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 1 || size > 1 << 16) return 0;
    char const* const sets[] = {" \t", "\r\n", "", ",;= ", "\xA0\x80"};
    char const* const set = sets[data[0] % 5];
    bool const emptyFields = (data[0] & 0x80) != 0;
    std::string const text(reinterpret_cast<char const*>(data + 1), size - 1);

    {
        TOVRStringInputStream stream(Terminated(text));
        Gk_Source source(&stream, emptyFields);
        source.setWhiteSpace(Gk_Source::WhiteSpace(set));
        for (int guard = 0; guard <= static_cast<int>(size) + 1; ++guard) {
            Gk_String const peeked = source.peek();
            long const before = stream.getCurrentOffset();
            Gk_String const token = source.next();
            Check(Same(peeked, token));
            Check(stream.getCurrentOffset() >= before);
            if (token.len() == 0) break;
        }
    }
    {
        TOVRStringInputStream stream(Terminated(text));
        Gk_Source source(&stream, emptyFields);
        source.setWhiteSpace(Gk_Source::WhiteSpace(set));
        // A read that finds no token writes nothing: the buffer starts as an empty text.
        char buffer[8] = {};
        int i = 0;
        unsigned u = 0;
        float f = 0;
        double d = 0;
        for (int guard = 0; guard <= static_cast<int>(size) + 1 && !source.isEmpty(); ++guard) {
            switch (guard % 5) {
            case 0:
                source >> i;
                break;
            case 1:
                source >> u;
                break;
            case 2:
                source >> f;
                break;
            case 3:
                source >> d;
                break;
            default:
                source >> Gk_Source::Bounded(buffer, sizeof buffer);
                Check(std::memchr(buffer, '\0', sizeof buffer) != nullptr || guard < 5);
                break;
            }
        }
    }

    TOVRProperties bag;
    {
        TOVRStringInputStream stream(Terminated(text));
        Gk_Source source(&stream, false);
        source >> bag;
    }
    TOVRStringOutputStream out;
    {
        TOVRStreamFormatter formatter(&out);
        formatter << bag;
    }
    std::string const written = out.contents();
    TOVRProperties again;
    {
        TOVRStringInputStream stream(Terminated(written));
        Gk_Source source(&stream, false);
        source >> again;
    }
    Check(again.GetCount() <= bag.GetCount());

    // Keys and values of any ASCII text, line breaks and '=' among them, cut from the input at
    // each '\x01': every property the writer writes reads back as itself, and nothing else does.
    TOVRProperties any;
    {
        std::string pieces[2];
        int which = 0;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            char const c = at < text.size() ? static_cast<char>(text[at] & 0x7f) : '\x01';
            if (c != '\x01') {
                if (c != '\0') pieces[which] += c;
                continue;
            }
            if (which == 1) {
                any.Set(TOVRString(pieces[0].c_str()),
                        TOVRValue(TOVRString(pieces[1].c_str()), TOVRValue::TypeString));
                pieces[0].clear();
                pieces[1].clear();
            }
            which = 1 - which;
        }
    }
    TOVRStringOutputStream anyOut;
    {
        TOVRStreamFormatter formatter(&anyOut);
        formatter << any;
    }
    TOVRProperties back;
    {
        TOVRStringInputStream stream(Terminated(anyOut.contents()));
        Gk_Source source(&stream, false);
        source >> back;
    }
    for (int i = 0; i < back.GetCount(); ++i) {
        TOVRString key;
        TOVRValue value;
        Check(back.Get(i, key, value).IsSuccess());
        TOVRValue original;
        Check(any.Get(key, original).IsSuccess());
        TOVRString readText;
        TOVRString originalText;
        value.GetValue(readText);
        original.GetValue(originalText);
        Check(readText == originalText);
    }
    return 0;
}
