/*
 * Returns a kernel-tagged block, prefix included, to the modelling kernel's allocator.
 */
#include "TOVRTaggedBlock.h"

#include "tovtesk.h"

void TOVRTaggedBlock::FreeToKernel(void* block) noexcept {
    tesk_discard(block, 12, 0);
}
