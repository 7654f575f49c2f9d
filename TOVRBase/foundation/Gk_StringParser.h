// Gk_StringParser: tests whether a narrow text, from a given position, has the syntax of an
// unsigned integer, an integer or a real number, and converts it. The token source reads every
// number token through it.
#ifndef GK_STRINGPARSER_H
#define GK_STRINGPARSER_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"

class TOVRString;

// The text is kept in text form: its last counted byte is the terminating NUL, so len() is the
// number of characters + 1, and the tests end on that terminator. Digits are the bytes '0' to '9'
// (hexadecimal ones also a-f and A-F); no byte from 0x80 up is a digit. The tests never read
// outside the counted bytes, and a position outside them answers 0 or false.
//
// The spill is where the last scan or conversion stopped. A conversion that leaves characters
// after its number runs the spill test: the error manager's abort check and its assertion hook.
// The conversions return their value in every case.
class TOVRBASE_EXPORT Gk_StringParser {
public:
    // No text: the tests answer false, the conversions 0.
    Gk_StringParser();
    explicit Gk_StringParser(Gk_String const& text);
    // count bytes of text (strlen + 1 for a negative count); with at least 2 the last of them
    // becomes the terminator, as callers count it in.
    Gk_StringParser(char const* text, int count);
    // The US-ASCII form, characters beyond it standing as 0x1A.
    explicit Gk_StringParser(TOVRString const& text);

    void initialize(Gk_String const& text);
    void initialize(char const* text, int count);
    void initialize(TOVRString const& text);
    // Empties the text; no spill, not tested.
    void clear();

    // The number of decimal (hexadecimal) digits from the position on; 0 outside the text.
    int countDigits(int position);
    int countHexDigits(int position);

    // Digits from the position up to the terminator: decimal, or after "0x" (lower-case x only)
    // hexadecimal. A leading '0' alone is skipped, so 09 counts too. So do the empty text, a lone
    // 0 and 0x without digits: callers that need a digit test for it first.
    bool isUnsignedInteger(int position);
    // An optional '+' or '-', then isUnsignedInteger; a lone sign counts.
    bool isInteger(int position);
    // [+-]digits[.digits][(e|E)[+-]unsigned integer], at least one digit before the exponent;
    // "1e" counts, "." does not.
    bool isReal(int position);

    // strtoul and strtol with base 0 (0x hexadecimal, leading-0 octal), in the "C" locale.
    unsigned long uIntValue();
    long intValue();
    // TOVRFloatUtil::tovrstrtod; when the number stops at a '.', the number read from there on is
    // added ("1e2.5" gives 100.5): texts that join two numbers so read as their sum.
    double realValue();

    // Reports characters left after the last conversion (see above).
    void testSpill();
    // The text equals s (strcmp); a null s equals nothing.
    bool isString(char const* s) const;

    Gk_String const& getText() const { return _text; }
    char const* getSpill() const { return _spill; }
    bool isTested() const { return _tested; }

private:
    // The end of the run of digits from position, within the counted bytes; the spill is set to
    // the byte that stopped it when it stopped before their end.
    int Scan(int position, bool hex);
    void Reset();
    template <class T, class F>
    T Convert(F convert);

    Gk_String _text;
    char* _spill;
    bool _tested;
};

#endif
