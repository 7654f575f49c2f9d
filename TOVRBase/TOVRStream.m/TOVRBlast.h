// blast: decodes data compressed in the PKWare Data Compression Library's implode format (not
// the implode method of ZIP archives); blastdecompressFile drives it from one open file to another.
#ifndef TOVRBLAST_H
#define TOVRBLAST_H

#include "TOVRBaseExport.h"

#include <cstdio>

// Gives the next block of input: sets *buf to its first byte and returns its size; 0 when no input
// is left. The block stays valid until the next call.
typedef unsigned (*TOVRBlastInput)(void* context, unsigned char** buf);
// Takes length decoded bytes; returns 0 when it took them, anything else when it failed.
typedef int (*TOVRBlastOutput)(void* context, unsigned char* bytes, unsigned length);

// Both are exported under their plain names, without argument signatures.
extern "C" {

// Decodes one stream. Input is pulled only when a bit is needed and the current block is used
// up; decoded bytes are pushed in blocks of 4096, the last block holding the rest. Returns
//    0  the end code was read and all output was delivered;
//    1  the output callback failed;
//    2  the input ran out before the end code;
//   -1  the first header byte (literal mode) is neither 0 nor 1;
//   -2  the second header byte (dictionary size) is not 4, 5 or 6;
//   -3  a copy reaches back before the start of the output.
// The bytes decoded before a failure of input or a bad copy are still delivered. Several decodes
// may run at once: the decoder keeps no state outside the call. Without an input callback the
// result is 2, without an output callback 1.
TOVRBASE_EXPORT int blast(TOVRBlastInput in, void* inContext, TOVRBlastOutput out,
                          void* outContext);

// blast from the stream in to the stream out, reading 16384 bytes at a time; a null in reads as no
// input and a null out fails at its first write. Either stream stays open.
TOVRBASE_EXPORT int blastdecompressFile(FILE* in, FILE* out);
}

#endif
