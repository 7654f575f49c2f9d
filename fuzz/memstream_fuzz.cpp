// The memory stream over arbitrary bytes: the first byte sets the byte order, the file type and
// the block's length; the rest of the input is the block and then operations of two bytes each.
// A read that fails must leave the block, the offset and the variable as they were.
#include "TOVRMemStream.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    // Both leading bytes are needed: data[0] for the flags and data[1] for the block's length.
    if (size < 2) return 0;
    bool const nativeOrder = (data[0] & 1) != 0;
    // Cut to what the input holds. With size 10, a data[1] of 200 gives a block of 8 bytes and no
    // operations; a data[1] of 3 leaves 5 bytes, which make two operations, the odd last byte
    // being ignored.
    std::size_t const length = std::min<std::size_t>(data[1], size - 2);
    // Allocated at exactly its length, so an access past the end leaves the allocation instead of
    // landing in the operation bytes. The stream receives the pointer; this function does not
    // delete it.
    unsigned char* block = length != 0 ? new unsigned char[length] : nullptr;
    if (length != 0) std::memcpy(block, data + 2, length);
    TOVRMemStreamHandle s(new TOVRMemStream(block, static_cast<long>(length), nativeOrder));
    s->SetFileType((data[0] & 2) != 0 ? TOVRBinaryFileTypeAsStored : TOVRBinaryFileTypeReversed);
    std::uint8_t const* ops = data + 2 + length;
    std::size_t const opCount = (size - 2 - length) / 2;
    unsigned sink = 0;
    for (std::size_t i = 0; i < opCount; ++i) {
        int const code = ops[2 * i] % 12;
        // Read as signed, from -128 to 127, so that negative counts and offsets occur: the byte
        // 0xFF is -1.
        int const argument = static_cast<signed char>(ops[2 * i + 1]);
        // Taken anew for every operation, since earlier ones may have changed the block; a failed
        // read is compared with the state just before it.
        std::vector<unsigned char> const before(s->GetCompleteBuffer(),
                                                s->GetCompleteBuffer() + s->GetSize());
        long const offset = s->GetOffset();
        switch (code) {
        case 0: {
            unsigned char out[16];
            // The pattern and the -1 in count are marks: if either has changed after a failed
            // Extract, the call wrote to its outputs.
            std::memset(out, 0xA5, sizeof out);
            int count = -1;
            // The remainder keeps the sign, so n lies between -16 and 16 (-20 gives -3) and never
            // exceeds the 16 bytes of out.
            int const n = argument % 17;
            if (!s->Extract(out, n, &count)) {
                for (unsigned char b : out)
                    if (b != 0xA5) std::abort();
                if (count != -1 || s->GetOffset() != offset) std::abort();
                if (std::memcmp(before.data(), s->GetCompleteBuffer(), before.size()) != 0)
                    std::abort();
            } else if (count != n || s->GetOffset() != offset + n) {
                std::abort();
            }
            break;
        }
        case 1:
            s->SetOffsetAt(argument);
            break;
        case 2:
            // Multiples of 4 become the extremes of long, where adding the offset could overflow:
            // 8 gives LONG_MAX, 0 and -4 give LONG_MIN, while 6 stays 6. Wherever the skip leads,
            // the offset must end between -1 and the size, both included.
            s->Skip(argument % 4 == 0 ? (argument > 0 ? LONG_MAX : LONG_MIN) : argument);
            if (s->GetOffset() < -1 || s->GetOffset() > s->GetSize()) std::abort();
            break;
        case 3:
            s->MirrorBuffer(argument);
            break;
        case 4: {
            TOVRString text;
            s->GetString(argument, text);
            sink += static_cast<unsigned>(text.length());
            break;
        }
        case 5: {
            TOVRString text;
            s->GetWString(argument, text);
            sink += static_cast<unsigned>(text.length());
            break;
        }
        case 6: {
            long l = 0;
            unsigned long u = 0;
            double d = 0;
            float f = 0;
            s->ExtractLong(l);
            s->ExtractULong(u);
            s->ExtractDouble(d);
            s->ExtractFloat(f);
            sink += static_cast<unsigned>(l + static_cast<long>(u));
            break;
        }
        case 7: {
            // The argument is at most 127, so a positive count fits both arrays.
            char chars[128];
            s->ExtractChars(chars, argument);
            unsigned char uchars[128];
            s->ExtractUChars(uchars, argument);
            break;
        }
        case 8: {
            unsigned char* b = s->GetBuffer();
            if (b != nullptr) sink += *b;
            break;
        }
        case 9:
            // The mask gives 0 or 1 for negative arguments too, -3 giving 1, so only two values
            // are ever cast.
            s->SetFileType(static_cast<TOVRBinaryFileType>(argument & 1));
            break;
        case 10:
            // The dump leaves the block as it is.
            if (argument % 8 == 0) {
                s->Dump(std::fopen("/dev/null", "w"));
                if (std::memcmp(before.data(), s->GetCompleteBuffer(), before.size()) != 0)
                    std::abort();
            }
            break;
        // Only code 11 gets here. The extractions run in sequence without testing their results,
        // so later ones are tried even after an earlier one has failed; the zeros set beforehand
        // keep the sum defined when a variable is left alone.
        default: {
            short sh = 0;
            unsigned short us = 0;
            int n = 0;
            unsigned int un = 0;
            s->ExtractShort(sh);
            s->ExtractUShort(us);
            s->ExtractInt(n);
            s->ExtractUInt(un);
            s->ExtractWideChar(us);
            sink += static_cast<unsigned>(sh + us + n) + un;
            break;
        }
        }
    }
    return sink == 0xFFFFFFFFu ? 1 : 0;
}
