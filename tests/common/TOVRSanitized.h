// Whether the test program runs under AddressSanitizer, whose shadow memory and red zones come on
// top of what a program keeps: the tests that bound memory allow for it.
#ifndef TOVRSANITIZED_H
#define TOVRSANITIZED_H

namespace tovrtest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace tovrtest

#endif
