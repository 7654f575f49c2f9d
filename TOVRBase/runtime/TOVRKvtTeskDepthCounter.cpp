#include "TOVRKvtTeskDepthCounter.h"

#include "TOVREnvironmentFlag.h"
#include "TOVRTeskSetUp.h"

#include "tovtesk.h"

namespace {

// In this order at load: the kernel's memory manager, the kernel thread-local depth, the flag.
TOVRTeskSetUp const g_teskSetUp;
safe_integer_type g_depth(0);
bool const g_doNotPropagateAccessViolations =
    TOVRIsEnvironmentFlagOn("KVT_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS");

} // namespace

TOVRKvtTeskDepthCounter::TOVRKvtTeskDepthCounter() {
    ++*g_depth.address();
}

TOVRKvtTeskDepthCounter::~TOVRKvtTeskDepthCounter() {
    --*g_depth.address();
}

int TOVRKvtTeskDepthCounter::GetCurrentDepthCount() {
    return g_depth;
}

bool TOVRKvtTeskDepthCounter::ShouldPropagateAccessViolations() {
    return !g_doNotPropagateAccessViolations;
}
