// The baselines' side of a parse from UTF-16: the units narrowed into a terminated buffer for a
// parser of bytes, so that a baseline starts from the text the library starts from; shared by the
// benchmark programs.
#ifndef BENCHNARROWING_H
#define BENCHNARROWING_H

#include <cstddef>
#include <string>

namespace tovrbench {

// A unit beyond US-ASCII becomes a byte that no number holds. Number texts fit on the stack; a
// longer text takes the heap.
template <class Parse>
auto ParseNarrowed(std::u16string const& text, Parse parse) {
    char local[64];
    std::string heap;
    char* buffer = local;
    if (text.size() >= sizeof local) {
        heap.resize(text.size() + 1);
        buffer = &heap[0];
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        buffer[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '\x1A';
    buffer[text.size()] = '\0';
    return parse(buffer, text.size());
}

} // namespace tovrbench

#endif
