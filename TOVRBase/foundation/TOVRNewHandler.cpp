#include "TOVRNewHandler.h"

#include "TOVRAllocException.h"

#include <new>

namespace {

// What the handler throws: the library's out-of-memory exception, and a std::bad_alloc for the
// allocation functions, which pass nothing else on (a nothrow new turns it into null).
class TOVRHandlerAllocException : public TOVRAllocException, public std::bad_alloc {};

char* TakeReserve() {
    return __atomic_exchange_n(&TOVRNewHandler::_pReserveBuffer, nullptr, __ATOMIC_ACQ_REL);
}

void FreeReserve() {
    delete[] TakeReserve();
}

// One count less, never below 0 (Clean may have taken a count an object still thinks it holds);
// the reserve goes with the last one.
void LowerCount() {
    if (TOVRNewHandler::_refCount.Load() <= 0) return;
    if (TOVRNewHandler::_refCount.AtomicDecrement() == 0) FreeReserve();
}

} // namespace

char* TOVRNewHandler::_pReserveBuffer = nullptr;
TOVRAtomicCounter TOVRNewHandler::_refCount{0};

namespace {

// Installed while the library is loaded; after the two statics above, which it uses.
TOVRNewHandler g_loadTimeHandler;

} // namespace

TOVRNewHandler::TOVRNewHandler() : _previous(nullptr), _remembers(false), _counted(true) {
    ReserveBuffer();
    _refCount.AtomicIncrement();
    SetNewHandler();
}

TOVRNewHandler::~TOVRNewHandler() {
    Reset();
}

void TOVRNewHandler::Reset() {
    if (_remembers) {
        std::set_new_handler(_previous);
        _previous = nullptr;
        _remembers = false;
    }
    if (_counted) {
        _counted = false;
        LowerCount();
    }
}

void TOVRNewHandler::SetNewHandler() {
    _previous = std::set_new_handler(&TOVRNewHandler::NewHandlerFunction);
    _remembers = true;
}

void TOVRNewHandler::ReserveBuffer() {
    if (__atomic_load_n(&_pReserveBuffer, __ATOMIC_ACQUIRE) != nullptr) return;
    // Taking the reserve may itself fail when memory is short: then there is none.
    char* const reserve = new (std::nothrow) char[kReserveSize];
    char* expected = nullptr;
    if (reserve != nullptr &&
        !__atomic_compare_exchange_n(&_pReserveBuffer, &expected, reserve, false, __ATOMIC_ACQ_REL,
                                     __ATOMIC_ACQUIRE))
        delete[] reserve;
}

void TOVRNewHandler::ReleaseBuffer() {
    FreeReserve();
}

void TOVRNewHandler::Clean() {
    LowerCount();
}

void TOVRNewHandler::NewHandlerFunction() {
    FreeReserve();
    throw TOVRHandlerAllocException();
}

int TOVRNewHandler::NewHandlerFuctionForWindows(unsigned long) {
    NewHandlerFunction();
    return 0;
}
