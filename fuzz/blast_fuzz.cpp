// The implode decoder on arbitrary streams, its input served in blocks whose sizes the first byte
// chooses; every delivery but the last must be a full window of 4096 bytes, and the result and
// the bytes must be those of the plain reference decoder.
#include "TOVRBlast.h"
#include "TOVRBlastTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Source {
    std::uint8_t const* data;
    std::size_t size;
    std::size_t position;
    unsigned step;
    std::vector<unsigned char> block;
    bool ended;
};

unsigned Pull(void* context, unsigned char** buf) {
    Source* s = static_cast<Source*>(context);
    // Asked again after it said the input had ended.
    if (s->ended) std::abort();
    if (s->position == s->size) {
        s->ended = true;
        return 0;
    }
    // Sizes 1, 2, 3, ... cycling with the step, up to a few windows.
    s->step = (s->step * 5 + 3) % 9000;
    std::size_t const n = std::min<std::size_t>(s->step + 1, s->size - s->position);
    // A block of its own size, so that a read beyond it shows under the sanitizer.
    s->block.assign(s->data + s->position, s->data + s->position + n);
    s->position += n;
    *buf = s->block.data();
    return static_cast<unsigned>(n);
}

struct Sink {
    std::vector<std::uint8_t> bytes;
    bool sawPartial;
};

int Push(void* context, unsigned char* bytes, unsigned length) {
    Sink* s = static_cast<Sink*>(context);
    if (length == 0 || length > 4096 || s->sawPartial) std::abort();
    if (length < 4096) s->sawPartial = true;
    s->bytes.insert(s->bytes.end(), bytes, bytes + length);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 1) return 0;
    Source source{data + 1, size - 1, 0, data[0], {}, false};
    Sink sink{{}, false};
    int const result = blast(&Pull, &source, &Push, &sink);
    std::vector<std::uint8_t> expected;
    int const reference = tovrtest::ReferenceBlast(data + 1, size - 1, expected);
    if (result != reference || sink.bytes != expected) std::abort();
    return 0;
}
