/*
 * Carries an error code with its optional text and source position, and turns them into one report
 * line. The description takes the place of the code in that line, and the source position is
 * stored but not printed. Printf is separate from this state: it raises an error event straight
 * from a format and its arguments.
 */
#include "TOVRError.h"

#include "TOVRErrorEvent.h"
#include "TOVREventText.h"
#include "TOVRStreamFormatter.h"

#include <cstdarg>
#include <cstdint>

// Text error events point at this object and recognise it by address, so it must stay a single
// shared instance and never be deleted.
TOVRError const TOVRError::FAIL_ERROR;

TOVRError::TOVRError() : TOVRError(TOVR_E_FAILURE) {}

TOVRError::TOVRError(long code) : _code(code), _sourceLine(0) {}

TOVRError::TOVRError(long code, TOVRString const& description)
    : _code(code), _description(description), _sourceLine(0) {}

TOVRError::~TOVRError() = default;

TOVRResult TOVRError::SetDescription(TOVRString const& description) {
    _description = description;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRError::GetDescription(TOVRString& description) const {
    description = _description;
    return TOVR_S_SUCCESS;
}

void TOVRError::GetFormattedDescription(TOVROutputStream* stream) const {
    // Only the low 32 bits count, whatever the width of long: 4294967295 prints as -1, and a
    // 64-bit code of 4294967296 has low bits of zero and prints nothing, even with a description
    // set.
    auto const low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(_code));
    if (low == 0) return;
    tovrevents::WriteFormattedReport(stream, [this, low](TOVRStreamFormatter& f) {
        if (_description.length() == 0)
            f << "Error " << static_cast<int>(static_cast<std::int32_t>(low));
        else
            f << "Error Description : " << _description;
        f << f.endline;
    });
}

void TOVRError::SetSourceFileInfo(char const* file, int line) {
    _sourceFile = file != nullptr ? TOVRString(file) : TOVRString();
    _sourceLine = line;
}

void TOVRError::GetSourceFileInfo(TOVRString& file, int& line) const {
    file = _sourceFile;
    line = _sourceLine;
}

void TOVRError::Printf(char const* format, ...) {
    if (format == nullptr) return;
    TOVR_RAISE_FORMATTED(TOVRErrorEvent, format);
}
