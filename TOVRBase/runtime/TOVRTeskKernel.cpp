#include "TOVRTeskKernel.h"

#include "TOVRError.h"
#include "TOVRTeskSetUp.h"

#include "tovtesk.h"

#include <cstdio>

namespace {

TOVRTeskSetUp const g_teskSetUp;

} // namespace

std::atomic<bool> TOVRTeskKernel::_readyForUse{false};

TOVRTeskKernel* TOVRTeskKernel::_pInstance = nullptr;
double TOVRTeskKernel::_dynamicRangeHigh = -1.0;

TOVRTeskKernel::TOVRTeskKernel() : _startCount(0), _startedBy(NotKnown) {}

TOVRTeskKernel::~TOVRTeskKernel() = default;

TOVRTeskKernel* TOVRTeskKernel::Get() {
    if (_pInstance == nullptr) _pInstance = new TOVRTeskKernel();
    return _pInstance;
}

bool TOVRTeskKernel::IsStartedByApplication() {
    int const startedBy = Get()->_startedBy;
    return startedBy == ByApplication || startedBy == ByApplicationWithBase;
}

bool TOVRTeskKernel::StartKernel() {
    return api_start_modeller(0).error_number() == 0;
}

bool TOVRTeskKernel::StopKernel() {
    return api_stop_modeller().error_number() == 0;
}

void TOVRTeskKernel::SetKernelOptions() {
    if (option_header* option = find_option("r14_checks")) option->set(1);
}

void TOVRTeskKernel::ResetKernelOptions() {}

TOVRResult TOVRTeskKernel::StartMainThread() {
    TOVRResult result = TOVR_S_SUCCESS;
    TOVRTeskKernel* const kernel = Get();
    _dynamicRangeHigh = TOVresabs / TOVresnor;
    if (kernel->_startCount != 0) {
        ++kernel->_startCount;
        return result;
    }
    if (kernel->_startedBy == NotKnown) {
        kernel->_startedBy = is_modeler_started() == 1 ? ByApplication : ByLibrary;
        if (kernel->_startedBy == ByApplication && base_initialized()) {
            kernel->_startedBy = ByApplicationWithBase;
            base_configuration configuration;
            initialize_base(&configuration);
        }
        if (!StartKernel()) {
            TOVRError::Printf(
                "%s", "TOVRTeskKernel::StartMainThread: the modelling kernel did not start.");
            result = TOVR_E_FAILURE;
        }
        collapse_all_free_lists();

        int const major = get_major_version();
        int const minor = get_minor_version();
        int const point = get_point_version();
        char stamp[96];
        if (point >= 1)
            std::snprintf(stamp, sizeof stamp, "MORLANE - QUORBIT Version - %d.%d.%d", major, minor,
                          point);
        else
            std::snprintf(stamp, sizeof stamp, "MORLANE - QUORBIT Version - %d.%d", major, minor);
        FileInfo info;
        info.set_product_id(stamp);
        info.set_units(1.0);
        api_set_file_info(FileId | FileUnits, info);
        info.reset();
    }
    SetKernelOptions();
    _readyForUse.store(true, std::memory_order_release);
    kernel->_startCount = 1;
    return result;
}

void TOVRTeskKernel::StopMainThread() {
    if (_pInstance == nullptr) {
        Get()->_startCount = -1;
        return;
    }
    TOVRTeskKernel* const kernel = _pInstance;
    if (--kernel->_startCount != 0) return;
    _readyForUse.store(false, std::memory_order_release);
    if (kernel->_startedBy != NotKnown && StopKernel() &&
        kernel->_startedBy == ByApplicationWithBase)
        terminate_base();
    delete kernel;
    _pInstance = nullptr;
}

void TOVRTeskKernel::Destroy() {
    TOVRTeskKernel* const kernel = _pInstance;
    if (kernel == nullptr) return;
    _readyForUse.store(false, std::memory_order_release);
    if (kernel->_startCount == 0 && kernel->_startedBy != NotKnown && StopKernel() &&
        kernel->_startedBy == ByApplicationWithBase)
        terminate_base();
    delete kernel;
    _pInstance = nullptr;
}
