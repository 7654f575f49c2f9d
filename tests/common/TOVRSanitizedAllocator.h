// TOVR_TEST_SANITIZED_ALLOCATOR: defined where a sanitizer's allocator stands in for the
// standard one. It never calls the allocation-failure handler, and it stops the program on a
// hopeless size instead of failing the allocation, so the tests of those paths are skipped there.
#ifndef TOVRSANITIZEDALLOCATOR_H
#define TOVRSANITIZEDALLOCATOR_H

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOVR_TEST_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOVR_TEST_SANITIZED_ALLOCATOR 1
#endif
#endif

#endif
