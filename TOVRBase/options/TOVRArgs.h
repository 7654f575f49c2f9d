// TOVRArgs: a scanner of a program's arguments for the options of a caller's table: long options
// by any prefix of their name, clusters of one-letter options in one argument (-xvf), and the
// arguments that follow options. For the command-line tools and test programs of the family.
#ifndef TOVRARGS_H
#define TOVRARGS_H

#include "TOVRBaseExport.h"

// The table is an array of n option names; a name ending in ':' marks an option that takes an
// argument (the ':' is no part of the name for one-letter matching), and a one-letter option is a
// name of one character besides that ':'. A null name matches nothing. Index outputs may be null
// (nothing is written then).
//
// The scanner walks the caller's vector, which must outlive it, and only moves forward. A cluster
// of letters is read from its own argument, whatever the position does meanwhile: after
// "-xyf file.tar -v" gave x, y, f and file.tar, the next option is still v.
class TOVRBASE_EXPORT TOVRArgs {
public:
    // The position starts at the program's name (0).
    TOVRArgs(int argc, char** argv);
    ~TOVRArgs();

    // The argument after the position, moving there; null at the last argument.
    char* GetNextArg();
    // The next letter of the open cluster (its option's index and true, or -1 and false for a
    // letter that is no option; the cluster stays open). Otherwise, from after the position, the
    // first argument starting with '-' that names an option: the first name in table order that
    // begins with the text after '-' (so "-" alone names the first), else a cluster opened on it
    // when its first letter is a one-letter option; unknown options are passed over. The position
    // moves to that argument. False, nothing changed, when no option is left.
    bool GetNextOption(int n, char const* const* names, int* index);
    // The table index of the one-letter option of that letter, or -1 and false.
    bool IsLetterAnOption(int n, char const* const* names, char letter, int* index);
    // GetNextOption's tests on one text, without moving the position; a cluster is opened only
    // when the text is the argument at the position.
    bool IsAnOption(int n, char const* const* names, char const* text, int* index);
    // Whether an argument starting with '-' comes after the position.
    bool AreThereOneMoreOptions() const;
    // The argument after the position when there is one that does not start with '-': into
    // argument (when not null), the position moving to it; otherwise false, nothing changed.
    bool GetOptionArgument(char** argument);
    // Moves the position one on unless it is past the last argument already; whether the old
    // position was before the last argument.
    bool Shift();

private:
    char const* Arg(int i) const;
    // The table index of the first name that begins with text, or -1.
    static int PrefixMatch(int n, char const* const* names, char const* text);
    static void Write(int* index, int value);
    void OpenCluster(int argument);

    int _lastIndex;
    char** _argv;
    int _position;
    int _lastOptionIndex;
    bool _clusterOpen;
    char _clusterLetter;
    int _clusterPosition;
    int _clusterArgument; // the argument the cluster's letters are read from
};

#endif
