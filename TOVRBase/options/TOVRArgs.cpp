/*
 * Scans a program's arguments with two cursors, one over the arguments and one over the letters
 * inside an open cluster. GetNextOption uses up the cluster's letters before it searches on from
 * the position, while GetOptionArgument, GetNextArg and Shift move the position alone, so an
 * option's argument can be taken between two letters. The caller's strings are handed out without
 * being copied.
 */
#include "TOVRArgs.h"

#include <cstring>

// A null vector or a count of zero gives the last index -1, and then no argument is ever read. The
// backward loop finds the last argument starting with '-' once, so that AreThereOneMoreOptions is
// a plain comparison; the index stays 0 when there is none.
TOVRArgs::TOVRArgs(int argc, char** argv)
    : _lastIndex(argv != nullptr && argc > 0 ? argc - 1 : -1), _argv(argv), _position(0),
      _lastOptionIndex(0), _clusterOpen(false), _clusterLetter('?'), _clusterPosition(0),
      _clusterArgument(0) {
    for (int i = _lastIndex; i >= 0; --i)
        if (Arg(i)[0] == '-') {
            _lastOptionIndex = i;
            break;
        }
}

TOVRArgs::~TOVRArgs() {
    _lastIndex = 0;
    _argv = nullptr;
    _position = 0;
    _lastOptionIndex = 0;
    _clusterOpen = false;
    _clusterLetter = '?';
    _clusterPosition = 0;
    _clusterArgument = 0;
}

char const* TOVRArgs::Arg(int i) const {
    char const* const argument = i >= 0 && i <= _lastIndex ? _argv[i] : nullptr;
    return argument != nullptr ? argument : "";
}

void TOVRArgs::Write(int* index, int value) {
    if (index != nullptr) *index = value;
}

// Comparing over the length of text alone makes it a prefix: "ver" finds "version". In a table of
// "output" and "o:", the text "o" gives 0, as the earlier name wins.
int TOVRArgs::PrefixMatch(int n, char const* const* names, char const* text) {
    std::size_t const length = std::strlen(text);
    for (int i = 0; i < n; ++i)
        if (names[i] != nullptr && std::strncmp(names[i], text, length) == 0) return i;
    return -1;
}

// The caller reports this first letter itself, so GetNextOption steps on before it reads.
void TOVRArgs::OpenCluster(int argument) {
    _clusterOpen = true;
    _clusterArgument = argument;
    _clusterPosition = 1;
    _clusterLetter = Arg(argument)[1];
}

char* TOVRArgs::GetNextArg() {
    if (_position >= _lastIndex) return nullptr;
    ++_position;
    return _argv[_position];
}

bool TOVRArgs::IsLetterAnOption(int n, char const* const* names, char letter, int* index) {
    for (int i = 0; names != nullptr && i < n; ++i) {
        char const* const name = names[i];
        if (name == nullptr || name[0] != letter || name[0] == '\0') continue;
        if (name[1] == '\0' || (name[1] == ':' && name[2] == '\0')) {
            Write(index, i);
            return true;
        }
    }
    Write(index, -1);
    return false;
}

bool TOVRArgs::GetNextOption(int n, char const* const* names, int* index) {
    if (_clusterOpen) {
        char const* const cluster = Arg(_clusterArgument);
        // Never past the terminator: the position moves one letter at a time and stops there.
        if (cluster[_clusterPosition] != '\0') ++_clusterPosition;
        char const letter = cluster[_clusterPosition];
        if (letter != '\0') {
            _clusterLetter = letter;
            if (n < 1 || names == nullptr) {
                Write(index, -1);
                return false;
            }
            return IsLetterAnOption(n, names, letter, index);
        }
        // An exhausted cluster does not end the call: the search goes on below from the position.
        _clusterOpen = false;
        _clusterLetter = '?';
        _clusterPosition = 0;
    }
    if (n < 1 || names == nullptr) return false;
    for (int i = _position + 1; i <= _lastIndex; ++i) {
        char const* const argument = Arg(i);
        if (argument[0] != '-') continue;
        // Whole names go first, so "-xvf" opens a cluster only if no name in the table begins with
        // "xvf".
        int const found = PrefixMatch(n, names, argument + 1);
        if (found >= 0) {
            Write(index, found);
            _position = i;
            return true;
        }
        int letter = -1;
        if (argument[1] != '\0' && IsLetterAnOption(n, names, argument[1], &letter)) {
            Write(index, letter);
            _position = i;
            OpenCluster(i);
            return true;
        }
    }
    return false;
}

bool TOVRArgs::IsAnOption(int n, char const* const* names, char const* text, int* index) {
    if (text == nullptr || text[0] != '-' || n < 1 || names == nullptr) {
        Write(index, -1);
        return false;
    }
    int const found = PrefixMatch(n, names, text + 1);
    if (found >= 0) {
        Write(index, found);
        return true;
    }
    int letter = -1;
    if (text[1] != '\0' && IsLetterAnOption(n, names, text[1], &letter)) {
        Write(index, letter);
        char const* const current = Arg(_position);
        if (text == current || std::strcmp(text, current) == 0) OpenCluster(_position);
        return true;
    }
    Write(index, -1);
    return false;
}

bool TOVRArgs::AreThereOneMoreOptions() const {
    return _position < _lastOptionIndex;
}

bool TOVRArgs::GetOptionArgument(char** argument) {
    if (_position >= _lastIndex) return false;
    char* const next = _argv[_position + 1];
    // The test is on '-' alone, so a negative number such as "-5" is not taken as an argument.
    if (next == nullptr || next[0] == '-') return false;
    if (argument != nullptr) *argument = next;
    ++_position;
    return true;
}

bool TOVRArgs::Shift() {
    // The position may go one past the end. With last index 2, a shift at 2 moves to 3 and returns
    // false, and a shift at 3 changes nothing.
    if (_position > _lastIndex) return false;
    bool const before = _position < _lastIndex;
    ++_position;
    return before;
}
