/*
 * Prints the header entries that a translator left in a document information object, model by
 * model. The report first adds up the entries over the models and opens only when there is at
 * least one, so a file without entries leaves no empty heading. Reading goes through the selected
 * model of the caller's object, so even this const method moves that selection and puts it back to
 * model 0 on every path that has an object. The result passed to the base class stays readable,
 * but this report does not print it.
 */
#include "TOVREndReadFileTaskEvent.h"

#include "TOVRDocumentInformation.h"
#include "TOVREventText.h"
#include "TOVRStreamFormatter.h"
#include "TOVRTaskEventReport.h"

TOVREndReadFileTaskEvent::TOVREndReadFileTaskEvent(TOVRResult const& result,
                                                   TOVRDocumentInformation* information)
    : TOVREndTaskEvent(result, "File Reading", "Read File", TOVREventLevel::Message, false),
      _information(information) {}

TOVREndReadFileTaskEvent::~TOVREndReadFileTaskEvent() = default;

void TOVREndReadFileTaskEvent::GetFormattedDescription(TOVROutputStream* stream) const {
    TOVRDocumentInformation* const info = _information;
    if (info == nullptr) return;
    int const models = info->GetModelsCount();
    if (models < 1) {
        info->SelectModel(0);
        return;
    }
    long long entries = 0;
    for (int i = 0; i < models; ++i) {
        info->SelectModel(i);
        entries += info->GetCount();
    }
    if (entries < 1) {
        info->SelectModel(0);
        return;
    }
    tovrevents::WriteFormattedReport(stream, [info, models](TOVRStreamFormatter& f) {
        f << "-------------------------Source File Header Information-------------------------"
          << f.endline;
        for (int i = 0; i < models; ++i) {
            // A single model needs no selection here, because the counting loop ended on index 0.
            // With three models that loop ended on index 2, so each pass selects again and prints
            // "Model 1" to "Model 3" for indices 0 to 2.
            if (models != 1) {
                info->SelectModel(i);
                f << "Model " << i + 1 << f.endline;
            }
            f << *info;
        }
        tovrevents::WriteDashLine(f);
    });
    info->SelectModel(0);
}
