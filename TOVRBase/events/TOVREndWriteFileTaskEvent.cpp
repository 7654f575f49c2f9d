/*
 * Reports how the writing of an output file ended, in one sentence put together from the file name
 * and the result code. The base class's result block is not used here. The event keeps the name
 * and result it was constructed with, and the text is made only when a listener asks for it.
 */
#include "TOVREndWriteFileTaskEvent.h"

#include "TOVREventText.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRTaskEventReport.h"

TOVREndWriteFileTaskEvent::TOVREndWriteFileTaskEvent(TOVRString const& outputFileName,
                                                     TOVRResult const& result)
    : TOVREndTaskEvent(result, "File Write", "File Write", TOVREventLevel::Message, false),
      _outputFileName(outputFileName) {}

TOVREndWriteFileTaskEvent::~TOVREndWriteFileTaskEvent() = default;

void TOVREndWriteFileTaskEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteFormattedReport(stream, [this](TOVRStreamFormatter& f) {
        f << "Output File ";
        if (_outputFileName.length() > 0) {
            // The converter must outlive the pointer taken from it, so both stay in this block
            // until the name is written.
            TOVRStringAsciiCharUtil const ascii(_outputFileName, true, '*');
            char const* const name = ascii;
            f << '"' << (name != nullptr ? name : "") << '"' << ' ';
        }
        long const code = getTaskResult();
        // The two named codes are matched exactly, and any other value is printed as a number in
        // the last branch. A success for a.stp reads: Output File "a.stp" is Successfully Written.
        if (code == TOVR_S_SUCCESS)
            f << "is Successfully Written\n";
        else if (code == TOVR_F_ABORTED)
            f << "Writing is Aborted\n";
        else
            f << "Writing has Failed with code " << code << "\n";
        tovrevents::WriteDashLine(f);
    });
}
