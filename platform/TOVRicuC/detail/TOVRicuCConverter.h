// The object behind a converter handle: the code page's converter, a clone for conversions with a
// caller's substitute, and the lock that keeps two threads from converting through it at once.
#ifndef TOVRICUCCONVERTER_H
#define TOVRICUCCONVERTER_H

#include <unicode/localpointer.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <mutex>

// Shared by this library's files only, and called directly.
#pragma GCC visibility push(hidden)
namespace tovricuc {

struct Converter {
    // Never given a substitution of ours: a substitution set on a converter survives ucnv_reset,
    // so the caller-substitute conversions run on their own clone instead.
    icu::LocalUConverterPointer own;
    icu::LocalUConverterPointer custom;
    // UTF-8 needs no converter state: it is decoded and encoded directly, without the lock.
    bool utf8 = false;
    // Byte sequences that the last decoding through own substituted (set by its callback).
    std::int32_t toUSubstitutions = 0;
    std::mutex lock;
};

inline Converter* AsConverter(void* h) {
    return static_cast<Converter*>(h);
}

} // namespace tovricuc
#pragma GCC visibility pop

#endif
