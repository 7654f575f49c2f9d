// The archive reader over arbitrary bytes: the first byte picks how many bytes the stream hands
// over per call, and every following record starts with an operation byte.
#include "TOVRArchive.h"
#include "TOVRInputStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Hands out the caller's bytes in pieces of at most _step and counts them in _position. It keeps
// only the pointer, so the data must outlive it.
class BytesStream : public TOVRInputStream {
public:
    BytesStream(std::uint8_t const* data, std::size_t size, int step)
        : _data(data), _size(size), _step(step) {}
    TOVRInputStream* duplicate() override { return nullptr; }
    // At the end the answer is -1 even for a request of zero or less; before the end such a
    // request gives 0. Sorting these out first matters, since a negative n cast to size_t would be
    // huge and no longer limit the copy.
    int read(char* out, int n) override {
        if (n <= 0 || _position >= _size) return _position >= _size ? -1 : 0;
        // The smallest of request, step and remainder wins: n 10, step 4 and 3 bytes left give 3.
        std::size_t const k = std::min<std::size_t>(
            {static_cast<std::size_t>(n), static_cast<std::size_t>(_step), _size - _position});
        std::memcpy(out, _data + _position, k);
        _position += k;
        return static_cast<int>(k);
    }
    std::size_t Position() const { return _position; }
    bool AtEnd() const { return _position >= _size; }

private:
    std::uint8_t const* _data;
    std::size_t _size;
    int _step;
    std::size_t _position = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 1) return 0;
    // The step runs from 1 to 16 (a first byte of 47 gives 16). It is never 0, with which read
    // would return 0 for ever and the loop below would not advance.
    BytesStream stream(data + 1, size - 1, 1 + data[0] % 16);
    TOVRArchive archive(&stream);
    unsigned sink = 0;
    while (!stream.AtEnd()) {
        // The try sits inside the loop, so a refused record ends only itself and the next
        // operation byte comes from wherever the stream then stands.
        try {
            unsigned char op = 0;
            archive >> op;
            switch (op % 8) {
            case 0: {
                TOVRString text;
                archive.RestoreCString(text);
                sink += static_cast<unsigned>(text.length());
                break;
            }
            case 1:
                sink += archive.RestoreCount();
                break;
            case 2: {
                TOVRString name;
                unsigned short tag = 0;
                archive.RestoreClassObject(name, &tag);
                sink += tag;
                break;
            }
            case 3: {
                unsigned short tag = 0;
                archive.RestoreClassObject("CObject", &tag);
                break;
            }
            case 4: {
                double d = 0;
                long l = 0;
                float f = 0;
                archive >> d >> l >> f;
                sink += static_cast<unsigned>(l);
                break;
            }
            case 5: {
                // The length is a single byte, so at most 255 bytes are asked for.
                char bytes[300];
                unsigned char n = 0;
                archive >> n;
                archive.Read(bytes, n);
                sink += static_cast<unsigned>(TOVRIsnan(bytes));
                break;
            }
            // Remainders 6 and 7 both land here.
            default:
                sink += archive.GetCStringLength();
                break;
            }
        } catch (TOVRArchiveException const& e) {
            // Only these two codes are accepted as an answer to bad bytes. Exceptions of other
            // types are not caught and end the run.
            if (e.code != TOVRArchiveException::ShortRead &&
                e.code != TOVRArchiveException::NotANumber)
                std::abort();
        }
        // Checked after failed records too: the archive's count must equal the bytes the stream
        // really handed over, however small the pieces. The sign is tested before the cast to an
        // unsigned type.
        if (archive.GetBytesRead() < 0 ||
            static_cast<std::size_t>(archive.GetBytesRead()) != stream.Position())
            std::abort();
    }
    return sink == 0xFFFFFFFFu ? 1 : 0;
}
