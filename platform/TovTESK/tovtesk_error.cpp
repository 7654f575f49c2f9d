/*
 * Raises kernel errors as tesk_exception and keeps the state around them: an error mark per thread
 * and one interrupt flag for the whole process. tesk_trap turns the exception into a code, which
 * tesk_raise_pending throws anew.
 */
#include "tovtesk.h"
#include "tovtesk_test.h"

#include "detail/tovtesk_state.h"

#include <atomic>

message_module const tovtesk_mmgr_errmod("tovtesk_mmgr", 1000);
message_module const tovtesk_errorbase_errmod("tovtesk_errorbase", 2000);

namespace {

thread_local error_mark t_errorMark = {0, 0};

} // namespace

std::atomic<bool> tovtesk_interrupt_pending{false};

void error_info_base::set_position(char const* file, int line) {
    _file = file;
    _line = line;
}

tesk_exception::tesk_exception(int code, error_info_base const* info) : _code(code) {
    if (info != nullptr) _info = *info;
}

void tesk_exception::set_info(error_info_base const* info, char const* file, int line) {
    if (info != nullptr) _info = *info;
    // Comes after the copy, which would otherwise overwrite the place.
    _info.set_position(file, line);
}

char const* tesk_exception::what() const noexcept {
    return "tovtesk kernel error";
}

void sys_error(int code, error_info_base const* info) {
    throw tesk_exception(code, info);
}

error_mark* get_error_mark() noexcept {
    return &t_errorMark;
}

void tesk_raise_pending(int code, error_info_base const* info) {
    // An error goes first and leaves the interrupt pending for a later check.
    if (code != 0) sys_error(code, info);
    // Reads and clears in one step, so a request raises 2015 (2000 + 15) on one thread only.
    if (tovtesk_interrupt_pending.exchange(false))
        sys_error(tovtesk_errorbase_errmod.message_code(15), info);
}

void tovtesk_test::request_interrupt() {
    tovtesk_interrupt_pending.store(true);
}

void tovtesk_detail::clear_interrupt() {
    tovtesk_interrupt_pending.store(false);
}
