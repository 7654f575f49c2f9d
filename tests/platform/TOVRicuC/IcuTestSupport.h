// Test helper for the unicode-services tests: owns one string object of the services and gives it
// back when the test is done with it.
#ifndef ICUTESTSUPPORT_H
#define ICUTESTSUPPORT_H

#include "TOVRUnicodeStringFactory.h"

struct Str {
    explicit Str(void* handle) : h(handle) {}
    ~Str() { TOVRUnicodeStringFactory::destroy(h); }
    Str(Str const&) = delete;
    Str& operator=(Str const&) = delete;
    void* h;
};

#endif
