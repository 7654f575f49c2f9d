/*
 * Stamps the end of a translation with the local time and writes the closing part of its log. The
 * time is taken once in the constructor, so each logger that prints the event shows the same
 * finish time however late it does so. The report puts the base class's result block between that
 * time and the optional failure count. Both Fire forms end in the same raise and pass -1, so their
 * events print no count.
 */
#include "TOVREndTranslationTaskEvent.h"

#include "TOVREventText.h"
#include "TOVRStreamFormatter.h"
#include "TOVRTaskEventReport.h"

#include <memory>

TOVREndTranslationTaskEvent::TOVREndTranslationTaskEvent(TOVRResult const& result,
                                                         bool partInAssembly, int failedEntities)
    : TOVREndTaskEvent(result, "Translation", "Translation", TOVREventLevel::Message, false),
      _finishTime(), _failedEntities(failedEntities), _partInAssembly(partInAssembly) {
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    // Works on a local copy, so a failed clock read or conversion leaves the zeroed finish time
    // untouched. localtime_r fills the caller's buffer instead of the static one that localtime
    // shares between threads.
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr)
        _finishTime = local;
}

TOVREndTranslationTaskEvent::~TOVREndTranslationTaskEvent() = default;

void TOVREndTranslationTaskEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    tovrevents::WriteFormattedReport(stream, [this](TOVRStreamFormatter& f) {
        f << "Finish Time : " << tovrevents::AsctimeText(_finishTime).c_str() << f.endline;
        WriteResultBlock(f);
        // A count of 0 is still printed for an incomplete result; only -1 means that no count is
        // known. A count of 3 with a complete success prints nothing.
        if (!getTaskResult().IsCompleteSuccess() && _failedEntities != -1)
            f << "Failed Entities : " << _failedEntities << f.endline;
        tovrevents::WriteDashLine(f);
        if (_partInAssembly) {
            f << "End Translation of Part Definition Document In Assembly" << f.endline;
            tovrevents::WriteDashLine(f);
        }
    });
}

void TOVREndTranslationTaskEvent::Fire(TOVRResult const& result, bool partInAssembly) {
    tovrevents::RaiseEvent(
        std::make_unique<TOVREndTranslationTaskEvent>(result, partInAssembly, -1));
}

void TOVREndTranslationTaskEvent::Fire(long code, bool partInAssembly) {
    Fire(TOVRResult(code), partInAssembly);
}
