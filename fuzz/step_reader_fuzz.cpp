// Arbitrary bytes through the example translator's ISO 10303-21 format reader, read from memory
// along the whole road: header, schema check, data, references, units, release.
//
// Inputs go up to 16 MiB: the reader's memory bounds (header records, unit parameters, pending
// references) only show on inputs of many mebibytes, and a memory that grows with the input
// shows against a low limit, for example
//   step_reader_fuzz -max_len=16777216 -rss_limit_mb=512 fuzz/corpus/step_reader_fuzz
#include "StepFormatReader.h"
#include "StepTranslator.h"
#include "TOVRDocumentInformation.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size > (16u << 20)) return 0;
    static std::uint8_t const none = 0;
    TOVRDocumentInformation information;
    TOVRFormatReaderHandle const format(
        new StepFormatReader(data != nullptr ? data : &none, static_cast<unsigned int>(size)));
    StepRead(format, information, false);
    return 0;
}
