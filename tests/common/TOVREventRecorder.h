// Test helper: a listener that records the name, level and report text of every event sent on the
// process bus while it lives.
#ifndef TOVREVENTRECORDER_H
#define TOVREVENTRECORDER_H

#include "TOVMEvent.h"
#include "TOVMEventBus.h"
#include "TOVMEventListener.h"
#include "TOVRStringOutputStream.h"

#include <string>
#include <vector>

// The report an event writes, as a listener sees it.
inline std::string EventReport(TOVMEvent const& event) {
    TOVRStringOutputStream stream;
    event.GetFormattedDescription(&stream);
    return stream.contents();
}

class TOVREventRecorder : public TOVMEventListener {
public:
    TOVREventRecorder() { TOVMEventBus::GetEventBus()->AddListener(*this); }
    ~TOVREventRecorder() override { TOVMEventBus::GetEventBus()->RemoveListener(*this); }

    void HandleEvent(TOVMEvent const& event) override {
        char const* name = event.GetEventName();
        _names.push_back(name != nullptr ? name : "");
        _levels.push_back(event.GetLevel());
        _reports.push_back(EventReport(event));
    }

    std::size_t Count() const { return _names.size(); }
    std::string const& Name(std::size_t i) const { return _names.at(i); }
    TOVREventLevel Level(std::size_t i) const { return _levels.at(i); }
    std::string const& Report(std::size_t i) const { return _reports.at(i); }

private:
    std::vector<std::string> _names;
    std::vector<TOVREventLevel> _levels;
    std::vector<std::string> _reports;
};

#endif
