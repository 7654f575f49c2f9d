// The global operator new of the stream test program, with a record of the largest request made
// on a thread while a tovrtest::LargestAllocation lives there.
#include "BufferTestSupport.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_recording = false;
thread_local std::size_t t_largest = 0;

void* Allocate(std::size_t size) {
    if (t_recording && size > t_largest) t_largest = size;
    void* const p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

// Every form that the default delete forms free: the library also allocates without exceptions.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
    try {
        return Allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, std::nothrow_t const&) noexcept {
    try {
        return Allocate(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

void operator delete(void* p, std::nothrow_t const&) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::nothrow_t const&) noexcept {
    std::free(p);
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tovrtest {

LargestAllocation::LargestAllocation() {
    t_largest = 0;
    t_recording = true;
}

LargestAllocation::~LargestAllocation() {
    t_recording = false;
}

std::size_t LargestAllocation::Size() const {
    return t_largest;
}

} // namespace tovrtest
