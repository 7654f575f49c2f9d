// The failure switch of ThreadCreationFailure: this program's own pthread_create, which the
// standard library's threads (and the kernel's) reach before the system's, passes every call on
// to the next one in the search order unless a failure is due.
#include "ThreadPoolTestSupport.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace {

// Creations left to succeed before the failing one; negative: no failure is due.
std::atomic<int> g_creationsBeforeFailure{-1};

} // namespace

extern "C" int pthread_create(pthread_t* thread, pthread_attr_t const* attributes,
                              void* (*start)(void*), void* argument) {
    typedef int (*Create)(pthread_t*, pthread_attr_t const*, void* (*)(void*), void*);
    static Create const next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    int left = g_creationsBeforeFailure.load();
    while (left > 0 && !g_creationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) return EAGAIN;
    return next(thread, attributes, start, argument);
}

tovrtest::ThreadCreationFailure::ThreadCreationFailure(int succeeding) {
    g_creationsBeforeFailure.store(succeeding);
}

tovrtest::ThreadCreationFailure::~ThreadCreationFailure() {
    g_creationsBeforeFailure.store(-1);
}
