#include "TOVRQuillforgeGlobal.h"

#include "TOVREnvironment.h"
#include "TOVRLibrary.h"

bool TOVRQuillforgeGlobal::_bQFGReaderSearched = false;
bool TOVRQuillforgeGlobal::_bQFGReaderAvailable = false;

TOVRQuillforgeGlobal::~TOVRQuillforgeGlobal() = default;

bool TOVRQuillforgeGlobal::IsQFGReaderAvailable() {
    bool disabled = false;
    TOVREnvironment::GetVariable(TOVRString(L"TOVRDisableQFG"), disabled);
    if (disabled) return false;
    if (_bQFGReaderSearched) return _bQFGReaderAvailable;
    _bQFGReaderSearched = true;
    TOVRString name(L"TOVRQFGReader");
    if (TOVRLibrary::CheckLoadability(name, true, false).IsSuccess()) _bQFGReaderAvailable = true;
    return _bQFGReaderAvailable;
}
