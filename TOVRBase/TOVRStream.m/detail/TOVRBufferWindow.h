// The largest window of a file byte source, and the way tests and fuzzers make it small so that
// window moves happen on small files.
#ifndef TOVRBUFFERWINDOW_H
#define TOVRBUFFERWINDOW_H

constexpr unsigned long long TOVRBufferMaximumWindow = 0x400000;

// The largest window of file sources made from now on; 0 puts back the 4 MiB. Not for use while
// other threads make sources.
void TOVRSetBufferMaximumWindowForTesting(unsigned long long size);
unsigned long long TOVRGetBufferMaximumWindow();

#endif
