// The kernel allocator's allocation, shared by TOVRTeskMemoryManager and the memory manager. Kept
// out of the exported interface so that the memory manager's calls bind directly, not through the
// library's symbol table.
#ifndef TOVRTESKALLOCATE_H
#define TOVRTESKALLOCATE_H

// What TOVRTeskMemoryManager::Allocate gives.
__attribute__((visibility("hidden"))) void* TOVRTeskAllocate(unsigned long n);

#endif
