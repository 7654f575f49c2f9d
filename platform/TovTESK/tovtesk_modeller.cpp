/*
 * Keeps the modeller's state in memory and answers the kernel's calls from it. Starts are counted
 * per thread, while base references, versions, options and file information belong to the whole
 * process. A start or stop first counts the call, then gives way to an injected failure, and only
 * then touches the thread's count. Atomics guard the plain numbers; the options and the file
 * information each have a mutex, and no function here holds both at once.
 */
#include "tovtesk.h"
#include "tovtesk_test.h"

#include "detail/tovtesk_state.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

using tovtesk_detail::g_counters;

constexpr int kMajorVersion = 30;
constexpr int kMinorVersion = 1;
constexpr int kPointVersion = 2;

// Each thread starts and stops the modeller for itself.
thread_local int t_modellerStarts = 0;

// Zero means no injection. A start or stop takes its code with exchange(0), so one injected code
// fails one call even when several threads race for it.
std::atomic<int> g_failNextStart{0};
std::atomic<int> g_failNextStop{0};
std::atomic<int> g_baseReferences{0};

std::atomic<int> g_major{kMajorVersion};
std::atomic<int> g_minor{kMinorVersion};
std::atomic<int> g_point{kPointVersion};

// The stored file information, behind its own lock.
struct StoredFileInfo {
    std::mutex lock;
    FileInfo info;
};

StoredFileInfo& Stored() {
    static StoredFileInfo stored;
    return stored;
}

// The kernel's options, with whether find_option reports each.
struct OptionEntry {
    option_header header;
    int loadValue;
    bool known;
};

std::mutex& OptionLock() {
    static std::mutex lock;
    return lock;
}

// The table's size and names never change, so FindEntry searches it without the lock and a header
// pointer from find_option stays good while the statics live. The values and the known flags need
// OptionLock.
OptionEntry* Options(std::size_t& count) {
    static OptionEntry options[] = {
        {option_header("r14_checks", 0), 0, true},
        {option_header("check_level", 20), 20, true},
    };
    count = sizeof options / sizeof options[0];
    return options;
}

OptionEntry* FindEntry(char const* name) {
    if (name == nullptr) return nullptr;
    std::size_t count = 0;
    OptionEntry* options = Options(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(options[i].header.name(), name) == 0) return &options[i];
    }
    return nullptr;
}

} // namespace

outcome api_start_modeller(int) {
    g_counters.start_modeller.fetch_add(1, std::memory_order_relaxed);
    if (int const code = g_failNextStart.exchange(0)) return outcome(code);
    ++t_modellerStarts;
    return outcome();
}

outcome api_stop_modeller() {
    g_counters.stop_modeller.fetch_add(1, std::memory_order_relaxed);
    if (int const code = g_failNextStop.exchange(0)) return outcome(code);
    // A stop without a start on this thread is an error, even if another thread has started, so
    // the count never goes below zero. The injected code is taken first, so such a stop uses it up
    // too.
    if (t_modellerStarts == 0) return outcome(tovtesk_errorbase_errmod.message_code(3));
    --t_modellerStarts;
    return outcome();
}

int is_modeler_started() {
    return t_modellerStarts > 0 ? 1 : 0;
}

bool initialize_base(base_configuration*) {
    g_counters.initialize_base.fetch_add(1, std::memory_order_relaxed);
    g_baseReferences.fetch_add(1);
    return true;
}

bool terminate_base() {
    g_counters.terminate_base.fetch_add(1, std::memory_order_relaxed);
    int references = g_baseReferences.load();
    while (references > 0) {
        // A failed exchange reloads references, so the loop tests the fresh value. With one
        // reference and two callers, one takes it from 1 to 0 and gets true; the other sees 0 and
        // gets false.
        if (g_baseReferences.compare_exchange_weak(references, references - 1)) return true;
    }
    return false;
}

bool base_initialized() {
    return g_baseReferences.load() > 0;
}

void collapse_all_free_lists() {
    g_counters.collapse_free_lists.fetch_add(1, std::memory_order_relaxed);
}

int get_major_version() {
    return g_major.load();
}

int get_minor_version() {
    return g_minor.load();
}

int get_point_version() {
    return g_point.load();
}

FileInfo::FileInfo() : _units(-1.0) {}

void FileInfo::set_product_id(char const* id) {
    _productId = id != nullptr ? id : "";
}

void FileInfo::set_units(double units) {
    _units = units;
}

void FileInfo::reset() {
    *this = FileInfo();
}

// Only the fields named in mask are replaced: with FileUnits alone the stored product id stays as
// it was, and a mask of 0 changes nothing yet still succeeds. One lock spans both fields, so
// api_get_file_info never sees half of an update.
outcome api_set_file_info(unsigned long mask, FileInfo const& info) {
    g_counters.set_file_info.fetch_add(1, std::memory_order_relaxed);
    StoredFileInfo& stored = Stored();
    std::lock_guard<std::mutex> hold(stored.lock);
    if (mask & FileId) stored.info.set_product_id(info.product_id());
    if (mask & FileUnits) stored.info.set_units(info.units());
    return outcome();
}

outcome api_get_file_info(FileInfo& info) {
    StoredFileInfo& stored = Stored();
    std::lock_guard<std::mutex> hold(stored.lock);
    info = stored.info;
    return outcome();
}

int option_header::count() const {
    std::lock_guard<std::mutex> hold(OptionLock());
    return _value;
}

void option_header::set(int value) {
    std::lock_guard<std::mutex> hold(OptionLock());
    _value = value;
}

// A null name, a name not in the table and an option marked unknown all give null.
option_header* find_option(char const* name) {
    OptionEntry* entry = FindEntry(name);
    std::lock_guard<std::mutex> hold(OptionLock());
    return entry != nullptr && entry->known ? &entry->header : nullptr;
}

tovtesk_test::call_counts tovtesk_test::calls() {
    call_counts c;
    c.allocate = tovtesk_detail::allocate_calls();
    c.discard = tovtesk_detail::discard_calls();
    c.start_modeller = g_counters.start_modeller.load();
    c.stop_modeller = g_counters.stop_modeller.load();
    c.initialize_base = g_counters.initialize_base.load();
    c.terminate_base = g_counters.terminate_base.load();
    c.collapse_free_lists = g_counters.collapse_free_lists.load();
    c.set_file_info = g_counters.set_file_info.load();
    c.mmgr_initialize = g_counters.mmgr_initialize.load();
    c.mmgr_terminate = g_counters.mmgr_terminate.load();
    return c;
}

int tovtesk_test::modeller_start_count() {
    return t_modellerStarts;
}

void tovtesk_test::fail_next_start(int code) {
    g_failNextStart.store(code);
}

void tovtesk_test::fail_next_stop(int code) {
    g_failNextStop.store(code);
}

int tovtesk_test::base_references() {
    return g_baseReferences.load();
}

void tovtesk_test::set_versions(int major, int minor, int point) {
    g_major.store(major);
    g_minor.store(minor);
    g_point.store(point);
}

// A name outside the table is ignored. Hiding an option affects later lookups only; a header
// already handed out keeps working.
void tovtesk_test::set_option_known(char const* name, bool known) {
    OptionEntry* entry = FindEntry(name);
    std::lock_guard<std::mutex> hold(OptionLock());
    if (entry != nullptr) entry->known = known;
}

void tovtesk_test::clear() {
    tovtesk_detail::clear_memory_injections();
    tovtesk_detail::clear_interrupt();
    g_failNextStart.store(0);
    g_failNextStop.store(0);
    set_versions(kMajorVersion, kMinorVersion, kPointVersion);
    std::size_t count = 0;
    OptionEntry* options = Options(count);
    for (std::size_t i = 0; i < count; ++i) {
        // set() takes OptionLock itself, so it has to run before the guard below: one thread may
        // not lock a std::mutex twice.
        options[i].header.set(options[i].loadValue);
        std::lock_guard<std::mutex> hold(OptionLock());
        options[i].known = true;
    }
    StoredFileInfo& stored = Stored();
    std::lock_guard<std::mutex> hold(stored.lock);
    stored.info.reset();
}
