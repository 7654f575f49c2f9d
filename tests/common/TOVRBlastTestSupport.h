// Test helpers for the implode decoder: an encoder that writes DCL implode streams (greedy
// matching over a hash chain), and a plain bit-at-a-time decoder written straight from the format
// (the reference the tests, the fuzzer and the benchmark compare blast with).
#ifndef TOVRBLASTTESTSUPPORT_H
#define TOVRBLASTTESTSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tovrtest {

// The format's code lengths, compact (low four bits: length, high four bits + 1: run) and
// expanded, with the copy-length bases and their extra bits.
struct ImplodeFormat {
    // One byte stands for a run of equal lengths: 0x42 means 4 + 1 = 5 entries of length 2.
    static std::vector<int> Expand(std::uint8_t const* compact, int n) {
        std::vector<int> lengths;
        for (int i = 0; i < n; ++i)
            for (int r = (compact[i] >> 4) + 1; r > 0; --r)
                lengths.push_back(compact[i] & 15);
        return lengths;
    }
    static std::vector<int> Literals() {
        static std::uint8_t const compact[] = {
            11, 124, 8,   7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
            7,  6,   7,   8,   7,   6,   55,  8,  23, 24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
            7,  24,  6,   11,  9,   6,   7,   22, 7,  11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
            8,  12,  5,   38,  5,   38,  5,   11, 7,  5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
            44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
        return Expand(compact, sizeof compact);
    }
    static std::vector<int> Lengths() {
        static std::uint8_t const compact[] = {2, 35, 36, 53, 38, 23};
        return Expand(compact, sizeof compact);
    }
    static std::vector<int> Distances() {
        static std::uint8_t const compact[] = {2, 20, 53, 230, 247, 151, 248};
        return Expand(compact, sizeof compact);
    }
    // Length symbol s covers kBase[s] up to kBase[s] + 2^kExtra[s] - 1: symbol 8 covers 10 and 11,
    // symbol 15 covers 264 to 519. The first two bases are out of order, so symbol 0 is length 3
    // and symbol 1 is length 2.
    static constexpr int kBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
    static constexpr int kExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
};

// A canonical code by counts per length and symbols in code order, decoded one bit at a time.
struct ReferenceCode {
    // Sorts the symbols by code length, then by value; a length of 0 means no code. Lengths {2, 1,
    // 2} give count[1] = 1, count[2] = 2 and the symbols 1, 0, 2. A length may be at most 13, the
    // last index of count.
    explicit ReferenceCode(std::vector<int> const& lengths) : count(14, 0) {
        for (int len : lengths)
            ++count[len];
        std::vector<int> offset(15, 0);
        for (int len = 1; len < 14; ++len)
            offset[len + 1] = offset[len] + count[len];
        symbol.resize(lengths.size());
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] != 0) symbol[offset[lengths[s]]++] = static_cast<int>(s);
    }
    std::vector<int> count;
    std::vector<int> symbol;
};

// Decodes the whole of input; the output holds what was decoded before the stream ended or
// failed. Results as blast's, without the output callback's.
inline int ReferenceBlast(std::uint8_t const* input, std::size_t size,
                          std::vector<std::uint8_t>& output) {
    static ReferenceCode const literal(ImplodeFormat::Literals());
    static ReferenceCode const length(ImplodeFormat::Lengths());
    static ReferenceCode const distance(ImplodeFormat::Distances());
    std::size_t bit = 0;
    bool ran_out = false;
    // Reads n bits, lowest first. Past the end it returns 0 and sets ran_out, which has to be
    // tested before the value is used.
    auto bits = [&](int n) {
        int value = 0;
        for (int i = 0; i < n; ++i, ++bit) {
            if (bit / 8 >= size) {
                ran_out = true;
                return 0;
            }
            value |= ((input[bit / 8] >> (bit % 8)) & 1) << i;
        }
        return value;
    };
    // Codes arrive with their bits inverted, hence the ^ 1. first is the lowest code of the
    // current length and index the place of its symbol. With lengths {2, 1, 2} the stream bits 0,
    // 1 become 1, 0: c = 1 misses the one code of length 1, then c = 2 equals first and gives
    // symbol[1], which is 0.
    auto decode = [&](ReferenceCode const& code) {
        int c = 0, first = 0, index = 0;
        for (int len = 1; len < 14; ++len) {
            c |= bits(1) ^ 1;
            if (ran_out) return 0;
            int const count = code.count[len];
            if (c - first < count) return code.symbol[index + c - first];
            index += count;
            first += count;
            first <<= 1;
            c <<= 1;
        }
        return -9;
    };
    output.clear();
    int const mode = bits(8);
    if (ran_out) return 2;
    if (mode > 1) return -1;
    int const dict = bits(8);
    if (ran_out) return 2;
    if (dict < 4 || dict > 6) return -2;
    for (;;) {
        int const flag = bits(1);
        if (ran_out) return 2;
        if (flag == 0) {
            int const value = mode != 0 ? decode(literal) : bits(8);
            if (ran_out) return 2;
            output.push_back(static_cast<std::uint8_t>(value));
            continue;
        }
        int const s = decode(length);
        if (ran_out) return 2;
        int const len = ImplodeFormat::kBase[s] + bits(ImplodeFormat::kExtra[s]);
        if (ran_out) return 2;
        // The top of symbol 15, 264 + 255, is the end code, so 518 is the longest real copy.
        if (len == 519) return 0;
        // The distance symbol gives the high bits and k raw bits the low ones: t = 5, k = 4 and
        // low bits 3 make 80 + 3 + 1 = 84. A copy of length 2 uses k = 2 whatever the dictionary.
        int const k = len == 2 ? 2 : dict;
        int const t = decode(distance);
        if (ran_out) return 2;
        std::size_t const dist = static_cast<std::size_t>((t << k) + bits(k) + 1);
        if (ran_out) return 2;
        // Only the first 4096 bytes lack a window to reach into.
        if (output.size() < 4096 && dist > output.size()) return -3;
        // Bytes go one at a time because a copy may overlap its own output: distance 1 and length
        // 5 repeat the last byte five times.
        for (int i = 0; i < len; ++i)
            output.push_back(output[output.size() - dist]);
    }
}

// Writes implode streams: literal mode 0 (raw bytes) or 1 (coded), dictionary size 4 to 6.
class ImplodeEncoder {
public:
    ImplodeEncoder(int literalMode, int dictionary) : _mode(literalMode), _dict(dictionary) {
        Codes(ImplodeFormat::Literals(), _literal);
        Codes(ImplodeFormat::Lengths(), _length);
        Codes(ImplodeFormat::Distances(), _distance);
    }

    // The stream of data with the end code; matches reach back at most maxDistance (<= the
    // dictionary's) and are at most maxLength (<= 518) long.
    std::vector<std::uint8_t> Encode(std::uint8_t const* data, std::size_t size,
                                     int maxLength = 518) {
        _out.clear();
        _acc = 0;
        _nbits = 0;
        Raw(_mode, 8);
        Raw(_dict, 8);
        std::size_t const window = std::size_t(64) << _dict;
        // The chain only needs to reach one window back: a ring of positions.
        std::size_t const ring = 8192;
        // head holds the newest position for each hash and chain the one before it, with -1 ending
        // the list. The ring is twice the largest window, 4096, so a link is not overwritten while
        // its position is in reach.
        std::vector<std::int64_t> head(1 << 16, -1);
        std::vector<std::int64_t> chain(ring, -1);
        std::size_t i = 0;
        while (i < size) {
            int bestLength = 0;
            std::size_t bestDistance = 0;
            // Hash reads three bytes, so no match starts at the last two positions.
            if (i + 2 < size) {
                unsigned const h = Hash(data + i);
                int tries = 32;
                for (std::int64_t c = head[h]; c >= 0 && tries-- > 0;
                     c = chain[static_cast<std::size_t>(c) % ring]) {
                    std::size_t const d = i - static_cast<std::size_t>(c);
                    // Candidates run from newest to oldest, so those that follow are farther
                    // still.
                    if (d > window) break;
                    int n = 0;
                    // The match may run past i into the bytes it produces: in six equal bytes,
                    // position 1 matches position 0 for length 5.
                    while (n < maxLength && i + n < size && data[c + n] == data[i + n])
                        ++n;
                    if (n > bestLength) {
                        bestLength = n;
                        bestDistance = d;
                    }
                }
            }
            // A copy of length 2 has two low distance bits, so it reaches 64 * 4 = 256 bytes at
            // most; beyond that the byte goes out as a literal.
            if (bestLength == 2 && bestDistance > 256) bestLength = 0;
            if (bestLength >= 2) {
                Copy(bestLength, bestDistance);
            } else {
                Literal(data[i]);
                bestLength = 1;
            }
            // Positions inside a match are entered too, so later matches can refer to them.
            for (int k = 0; k < bestLength; ++k, ++i)
                if (i + 2 < size) {
                    unsigned const h = Hash(data + i);
                    chain[i % ring] = head[h];
                    head[h] = static_cast<std::int64_t>(i);
                }
        }
        End();
        if (_nbits > 0) _out.push_back(static_cast<std::uint8_t>(_acc));
        return _out;
    }

    // The pieces, for streams built by hand.
    void Start() {
        _out.clear();
        _acc = 0;
        _nbits = 0;
        Raw(_mode, 8);
        Raw(_dict, 8);
    }
    void Literal(std::uint8_t value) {
        Raw(0, 1);
        if (_mode != 0)
            Put(_literal[value]);
        else
            Raw(value, 8);
    }
    // length must lie in 2 to 519, or the symbol search runs off the tables; a copy's distance
    // must lie in 1 to 64 << k. With a dictionary of 4, length 11 and distance 84 write symbol 8
    // with extra bit 1, then d = 83 as distance symbol 5 and low bits 3.
    void Copy(int length, std::size_t distance) {
        Raw(1, 1);
        int s = 0;
        while (!(ImplodeFormat::kBase[s] <= length &&
                 length < ImplodeFormat::kBase[s] + (1 << ImplodeFormat::kExtra[s])))
            ++s;
        Put(_length[s]);
        Raw(length - ImplodeFormat::kBase[s], ImplodeFormat::kExtra[s]);
        if (length == 519) return;
        int const k = length == 2 ? 2 : _dict;
        std::size_t const d = distance - 1;
        Put(_distance[d >> k]);
        Raw(static_cast<int>(d & ((std::size_t(1) << k) - 1)), k);
    }
    void End() { Copy(519, 0); }
    // Pads the last byte with zero bits. The stream stays in _out until Start() or Encode() clears
    // it.
    std::vector<std::uint8_t> Finish() {
        if (_nbits > 0) _out.push_back(static_cast<std::uint8_t>(_acc));
        _acc = 0;
        _nbits = 0;
        return _out;
    }

private:
    struct Code {
        unsigned bits; // the stream bits, first in the lowest place
        int length;
    };

    // Gives each symbol its canonical code, then inverts it and puts the first stream bit lowest,
    // as Raw writes it. Lengths {2, 1, 2} give the codes 10, 0 and 11; 10 goes out as 0 then 1, so
    // its raw is 2.
    static void Codes(std::vector<int> const& lengths, std::vector<Code>& codes) {
        std::vector<int> count(16, 0);
        for (int len : lengths)
            ++count[len];
        std::vector<unsigned> next(16, 0);
        unsigned first = 0;
        for (int len = 1; len < 16; ++len) {
            next[len] = first;
            first = (first + count[len]) << 1;
        }
        codes.resize(lengths.size());
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            int const len = lengths[s];
            unsigned const c = len != 0 ? next[len]++ : 0;
            unsigned raw = 0;
            for (int i = 0; i < len; ++i)
                raw |= (((c >> (len - 1 - i)) & 1u) ^ 1u) << i;
            codes[s] = Code{raw, len};
        }
    }
    // The mask keeps the index inside head's 65536 entries. Different triples may share a hash, so
    // Encode still compares the bytes.
    static unsigned Hash(std::uint8_t const* p) {
        return ((p[0] << 8) ^ (p[1] << 4) ^ p[2] ^ (p[0] >> 3) * 40503u) & 0xFFFF;
    }
    void Put(Code const& code) { Raw(static_cast<int>(code.bits), code.length); }
    // Writes the lowest bit first, the order in which ReferenceBlast reads. Fewer than 8 bits wait
    // in _acc between calls.
    void Raw(int value, int n) {
        for (int i = 0; i < n; ++i) {
            _acc |= ((value >> i) & 1) << _nbits;
            if (++_nbits == 8) {
                _out.push_back(static_cast<std::uint8_t>(_acc));
                _acc = 0;
                _nbits = 0;
            }
        }
    }

    int _mode;
    int _dict;
    std::vector<Code> _literal, _length, _distance;
    std::vector<std::uint8_t> _out;
    unsigned _acc = 0;
    int _nbits = 0;
};

} // namespace tovrtest

#endif
