// The binary parse buffer over a memory block, driven by operations decoded from the input (see
// BufferFuzzOps.h). Only the documented end of the data, Gk_Exception, is caught.
#include "BufferFuzzOps.h"

namespace {

unsigned RunBinary(TOVRDefaultBinaryBuffer& buffer, int code, std::uint32_t argument) {
    unsigned sink = 0;
    TOVRString text;
    switch (code) {
    case 24:
        buffer.ReadUTF8String(text, tovrfuzz::Count(argument));
        sink += tovrfuzz::Touch(text);
        break;
    case 25: {
        int const count = tovrfuzz::Count(argument);
        buffer.ReadWString(count, text);
        sink += tovrfuzz::Touch(text);
        break;
    }
    case 26: {
        int const count = tovrfuzz::ArrayCount(argument);
        std::vector<unsigned char> out(static_cast<std::size_t>(std::max(count, 0)) + 1);
        long const position = static_cast<long>(argument % (buffer.GetFileSize() + 4));
        buffer.GetBytes(position, count, out.data());
        for (unsigned char byte : out)
            sink += byte;
        break;
    }
    case 27: {
        unsigned char out[16];
        unsigned long const width = argument % 17;
        if (buffer.GetBufferBasedOnEndianNess(width, out).IsSuccess())
            for (unsigned long i = 0; i < width; ++i)
                sink += out[i];
        break;
    }
    case 28:
        buffer.SetEndianness(static_cast<TOVRDefaultBinaryBuffer::TOVREndianMode>(argument & 1));
        break;
    case 29:
        sink += buffer.IsEndOfBuffer() + buffer.IsCurrentOffsetValid();
        break;
    case 30: {
        unsigned long long value = 0;
        float f = 0;
        unsigned short us = 0;
        buffer.ReadULngLng(value);
        buffer.ReadFloat(f);
        buffer.ReadUShort(us);
        sink += static_cast<unsigned>(value) + us;
        break;
    }
    case 31: {
        // A count read from the data itself, in the current byte order.
        int count = 0;
        if (buffer.ReadInt(count).IsSuccess()) {
            buffer.ReadWString(count, text);
            sink += tovrfuzz::Touch(text);
        }
        break;
    }
    default:
        sink += tovrfuzz::RunCommon(buffer, code, argument);
        break;
    }
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    tovrfuzz::Input const input = tovrfuzz::Decode(data, size);
    TOVRDefaultBinaryBuffer buffer(reinterpret_cast<unsigned char const*>(input.data.data()),
                                   static_cast<unsigned int>(input.data.size()));
    unsigned sink = 0;
    for (auto const& op : input.ops) {
        try {
            sink += RunBinary(buffer, op.first % 32, op.second);
        } catch (Gk_Exception const&) {
            // The end of the data; reading goes on as a translator's loop would.
        }
    }
    unsigned volatile kept = sink;
    (void)kept;
    return 0;
}
