// Texts of the options subsystem: option names split into tokens, texts as they go into messages
// (US-ASCII, never null), and text files opened for reading.
#ifndef TOVROPTIONSTEXT_H
#define TOVROPTIONSTEXT_H

#include "TOVROptionToken.h"
#include "TOVRString.h"

#include "TOVRFilePath.h"
#include "TOVRResult.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The US-ASCII form of a text, every character it cannot hold written '_'; the empty string when
// no form can be made. Safe to pass to printf as a "%s" argument.
std::string TOVROptionsAscii(TOVRString const& text);

// The '.'-tokens of an option name as TOVRStringTokenizer splits it: every separator ends a token,
// so empty tokens count, and the empty text has none. As keys, ready for the children maps.
std::vector<TOVROptionToken::OptionString> TOVROptionNameTokens(TOVRString const& name);

// A stream reading the file (close-on-exec) when the path names a regular file, else null. Only a
// regular file can be read to an end: a FIFO without a writer would block the open for ever, and
// a device such as /dev/zero never ends. The open itself never blocks, and nothing is read from
// what is refused.
FILE* TOVROptionsOpenRegularFile(TOVRFilePath const& path);

// Opens the file (a regular file only), hands the stream to read and closes it after: read's
// result, TOVR_E_INVALID_ARGUMENT for an empty path, TOVR_E_FILE_OPEN when the file cannot be
// opened or is not a regular file.
template <class Read>
TOVRResult TOVROptionsReadTextFile(TOVRFilePath const& path, Read read) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    if (!path.IsValid()) return result;
    std::unique_ptr<FILE, int (*)(FILE*)> const stream(TOVROptionsOpenRegularFile(path),
                                                       &std::fclose);
    result = TOVR_E_FILE_OPEN;
    if (!stream) return result;
    result = read(stream.get());
    return result;
}

#endif
