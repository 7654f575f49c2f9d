// TOVRStreamFormatter: the typed text writer through which every dump and event report of the
// library is written, a line at a time, to a TOVROutputStream that it does not own.
#ifndef TOVRSTREAMFORMATTER_H
#define TOVRSTREAMFORMATTER_H

#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"

#include <cstddef>

class Gk_ROString;
class Gk_String;
class TOVROutputStream;
class TOVRString;
class TOVRValue;

// Numbers are printed with printf formats held as members and doubles have their trailing zeros
// trimmed; small counted items (margin, space, end of line, empty text, and those made by define,
// refer and format) write themselves when streamed. Without a stream, everything is dropped.
class TOVRBASE_EXPORT TOVRStreamFormatter {
public:
    // An item that writes itself into a formatter. The plain item writes its text, which it
    // keeps by pointer: the caller keeps the text alive while the item is used.
    class TOVRStreamFormatterObject : public TOVRReferenceCount {
    public:
        explicit TOVRStreamFormatterObject(char const* text = "") : _text(text) {}
        TOVRStreamFormatterObject(TOVRStreamFormatterObject const& other) = default;
        // Copies nothing: the item stays as it was.
        TOVRStreamFormatterObject& operator=(TOVRStreamFormatterObject const&) { return *this; }

        virtual void dump(TOVRStreamFormatter& f) const;

    protected:
        char const* _text; // not owned
    };
    TOVR_DECLARE_HANDLE(TOVRStreamFormatterObject);

    // The indentation: four spaces per level. The level is atomic, so several threads may
    // raise and lower one margin.
    class TOVRStreamFormatterMargin : public TOVRStreamFormatterObject {
    public:
        explicit TOVRStreamFormatterMargin(TOVRStreamFormatter* formatter)
            : TOVRStreamFormatterObject(""), _formatter(formatter) {}
        TOVRStreamFormatterMargin(TOVRStreamFormatterMargin const&) = delete;
        // Copies nothing: the item stays as it was.
        TOVRStreamFormatterMargin& operator=(TOVRStreamFormatterMargin const&) { return *this; }

        void dump(TOVRStreamFormatter& f) const override;
        virtual void incr();
        virtual void decr();
        long getLevel() const { return static_cast<long>(_level.Load()); }

    protected:
        // The formatter that owns the margin; null once that formatter is gone.
        TOVRStreamFormatter* Formatter() const { return _formatter; }

        TOVRAtomicCounter _level;

    private:
        friend class TOVRStreamFormatter;
        TOVRStreamFormatter* _formatter;
    };
    TOVR_DECLARE_HANDLE(TOVRStreamFormatterMargin);

    // The default formats, the default margin, space, end-of-line and empty items; trimming on.
    explicit TOVRStreamFormatter(TOVROutputStream* stream);
    TOVRStreamFormatter(TOVRStreamFormatter const&) = delete;
    TOVRStreamFormatter& operator=(TOVRStreamFormatter const&) = delete;
    // Flushes the stream (never closes or deletes it): the report is complete once its
    // formatter is gone.
    virtual ~TOVRStreamFormatter();

    // Items that write a pointer or a number; the HTML formatter makes them anchors (define)
    // and links to them (refer).
    virtual TOVRStreamFormatterObjectHandle define(void const* p);
    virtual TOVRStreamFormatterObjectHandle refer(void const* p);
    virtual TOVRStreamFormatterObjectHandle define(long v);
    virtual TOVRStreamFormatterObjectHandle refer(long v);
    // An item holding its own copy of the printf-formatted text (at most 511 characters; longer
    // texts are cut). A null fmt gives the empty text.
    virtual TOVRStreamFormatterObjectHandle format(char const* fmt, ...)
        __attribute__((format(printf, 2, 3)));

    virtual void dump(char c);
    virtual void dump(int v);
    virtual void dump(unsigned int v);
    virtual void dump(long v);
    virtual void dump(unsigned long v);
    virtual void dump(unsigned long long v);
    virtual void dump(double v);
    // A null text writes nothing.
    virtual void dump(char const* s);
    // "0x" and the address in lower-case hexadecimal ("0x0" for null; operator<< and the
    // pointer item write "NULL" for null instead).
    virtual void dump(void const* p);
    // A null item writes nothing.
    virtual void dump(TOVRStreamFormatterObject const* item);
    // The text as US-ASCII; characters beyond it become the converter's substitution character.
    virtual void dump(TOVRString const& s);
    // The value writes itself back through this formatter's operators (TOVRValue::Dump).
    virtual void dump(TOVRValue const& v);

    // Writes n bytes of text as dump(char const*) does, without looking for a terminator.
    void dumpText(char const* s, std::size_t n);
    // Writes s as it is, also in the HTML formatter (which escapes the texts it is given): the
    // markup of the formatter's own items goes through here.
    void dumpMarkup(char const* s);

    // Installs the stream and returns the previous one.
    TOVROutputStream* installOutputStream(TOVROutputStream* stream);
    TOVROutputStream* getOutputStream() const { return _stream; }

    // Each installs a printf format and returns the one it replaces. A format must hold exactly
    // one conversion for its type (int: d i o u x X; long and unsigned long: the same with the
    // modifier l; double: f F e E g G a A, optionally with l), with flags, width and precision
    // up to 127 but no '*'. Another format (a null one included) is refused: the installed one
    // stays, the call returns it and an error is reported. The text is kept by pointer: the
    // caller keeps it alive while it is installed.
    char const* setIntFormat(char const* fmt);
    char const* setUIntFormat(char const* fmt);
    char const* setLongFormat(char const* fmt);
    char const* setULongFormat(char const* fmt);
    char const* setDoubleFormat(char const* fmt);
    char const* getDoubleFormat() const { return _doubleFormat; }

    // Trimming of doubles on (mode 1); any other mode writes them as printed.
    void SetTrailingZerosRemovalFormat() { _trailingZerosMode = 1; }
    void SetTrailingZerosMode(int mode) { _trailingZerosMode = mode; }
    int GetTrailingZerosMode() const { return _trailingZerosMode; }
    // Every format back to its default and trimming on.
    void InitializeFormats();
    // Trims the number in the buffer when trimming is on.
    void RemoveTrailingZeros();

    // The trim of the buffer's number: trailing zeros after the decimal point are dropped, down
    // to one digit after it, and the exponent is kept as it was.
    void KeepDecimalAndOneZeroForTrailingZeros();
    // Splits the buffer's number into base and exponent (each at least 128 bytes). The exponent
    // begins at the first 'e' or 'E' (for hexadecimal formats 'p' or 'P') that follows a digit
    // or the point, whatever format is installed; true when there is one. A fixed-point format
    // has none.
    bool SeparateBaseAndExpPart(char* base, char* exponent);
    // Copies in to out (at least strlen(in) + 1 bytes) without the trailing zeros of its
    // fraction, keeping the point and one digit after it. TOVR_E_FAILURE when the locale gives
    // no decimal point (out is then a plain copy); TOVR_E_INVALID_ARGUMENT for null texts.
    TOVRResult TruncateTrailingZeroesKeepingDecimalAndOneZero(char* in, char* out);

    // The text of the last number formatted.
    char const* getBuffer() const { return _buffer; }

    TOVRStreamFormatterMarginHandle margin;
    TOVRStreamFormatterObjectHandle space;
    // Streamed after every line of a report.
    TOVRStreamFormatterObjectHandle endline;
    TOVRStreamFormatterObjectHandle empty;

protected:
    // Texts given to the HTML formatter are escaped (& < > ") as they are written.
    void SetEscapeMarkup(bool escape) { _escapeMarkup = escape; }

private:
    enum class NumberKind { Int, UInt, Long, ULong, Double };

    char const* InstallFormat(char const*& slot, char const* fmt, NumberKind kind);
    template <class T>
    void DumpNumber(char const* fmt, char const* defaultFormat, T v);
    // Writes the first length bytes of the buffer as text.
    void WriteBuffer(int length);
    void WriteRaw(char const* s, std::size_t n);

    TOVROutputStream* _stream; // not owned
    char const* _doubleFormat;
    char const* _intFormat;
    char const* _uintFormat;
    char const* _ulongFormat;
    char const* _longFormat;
    char _doubleConversion; // the conversion letter of _doubleFormat: where an exponent can start
    bool _escapeMarkup;
    int _trailingZerosMode;
    char _buffer[128];
};

// The items of the plain formatter.
class TOVRBASE_EXPORT TOVRStreamFormatterSpace
    : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    TOVRStreamFormatterSpace() : TOVRStreamFormatterObject("") {}
    void dump(TOVRStreamFormatter& f) const override;
};

class TOVRBASE_EXPORT TOVRStreamFormatterEndline
    : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    TOVRStreamFormatterEndline() : TOVRStreamFormatterObject("") {}
    void dump(TOVRStreamFormatter& f) const override;
};

// Writes its pointer, or "NULL".
class TOVRBASE_EXPORT TOVRStreamFormatterPtr
    : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    explicit TOVRStreamFormatterPtr(void const* pointer)
        : TOVRStreamFormatterObject(""), _pointer(pointer) {}
    void dump(TOVRStreamFormatter& f) const override;

private:
    void const* _pointer;
};

// Writes its number with the formatter's long format.
class TOVRBASE_EXPORT TOVRStreamFormatterLong
    : public TOVRStreamFormatter::TOVRStreamFormatterObject {
public:
    explicit TOVRStreamFormatterLong(long value) : TOVRStreamFormatterObject(""), _value(value) {}
    void dump(TOVRStreamFormatter& f) const override;

private:
    long _value;
};

// Each writes its right operand through the formatter and returns the formatter, so calls chain.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, char c);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, int v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned int v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, long v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned long v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, unsigned long long v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, double v);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, char const* s);
// "NULL" for a null pointer.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, void const* p);
// The item writes itself; streaming a handle streams its item.
TOVRBASE_EXPORT TOVRStreamFormatter&
operator<<(TOVRStreamFormatter& f, TOVRStreamFormatter::TOVRStreamFormatterObject const* item);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRString const& s);
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRValue const& v);
// The code, as a signed decimal number; reports that want its text write GetMessage().
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRResult const& result);
// The text, read up to its first NUL and never past its length; nothing for an empty string.
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_String const& s);
// The view's text (a Gk_RWString streams the same way).
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, Gk_ROString const& s);

#endif
