// TOVRRegexMatcher: regular-expression matching on text, passed through to the unicode services'
// matcher (ICU's pattern language and flags: case-insensitive 2, comments 4, multi-line 8,
// literal 16, dot-all 32, ...).
#ifndef TOVRREGEXMATCHER_H
#define TOVRREGEXMATCHER_H

#include "TOVRBaseExport.h"
#include "TOVRString.h"

// The matcher searches its own copies of the pattern and the input, so the caller's texts may go
// right after they are given. Positions are UTF-16 indices. Every operation throws TOVRException
// when the matcher has no handle (its pattern had no string object, did not compile, or the
// services ran out of memory); an argument text without a string object gives false.
class TOVRBASE_EXPORT TOVRRegexMatcher {
public:
    TOVRRegexMatcher(TOVRString const& pattern, unsigned flags);
    TOVRRegexMatcher(TOVRString const& pattern, TOVRString const& input, unsigned flags);
    ~TOVRRegexMatcher();
    // The service's matcher refers to this object's own copy of the input.
    TOVRRegexMatcher(TOVRRegexMatcher const&) = delete;
    TOVRRegexMatcher& operator=(TOVRRegexMatcher const&) = delete;

    // Back to the start of the input; true.
    bool Reset();
    // To a position; false for one outside the input.
    bool Reset(int index);
    // Searches a copy of input from then on; false, and the old input kept, for a text without a
    // string object.
    bool Reset(TOVRString const& input);
    // The next match, or the first at or after start.
    bool Find();
    bool Find(int start);
    // Whether the input (from start) begins with a match.
    bool LookingAt();
    bool LookingAt(int start);
    // Whether the whole input (from start) is a match.
    bool Matches();
    bool Matches(int start);
    // Where the last match began and ended; -1 without one.
    int Start();
    int End();
    // The last match into out; false without one.
    bool Group(TOVRString& out);
    // The input with its first (or every) match replaced ("$1" stands for a group) into out.
    bool ReplaceFirst(TOVRString const& replacement, TOVRString& out);
    bool ReplaceAll(TOVRString const& replacement, TOVRString& out);

private:
    void* ICUpImpl;
    TOVRString input;
    TOVRString pattern;
};

#endif
