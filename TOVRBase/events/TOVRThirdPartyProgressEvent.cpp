#include "TOVRThirdPartyProgressEvent.h"

#include "TOVREventText.h"

#include <memory>

TOVRThirdPartyProgressEvent::TOVRThirdPartyProgressEvent(double progress)
    : TOVMEvent("TOVRThirdPartyProgressEvent", TOVREventLevel::Message), _progress(progress) {}

TOVRResult TOVRThirdPartyProgressEvent::GetProgress(double& progress) const {
    progress = _progress;
    return TOVR_S_SUCCESS;
}

void TOVRThirdPartyProgressEvent::Fire(double progress) {
    tovrevents::RaiseEvent(std::make_unique<TOVRThirdPartyProgressEvent>(progress));
}
