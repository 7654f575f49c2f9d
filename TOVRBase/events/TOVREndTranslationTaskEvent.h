// TOVREndTranslationTaskEvent: the end of a translation, with its result, the time it finished
// and the number of entities that failed.
#ifndef TOVRENDTRANSLATIONTASKEVENT_H
#define TOVRENDTRANSLATIONTASKEVENT_H

#include "TOVRBaseExport.h"
#include "TOVREndTaskEvent.h"

#include <ctime>

// Event name and task "Translation", level 50.
class TOVRBASE_EXPORT TOVREndTranslationTaskEvent : public TOVREndTaskEvent {
public:
    // The finish time is the local time at construction, all zero when none can be had. A
    // failed-entity count of -1 stands for none.
    TOVREndTranslationTaskEvent(TOVRResult const& result, bool partInAssembly, int failedEntities);
    ~TOVREndTranslationTaskEvent() override;

    // "Finish Time : " and the time as asctime writes it (its own newline, then an empty line),
    // the result block, "Failed Entities : <n>" for a result short of a complete success with a
    // count, a dash line, and for a part of an assembly "End Translation of Part Definition
    // Document In Assembly" with one more dash line.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    std::tm const& GetFinishTime() const { return _finishTime; }
    int GetFailedEntitiesCount() const { return _failedEntities; }
    bool IsPartInAssembly() const { return _partInAssembly; }

    // Raise whether task timing is on or not, with no failed-entity count.
    static void Fire(TOVRResult const& result, bool partInAssembly);
    static void Fire(long code, bool partInAssembly);

private:
    std::tm _finishTime;
    int _failedEntities;
    bool _partInAssembly;
};

#endif
