/*
 * Raises debug text through NoTabPrintf, counts tabs and times work by the wall clock. StartTimer
 * and StopTimer share only the token, so several timings can overlap.
 */
#include "TOVRDebug.h"

#include "TOVRPrinterSupport.h"

#include <cstdlib>
#include <ctime>

namespace {

std::atomic<int> _TOVRTraceTab{0};

} // namespace

TOVRDebug::~TOVRDebug() = default;

void TOVRDebug::Printf(char const*, ...) {}

void TOVRDebug::PrintPointArray(float*, int) {}

void TOVRDebug::Print3x4Matrix(double*) {}

void TOVRDebug::Print4x4Matrix(float*) {}

void TOVRDebug::NoTabPrintf(char const* format, ...) {
    TOVR_PRINT(tovrevents::PrinterEvent::Debug, 0, format);
}

void TOVRDebug::Tab() {
    tovrevents::RaiseTab(_TOVRTraceTab);
}

void TOVRDebug::Untab() {
    tovrevents::LowerTab(_TOVRTraceTab);
}

// In the C heap, so that the caller can give it back with free(): the token is untyped.
void* TOVRDebug::StartTimer() {
    auto* token = static_cast<std::time_t*>(std::malloc(sizeof(std::time_t)));
    // A failed allocation returns a null token, which StopTimer accepts.
    if (token != nullptr) *token = std::time(nullptr);
    return token;
}

float TOVRDebug::StopTimer(void* token) {
    if (token == nullptr) return 0.0f;
    std::time_t const started = *static_cast<std::time_t const*>(token);
    // A start at second 100 and a stop at second 103 give 3000; work within one second gives 0,
    // and a clock set back gives a negative value.
    return static_cast<float>(std::difftime(std::time(nullptr), started) * 1000.0);
}

extern "C" void TOVRDebug_Tab() {
    TOVRDebug::Tab();
}

extern "C" void TOVRDebug_Untab() {
    TOVRDebug::Untab();
}
