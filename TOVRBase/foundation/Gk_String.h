// Gk_String: a growable 8-bit byte buffer that is also used as zero-terminated text, for the
// token source, the packet and string streams and the number-syntax parser.
//
// One buffer serves two forms. In text form the last counted byte is the terminating NUL, so
// len() is the number of characters + 1; in byte form len() counts stored bytes only. The text
// operations tell the two apart by that last byte: they replace it when it is NUL and keep it
// otherwise. Every allocation is at least 8 bytes; growth takes the larger of twice the old
// capacity and what is needed.
#ifndef GK_STRING_H
#define GK_STRING_H

#include "Gk_ROString.h"
#include "Gk_RWString.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_String {
public:
    // Empty: no buffer, capacity 0, length 0.
    Gk_String();
    // Text form copy of s (length strlen + 1); a null s gives the empty text (length 1).
    Gk_String(char const* s);
    // With borrow, s itself becomes the buffer (length = capacity = strlen + 1) and is never
    // freed; growth moves to an owned buffer and leaves s to its owner. Without borrow, or with
    // a null s, as Gk_String(char const*).
    Gk_String(bool borrow, char* s);
    // Byte form copy of exactly n bytes (length n); n < 1 gives the empty string. A NUL is
    // written after them, outside the count.
    Gk_String(char const* s, int n);
    // Text form copy of the view: its bytes, plus a terminator when its last byte is not NUL.
    // An empty view (or one without a buffer) gives the empty string.
    Gk_String(Gk_ROString const& view);
    // Copies always own their buffer, capacity max(8, length). So do moves: an owned buffer
    // moves over, a borrowed one is copied (which may allocate, hence no noexcept).
    Gk_String(Gk_String const& other);
    Gk_String(Gk_String&& other);
    Gk_String& operator=(Gk_String const& other);
    Gk_String& operator=(Gk_String&& other);
    ~Gk_String();

    // Length 0; the buffer and its bytes stay.
    void clear() { _length = 0; }
    int len() const { return _length; }
    // The bytes without a counted terminator: 0 when empty.
    int dataLen() const;
    int capacity() const { return _capacity; }
    bool isBorrowed() const { return _borrowed; }

    // No bounds check: callers index within the capacity.
    char& operator[](int i) { return _data[i]; }
    char const& operator[](int i) const { return _data[i]; }

    // The buffer, or null when the length is 0.
    operator char*() const { return _length == 0 ? nullptr : _data; }

    // Cuts the string to n bytes (the NUL written at n is not counted) or pads it with spaces
    // and a counted terminator to length n. An empty string padded gets n spaces and the
    // terminator, length n + 1: the packet streams rely on that to obtain n usable bytes. The
    // padding is made in one step, to the capacity that byte-by-byte growth would reach; a length
    // beyond the 32-bit limit throws TOVRAllocException before anything is allocated or changed.
    void ensure(int n);
    // When longer than n: byte n becomes NUL and the length n.
    void chop(int n);
    // Makes room for n bytes: nothing when n >= 1 and the capacity exceeds n, else the capacity
    // becomes max(2 * capacity, n, 8).
    void grow(int n);

    // Stores c after the counted bytes (after a counted terminator, if any); writes no
    // terminator.
    void append(char c);
    // Appends the text s (a null s does nothing); the result is text form.
    void append(char const* s);
    // Appends other's text, read up to its first NUL or its length; nothing when other is empty.
    void append(Gk_String const& other);
    // Appends the view's bytes as text, adding a terminator when the view's last byte is not NUL.
    void append(Gk_ROString const& view);
    // Stores n bytes after the counted bytes (byte form).
    void append(int n, char const* bytes);

    // A view owning a copy of the text, read up to its first NUL or the length; the default view
    // for an empty string.
    Gk_RWString rwString() const;
    Gk_RWString dataStr() const { return rwString(); }

    // The count bytes from start (fewer when the string ends first) followed by a NUL, length
    // n + 1; the empty string when none are left or start is negative.
    Gk_String subset(int start, int count) const;
    // Drops n bytes at the front. Dropping everything leaves length 0 and a NUL at byte 0.
    void shrinkFront(int n);
    // Drops n bytes at the end and makes the last kept byte the (counted) terminator.
    void shrinkEnd(int n);
    // Drops n bytes at the end and writes a NUL after the kept ones, outside the count. The NUL
    // is only ever written into an owned buffer: a full one (n = 0) grows first, a borrowed one
    // is copied first, so the caller's buffer is never written.
    void shrinkCharsAtEnd(int n);

private:
    // Makes room for needed bytes by the growth rule. alias may point into the buffer (a string
    // appended to itself); it is moved along with the bytes.
    void Reserve(long long needed, char const** alias = nullptr);
    void Reallocate(int newCapacity);
    // Allocates a fresh owned buffer of capacity bytes, the old one being already released.
    void Allocate(int capacity);
    // Position where appended text starts: over a counted terminator, else after the bytes.
    int TextEnd() const;
    void AppendText(char const* s, long long slen);
    // For the shrinks: a negative n counts as 0; when n bytes leave nothing, empties the string
    // (a NUL at byte 0) and returns false.
    bool KeepsBytesAfterDropping(int& n);
    void Release() noexcept;

    char* _data;
    int _capacity;
    int _length;
    bool _borrowed;
};

// Two empty strings are equal, an empty and a non-empty one are not; otherwise the texts (each
// read up to its first NUL or its length) are compared as strcmp does.
TOVRBASE_EXPORT bool operator==(Gk_String const& a, Gk_String const& b);
// strcmp order of the texts; an empty string reads as "".
TOVRBASE_EXPORT bool operator<(Gk_String const& a, Gk_String const& b);

#endif
