#include "TOVRBlast.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// --- the codes ---------------------------------------------------------------------------------
// Code lengths in compact form: each byte is a run of symbols, its low four bits their code length
// and its high four bits plus one the number of symbols in the run.
constexpr std::array<std::uint8_t, 98> kLiteralLengths = {
    11, 124, 8,   7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
    7,  6,   7,   8,   7,   6,   55,  8,  23, 24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
    7,  24,  6,   11,  9,   6,   7,   22, 7,  11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
    8,  12,  5,   38,  5,   38,  5,   11, 7,  5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
constexpr std::array<std::uint8_t, 6> kLengthLengths = {2, 35, 36, 53, 38, 23};
constexpr std::array<std::uint8_t, 7> kDistanceLengths = {2, 20, 53, 230, 247, 151, 248};
// The shortest copy length of each length symbol, and its count of extra bits.
constexpr std::uint16_t kBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::uint8_t kExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// The length that ends the stream.
constexpr unsigned kEndLength = 519;

constexpr unsigned kEntryLengthShift = 8;

constexpr unsigned Log2(std::size_t n) {
    return n > 1 ? 1 + Log2(n / 2) : 0;
}

// A lookup table over the next Bits input bits (the first bit in the lowest place): each entry is
// the symbol whose code those bits begin with, and the code's length above kEntryLengthShift.
template <unsigned Bits>
using CodeTable = std::array<std::uint16_t, std::size_t(1) << Bits>;

// Codes are canonical: the codes of one length are consecutive numbers given in symbol order,
// shorter codes first, the first code of each length being (the previous length's first code +
// its count) * 2. They stand in the stream most significant bit first and with every bit inverted.
template <unsigned Symbols, unsigned Bits, std::size_t N>
constexpr CodeTable<Bits> BuildCode(std::array<std::uint8_t, N> const& compact) {
    std::uint8_t length[Symbols] = {};
    unsigned symbol = 0;
    for (std::uint8_t run : compact)
        for (unsigned n = (run >> 4) + 1u; n > 0 && symbol < Symbols; --n)
            length[symbol++] = run & 15;
    unsigned count[16] = {};
    for (std::uint8_t len : length)
        ++count[len];
    unsigned next[16] = {};
    unsigned first = 0;
    for (unsigned len = 1; len < 16; ++len) {
        next[len] = first;
        first = (first + count[len]) << 1;
    }
    CodeTable<Bits> table = {};
    for (unsigned s = 0; s < Symbols; ++s) {
        unsigned const len = length[s];
        if (len == 0 || len > Bits) continue;
        unsigned const code = next[len]++;
        unsigned raw = 0;
        for (unsigned i = 0; i < len; ++i)
            raw |= (((code >> (len - 1 - i)) & 1u) ^ 1u) << i;
        for (unsigned index = raw; index < table.size(); index += 1u << len)
            table[index] = static_cast<std::uint16_t>(s | (len << kEntryLengthShift));
    }
    return table;
}

// Every bit sequence begins with exactly one code of the table.
template <unsigned Bits>
constexpr bool IsComplete(CodeTable<Bits> const& table) {
    for (std::uint16_t entry : table)
        if ((entry >> kEntryLengthShift) == 0) return false;
    return true;
}

// The longest codes: 13 bits for literals, 7 for lengths, 8 for distances.
constexpr unsigned kLiteralBits = 13;
constexpr unsigned kLengthBits = 7;
constexpr unsigned kDistanceBits = 8;

// Built by the compiler: nothing to set up at run time, nothing that two threads could race on.
constexpr CodeTable<kLiteralBits> kLiteralCode = BuildCode<256, kLiteralBits>(kLiteralLengths);
constexpr CodeTable<kLengthBits> kLengthCode = BuildCode<16, kLengthBits>(kLengthLengths);
constexpr CodeTable<kDistanceBits> kDistanceCode = BuildCode<64, kDistanceBits>(kDistanceLengths);
static_assert(IsComplete<kLiteralBits>(kLiteralCode), "the literal code is complete");
static_assert(IsComplete<kLengthBits>(kLengthCode), "the length code is complete");
static_assert(IsComplete<kDistanceBits>(kDistanceCode), "the distance code is complete");

// --- the decoder -------------------------------------------------------------------------------
constexpr unsigned kWindow = 4096;
// The output buffer holds this many windows, history included, before its end moves to its front.
constexpr unsigned kBufferWindows = 2;
// The most bits one literal or copy takes: 1 + 7 + 8 + 8 + 6 for the longest copy.
constexpr unsigned kTokenBits = 32;
// Not a result: the token was decoded and the stream goes on.
constexpr int kGoOn = 100;

class Decoder {
public:
    Decoder(TOVRBlastInput in, void* inContext, TOVRBlastOutput out, void* outContext)
        : _in(in), _inContext(inContext), _out(out), _outContext(outContext) {}

    int Run();

private:
    // Moves bytes of the current block into the bit buffer, up to at least 57 bits; never asks
    // for the next block.
    void Load() {
        if (_left >= 8) {
            // Eight bytes at once: those beyond the whole bytes taken are the true next bits, so
            // loading them again later gives the same bits.
            std::uint64_t word;
            std::memcpy(&word, _next, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            word = __builtin_bswap64(word);
#endif
            _bits |= word << _count;
            unsigned const taken = (63 - _count) >> 3;
            _next += taken;
            _left -= taken;
            _count += taken * 8;
            return;
        }
        while (_left != 0 && _count <= 56) {
            _bits |= std::uint64_t(*_next++) << _count;
            _count += 8;
            --_left;
        }
    }

    // The next block; false when the input has ended.
    bool Pull() {
        unsigned char* block = nullptr;
        unsigned const size = _in(_inContext, &block);
        if (size == 0 || block == nullptr) return false;
        _next = block;
        _left = size;
        return true;
    }

    // At least n (<= 57) bits in the buffer, asking for blocks only as long as they are needed;
    // false when the input ends first.
    bool Need(unsigned n) {
        while (_count < n) {
            if (_left == 0 && !Pull()) return false;
            Load();
        }
        return true;
    }

    void Drop(unsigned n) {
        _bits >>= n;
        _count -= n;
    }

    template <bool Checked>
    bool Bits(unsigned n, unsigned& value) {
        if (Checked && !Need(n)) return false;
        value = static_cast<unsigned>(_bits & ((std::uint64_t(1) << n) - 1));
        Drop(n);
        return true;
    }

    // Near the end of the input the buffer may hold fewer bits than the longest code: a code is
    // known as soon as the bits it needs are there, whatever follows them, so blocks are asked for
    // only while the bits at hand do not settle it.
    template <bool Checked, std::size_t Size>
    bool Symbol(std::array<std::uint16_t, Size> const& table, unsigned& symbol) {
        constexpr unsigned TableBits = Log2(Size);
        constexpr std::uint64_t mask = (std::uint64_t(1) << TableBits) - 1;
        if (Checked) {
            for (;;) {
                Load();
                if (_count >= TableBits) break;
                if ((table[_bits & mask] >> kEntryLengthShift) <= _count) break;
                if (_left == 0 && !Pull()) return false;
            }
        }
        std::uint16_t const entry = table[_bits & mask];
        symbol = entry & 0xFFu;
        Drop(entry >> kEntryLengthShift);
        return true;
    }

    // Passes a full window on once the output holds one; false when the output callback failed.
    // A token adds at most 518 bytes, so one delivery per token keeps up.
    bool Deliver() {
        if (_pos - _start < kWindow) return true;
        if (_out(_outContext, _buffer + _start, kWindow) != 0) return false;
        _start += kWindow;
        _first = false;
        if (_start == kBufferWindows * kWindow) {
            // Keep one window of history before what is not yet delivered.
            unsigned const drop = _start - kWindow;
            std::memmove(_buffer, _buffer + drop, _pos - drop);
            _start -= drop;
            _pos -= drop;
        }
        return true;
    }

    // Appends length bytes from distance back; a copy longer than its distance repeats the bytes
    // it has just written. Pieces of eight may write up to seven bytes beyond the copy, into the
    // slack where nothing is kept yet.
    void Copy(unsigned distance, unsigned length) {
        unsigned char* to = _buffer + _pos;
        unsigned char const* from = to - distance;
        _pos += length;
        if (distance >= 8) {
            for (unsigned i = 0; i < length; i += 8)
                std::memcpy(to + i, from + i, 8);
        } else {
            for (unsigned i = 0; i < length; ++i)
                to[i] = from[i];
        }
    }

    // One literal or copy; a result of blast when the stream ends here, else kGoOn. Unchecked, the
    // buffer holds the kTokenBits that any token takes.
    template <bool Checked>
    int Token() {
        unsigned flag = 0;
        if (!Bits<Checked>(1, flag)) return 2;
        if (flag == 0) {
            unsigned literal = 0;
            bool const got =
                _codedLiterals ? Symbol<Checked>(kLiteralCode, literal) : Bits<Checked>(8, literal);
            if (!got) return 2;
            _buffer[_pos++] = static_cast<unsigned char>(literal);
            return Deliver() ? kGoOn : 1;
        }
        unsigned symbol = 0;
        unsigned extra = 0;
        if (!Symbol<Checked>(kLengthCode, symbol) || !Bits<Checked>(kExtra[symbol], extra))
            return 2;
        unsigned const length = kBase[symbol] + extra;
        if (length == kEndLength) return 0;
        unsigned const low = length == 2 ? 2 : _dictionaryBits;
        unsigned high = 0;
        unsigned lowBits = 0;
        if (!Symbol<Checked>(kDistanceCode, high) || !Bits<Checked>(low, lowBits)) return 2;
        unsigned const distance = (high << low) + lowBits + 1;
        // Before the first delivery there is no earlier output to reach into.
        if (_first && distance > _pos - _start) return -3;
        Copy(distance, length);
        return Deliver() ? kGoOn : 1;
    }

    int Decode() {
        unsigned mode = 0;
        if (!Bits<true>(8, mode)) return 2;
        if (mode > 1) return -1;
        unsigned dictionary = 0;
        if (!Bits<true>(8, dictionary)) return 2;
        if (dictionary < 4 || dictionary > 6) return -2;
        _codedLiterals = mode == 1;
        _dictionaryBits = dictionary;
        for (;;) {
            if (_count < kTokenBits) Load();
            int const result = _count >= kTokenBits ? Token<false>() : Token<true>();
            if (result != kGoOn) return result;
        }
    }

    TOVRBlastInput _in;
    void* _inContext;
    unsigned char const* _next = nullptr;
    unsigned _left = 0;
    std::uint64_t _bits = 0;
    unsigned _count = 0;
    TOVRBlastOutput _out;
    void* _outContext;
    bool _codedLiterals = false;
    unsigned _dictionaryBits = 0;
    // The output: a window of history (once one has been delivered), then what is not yet
    // delivered from _start to _pos, then slack for one token and the pieces of a copy.
    unsigned _start = 0;
    unsigned _pos = 0;
    bool _first = true;
    unsigned char _buffer[kBufferWindows * kWindow + 1024];
};

int Decoder::Run() {
    int result = Decode();
    // Header errors come before any output; a failed output has been told already.
    if ((result == 0 || result == 2 || result == -3) && _pos != _start &&
        _out(_outContext, _buffer + _start, _pos - _start) != 0 && result == 0)
        result = 1;
    return result;
}

// The file driver's input: its own hold area, so that files may be decoded on several threads.
constexpr std::size_t kHold = 16384;
struct FileInput {
    FILE* file;
    unsigned char hold[kHold];
};

unsigned ProcessInBuffer(void* in, unsigned char** buf) {
    FileInput* input = static_cast<FileInput*>(in);
    if (input->file == nullptr) return 0;
    *buf = input->hold;
    return static_cast<unsigned>(std::fread(input->hold, 1, kHold, input->file));
}

int ProcessOutBuffer(void* out, unsigned char* bytes, unsigned length) {
    FILE* file = static_cast<FILE*>(out);
    if (file == nullptr) return 1;
    return std::fwrite(bytes, 1, length, file) < length ? 1 : 0;
}

} // namespace

extern "C" int blast(TOVRBlastInput in, void* inContext, TOVRBlastOutput out, void* outContext) {
    // Without a source nothing can be read; without a sink nothing can be delivered.
    if (in == nullptr) return 2;
    if (out == nullptr) return 1;
    Decoder decoder(in, inContext, out, outContext);
    return decoder.Run();
}

extern "C" int blastdecompressFile(FILE* in, FILE* out) {
    FileInput input{in, {}};
    return blast(&ProcessInBuffer, &input, &ProcessOutBuffer, out);
}
