// TOVRDebugDumpEvent: a debug event (level 10) asking listeners for a dump of one internal table,
// named by its type and index.
#ifndef TOVRDEBUGDUMPEVENT_H
#define TOVRDEBUGDUMPEVENT_H

#include "TOVRBaseExport.h"
#include "TOVRDebugEvent.h"

class TOVRBASE_EXPORT TOVRDebugDumpEvent : public TOVRDebugEvent {
public:
    // Any int; only the representation-linker map has a name in the report.
    enum dumpType : int { RepLinkerMap = 256 };

    // No text; the event name is "Debug Dump".
    TOVRDebugDumpEvent(dumpType type, int index);

    // The event name, " RepLinkerMap " or " unknown ", the index.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    dumpType GetType() const { return _type; }
    int GetIndex() const { return _index; }

    static void Fire(dumpType type, int index);

private:
    dumpType _type;
    int _index;
};

#endif
