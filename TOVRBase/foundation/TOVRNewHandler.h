// TOVRNewHandler: the allocation-failure handler of the process, with a 1 MiB reserve that it
// gives back when an allocation fails, so that unwinding and the error report still find memory.
// One handler object is installed while the library is loaded.
#ifndef TOVRNEWHANDLER_H
#define TOVRNEWHANDLER_H

#include "TOVRAtomicCounter.h"
#include "TOVRBaseExport.h"

#include <new>

class TOVRBASE_EXPORT TOVRNewHandler {
public:
    // Makes the reserve when there is none, counts this object and installs NewHandlerFunction,
    // remembering the handler it replaced.
    TOVRNewHandler();
    // As Reset(). Throws nothing.
    ~TOVRNewHandler();
    TOVRNewHandler(TOVRNewHandler const&) = delete;
    TOVRNewHandler& operator=(TOVRNewHandler const&) = delete;

    // Puts the remembered handler back and lets go of this object's count, freeing the reserve
    // with the last count. Each object's count goes once, however often it is reset.
    void Reset();
    // Installs NewHandlerFunction again, remembering the handler it replaces (count and reserve
    // untouched).
    void SetNewHandler();

    static void ReserveBuffer();
    static void ReleaseBuffer();
    // Lowers the count (never below 0), freeing the reserve at 0.
    static void Clean();

    // The installed handler: frees the reserve and throws TOVRAllocException. What it throws is
    // also a std::bad_alloc, as every allocation-failure handler must throw, so new(std::nothrow)
    // still gives null.
    static void NewHandlerFunction();
    // The same, in the form of a handler that is given the size asked for.
    static int NewHandlerFuctionForWindows(unsigned long size);

    static constexpr unsigned long kReserveSize = 0x100000;
    // Changed with atomic exchanges: allocations may fail on several threads at once.
    static char* _pReserveBuffer;
    static TOVRAtomicCounter _refCount;

private:
    std::new_handler _previous;
    bool _remembers; // _previous is to be put back
    bool _counted;   // this object holds one count
};

#endif
