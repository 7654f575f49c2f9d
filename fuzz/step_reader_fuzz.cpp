// Arbitrary bytes through the example translator's ISO 10303-21 format reader, read from memory
// along the whole road: header, schema check, data, references, units, release.
#include "StepFormatReader.h"
#include "StepTranslator.h"
#include "TOVRDocumentInformation.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    static std::uint8_t const none = 0;
    TOVRDocumentInformation information;
    TOVRFormatReaderHandle const format(
        new StepFormatReader(data != nullptr ? data : &none, static_cast<unsigned int>(size)));
    StepRead(format, information, false);
    return 0;
}
