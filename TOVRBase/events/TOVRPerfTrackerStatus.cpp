#include "TOVRPerfTrackerStatus.h"

TOVRPerfTrackerStatus TOVRPerfTrackerStatus::instance;

TOVRPerfTrackerStatus::TOVRPerfTrackerStatus() : _tracking(false) {}

TOVRPerfTrackerStatus::~TOVRPerfTrackerStatus() = default;
