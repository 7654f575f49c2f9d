// The string, packet and line-counting input streams driven by arbitrary bytes and operations,
// with what they hand out streamed through the HTML formatter. The input is: a packet size
// byte (times 24), the text length in two bytes (low first), the text, then operations of two
// bytes each (code, argument).
// Formats for the formatter are cut from the text, so that arbitrary formats are installed too.
#include "Gk_IndexedInputStream.h"
#include "Gk_PacketInputStream.h"
#include "Gk_String.h"
#include "TOVRHTMLStreamFormatter.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace {

// Touches every byte a packet claims to hold, so that a wrong length shows under the sanitizer.
unsigned Sum(char const* bytes, int length) {
    unsigned sum = 0;
    for (int i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 3) return 0;
    int const packetSize = static_cast<signed char>(data[0]) * 24;
    std::size_t const textLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    std::string const text(reinterpret_cast<char const*>(data + 3), textLength);
    std::uint8_t const* ops = data + 3 + textLength;
    std::size_t const opCount = (size - 3 - textLength) / 2;

    Gk_String source(text.data(), static_cast<int>(text.size()));
    source.append('\0');
    TOVRStringInputStream strings(source);
    Gk_PacketInputStream packets(&strings, packetSize);
    Gk_IndexedInputStream lines(&packets);

    TOVRStringOutputStream page;
    std::deque<std::string> formats; // installed formats stay where they are while installed
    TOVRHTMLStreamFormatter f(&page, text.c_str(), "white");

    char buffer[256];
    Gk_String lastRead;
    unsigned sink = 0;
    for (std::size_t i = 0; i < opCount; ++i) {
        int const code = ops[2 * i] % 16;
        int const argument = ops[2 * i + 1];
        TOVRInputStream& stream =
            (argument & 1) != 0 ? static_cast<TOVRInputStream&>(lines) : packets;
        switch (code) {
        case 0:
            sink += static_cast<unsigned>(stream.readChar());
            break;
        case 1: {
            int const got = stream.read(buffer, argument);
            if (got > 0) {
                lastRead = Gk_String(buffer, got);
                f << lastRead << f.endline;
            }
            break;
        }
        case 2:
            sink += static_cast<unsigned>(stream.skip(argument - 128));
            break;
        case 3:
            sink += static_cast<unsigned>(stream.available());
            break;
        case 4:
            stream.add(static_cast<char>(argument));
            break;
        case 5: {
            Gk_String back(lastRead);
            if ((argument & 2) != 0) back.append('\0');
            stream.add(back);
            break;
        }
        case 6:
            f << stream.getCurrentOffset() << f.space << lines.getLineNumber() << f.endline;
            break;
        case 7:
            stream.setOffset(argument - 16);
            break;
        case 8:
            packets.reFill();
            break;
        case 9: {
            int position = argument - 8;
            int length = 0;
            char* packet = packets.getCurrentPacket(position, length);
            if (packet != nullptr && length > 0) sink += Sum(packet, length);
            break;
        }
        case 10:
            packets.fetchPacket((argument & 2) != 0);
            break;
        case 11: {
            Gk_String replacement(buffer, argument % 16);
            packets.setCurrentPacket(replacement);
            break;
        }
        case 12:
            sink += static_cast<unsigned>(strings.readChar());
            strings.add(Gk_String(text.c_str()));
            break;
        case 13: {
            // A format cut from the text, at the argument's offset, up to a NUL or 12 bytes.
            std::size_t const from = text.empty() ? 0 : argument % text.size();
            formats.push_back(text.substr(from, 12).c_str());
            char const* fmt = formats.back().c_str();
            switch (argument % 4) {
            case 0:
                f.setDoubleFormat(fmt);
                break;
            case 1:
                f.setIntFormat(fmt);
                break;
            case 2:
                f.setLongFormat(fmt);
                break;
            default:
                f.setULongFormat(fmt);
                break;
            }
            f << 1.5e20 << -argument << static_cast<long>(argument) * 1000003L
              << static_cast<unsigned long>(argument);
            break;
        }
        case 14:
            if ((argument & 1) != 0)
                f.margin->incr();
            else
                f.margin->decr();
            f << f.define(static_cast<long>(argument)) << f.refer(static_cast<long>(argument));
            break;
        default:
            f << f.format("%d:%s", argument, text.c_str());
            break;
        }
    }
    return sink == 0xFFFFFFFFu ? 1 : 0;
}
