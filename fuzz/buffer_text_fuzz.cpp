// The text parse buffer over a memory block, driven by operations decoded from the input (see
// BufferFuzzOps.h). The text buffer throws nothing: any exception is a fault.
#include "BufferFuzzOps.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    tovrfuzz::Input const input = tovrfuzz::Decode(data, size);
    TOVRDefaultTxtBuffer buffer(reinterpret_cast<unsigned char const*>(input.data.data()),
                                static_cast<unsigned int>(input.data.size()));
    unsigned volatile sink = tovrfuzz::RunTextOps(buffer, input);
    (void)sink;
    return 0;
}
