// Gk_ROString: an owned copy of 8-bit text read through a movable start offset, with the literal
// prefix and case-insensitive glob matching that path-like names (option paths, file names) need.
#ifndef GK_ROSTRING_H
#define GK_ROSTRING_H

#include "TOVRBaseExport.h"

class Gk_String;

// c in lower case when the standard library's upper-case test (in the process locale) holds for
// it, else c unchanged. The byte is tested as an unsigned char.
TOVRBASE_EXPORT char foldLower(char c);

class TOVRBASE_EXPORT Gk_ROString {
public:
    // No buffer, start 0, size -1. The searches, comparisons and matches read a view without a
    // buffer as empty text.
    Gk_ROString();
    // A copy of s with its terminator: size strlen(s) + 1. A null s is taken as "".
    Gk_ROString(char const* s);
    // A copy of exactly n bytes: size n. The copy is followed by a NUL outside the view, so the
    // text read from it never runs past the buffer.
    Gk_ROString(char const* s, int n);
    // Same start and size, and every byte of the view's buffer.
    Gk_ROString(Gk_ROString const& other);
    Gk_ROString(Gk_ROString&& other) noexcept;
    Gk_ROString& operator=(Gk_ROString const& other);
    Gk_ROString& operator=(Gk_ROString&& other) noexcept;
    virtual ~Gk_ROString();

    // The zero-terminated text at data + start; null when there is no buffer or the start lies
    // outside the buffer.
    operator char const*() const { return HasValidStart() ? _data + _start : nullptr; }

    // The view begins at data + start and ends before data + size (size counts from data, not
    // from start).
    int start() const { return _start; }
    int size() const { return _size; }

    // Moves the view's start by k; the end stays.
    void offset(int k);

    // Position of the first c in the text, counted from start; -1 when there is none. A NUL c
    // finds the terminator.
    int find(char c) const;
    // Position of the first occurrence of t's text, counted from start; size - start when there
    // is none.
    int find(Gk_ROString const& t) const;
    // Position of the last c at or before the view's byte size - start - 1 - from, counted from
    // start; -1 when there is none or the view holds fewer than 2 bytes. With a counted
    // terminator, from 0 begins at the terminator and from 1 at the last character.
    int reverseFind(char c, int from) const;

    // Whether the text begins with the path prefix (case-sensitive): the length of the prefix,
    // plus 1 when a '/' follows it, or -1 when the prefix does not end on a component boundary.
    // A prefix beginning with '/' only asks whether the text is absolute too (1, else 0).
    int matchPathString(Gk_ROString const& prefix) const;
    // Case-insensitive glob match ('*', '?', '[...]', '\') of the text against pattern. The
    // pattern matches leading components too: "a" matches "a/b". Runs in time bounded by the
    // product of the two lengths whatever the pattern.
    bool matchPathPattern(Gk_ROString const& pattern) const;

protected:
    bool HasValidStart() const { return _data != nullptr && _start >= 0 && _start <= _size; }
    // Bytes of the view, 0 when there is no buffer or the start lies outside it.
    int ViewLength() const { return HasValidStart() ? _size - _start : 0; }

    char* _data; // size + 1 bytes allocated as an array, the last one always NUL; or null
    int _start;
    int _size;

private:
    friend class Gk_String;
    friend bool operator==(Gk_ROString const& a, Gk_ROString const& b);
    friend bool operator<(Gk_ROString const& a, Gk_ROString const& b);

    // The text, "" for a view without a buffer or with its start outside it.
    char const* Text() const { return HasValidStart() ? _data + _start : ""; }
    // Replaces the buffer with n bytes copied from bytes, viewed from 0 to n.
    void AssignBytes(char const* bytes, int n);
    // Replaces the buffer with len bytes of text and a counted terminator (size len + 1).
    void AssignText(char const* text, int len);
    void Release() noexcept;
};

// The texts compared as strcmp does.
TOVRBASE_EXPORT bool operator==(Gk_ROString const& a, Gk_ROString const& b);
TOVRBASE_EXPORT bool operator<(Gk_ROString const& a, Gk_ROString const& b);

#endif
