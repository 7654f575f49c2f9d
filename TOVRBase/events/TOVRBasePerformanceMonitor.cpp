/*
 * Supplies a base that measures nothing: its queries answer failure, and Instance gives null, so
 * callers must test the pointer before using it.
 */
#include "TOVRBasePerformanceMonitor.h"

TOVRBasePerformanceMonitor::TOVRBasePerformanceMonitor() = default;

TOVRBasePerformanceMonitor::~TOVRBasePerformanceMonitor() = default;

TOVRResult TOVRBasePerformanceMonitor::PrintStatistics() {
    return TOVR_E_FAILURE;
}

TOVRResult TOVRBasePerformanceMonitor::QueryProcessTimes(double&, double&) {
    return TOVR_E_FAILURE;
}

TOVRBasePerformanceMonitor* TOVRBasePerformanceMonitor::Instance() {
    return nullptr;
}

void TOVRBasePerformanceMonitor::Clear() {}
