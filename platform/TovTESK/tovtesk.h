// libTovTESK: the modelling kernel as libTOVRBase and its hosts call it. This build is a small
// stand-in with real state behind every call (counted starts per thread, base references, an
// allocator with a live-block count, an error trap, per-thread values, a worker service and a
// mutex), so that the binding, the memory manager, the locks and the thread pools above it run
// against real calls. tovtesk_test.h reads and injects that state for tests.
#ifndef TOVTESK_H
#define TOVTESK_H

#include "TovTESKExport.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

// --- memory ----------------------------------------------------------------------------------

// Every source file that uses the kernel brackets its life with these two (load and unload).
TOVTESK_EXPORT void initialize_mmgr_system();
TOVTESK_EXPORT void terminate_mmgr_system();

// A block of size bytes (malloc-aligned) or null; may raise a kernel error instead (an injected
// failure). kind, pool, file, line and index are the caller's tracking data: the stand-in neither
// reads nor writes through index, so callers may share one tracking slot between threads.
TOVTESK_EXPORT void* tesk_allocate(std::size_t size, int kind, int pool, char const* file, int line,
                                   int* index);
// Frees a block of tesk_allocate; null does nothing. Valid whether or not any modeller runs.
TOVTESK_EXPORT void tesk_discard(void* block, int kind, std::size_t size) noexcept;

// --- outcomes and the modeller ---------------------------------------------------------------

// The result of an API call: success when its error number is 0.
class TOVTESK_EXPORT outcome {
public:
    outcome(int errorNumber = 0) : _errorNumber(errorNumber) {}
    int error_number() const { return _errorNumber; }
    bool ok() const { return _errorNumber == 0; }

private:
    int _errorNumber;
};

// Counted per thread: every thread starts and stops the modeller for itself. A stop on a thread
// where it is not started fails.
TOVTESK_EXPORT outcome api_start_modeller(int memorySize);
TOVTESK_EXPORT outcome api_stop_modeller();
// 1 while the modeller is started on the calling thread, else 0.
TOVTESK_EXPORT int is_modeler_started();

// What initialize_base is given; the stand-in keeps no setting from it.
struct TOVTESK_EXPORT base_configuration {
    bool enable_freelists = true;
    int freelist_depth = 64;
};

// The base is reference counted: each initialize adds one reference, each terminate releases one.
TOVTESK_EXPORT bool initialize_base(base_configuration* configuration = nullptr);
// False when no reference is left to release.
TOVTESK_EXPORT bool terminate_base();
TOVTESK_EXPORT bool base_initialized();
TOVTESK_EXPORT void collapse_all_free_lists();

// --- versions and file information -----------------------------------------------------------

TOVTESK_EXPORT int get_major_version();
TOVTESK_EXPORT int get_minor_version();
TOVTESK_EXPORT int get_point_version();

// The information the kernel writes into the files it saves.
class TOVTESK_EXPORT FileInfo {
public:
    FileInfo();
    // Copies the text; null means none.
    void set_product_id(char const* id);
    void set_units(double units);
    void reset();
    char const* product_id() const { return _productId.c_str(); }
    double units() const { return _units; }

private:
    std::string _productId;
    double _units;
};

// Which fields api_set_file_info stores.
enum file_info_field : unsigned long { FileId = 1, FileUnits = 2 };

// Stores the fields named in mask (FileId | FileUnits) as the kernel's file information.
TOVTESK_EXPORT outcome api_set_file_info(unsigned long mask, FileInfo const& info);
TOVTESK_EXPORT outcome api_get_file_info(FileInfo& info);

// --- options ---------------------------------------------------------------------------------

class TOVTESK_EXPORT option_header {
public:
    explicit option_header(char const* name, int value) : _name(name), _value(value) {}
    option_header(option_header const&) = delete;
    option_header& operator=(option_header const&) = delete;

    char const* name() const { return _name; }
    int count() const;
    void set(int value);

private:
    char const* _name;
    int _value; // read and written under the option table's lock
};

// The option of that name, or null when the kernel has none.
TOVTESK_EXPORT option_header* find_option(char const* name);

// --- per-thread values -----------------------------------------------------------------------

// A kernel thread-local value: every thread has its own copy, which starts at the value the
// object was made with, whenever the thread first reads it. Objects may be made at any time, also
// by other libraries while they load.
class TOVTESK_EXPORT safe_base {
public:
    safe_base(safe_base const&) = delete;
    safe_base& operator=(safe_base const&) = delete;

    // The calling thread's copy.
    void* address() const;

    // The largest value a safe object holds.
    static constexpr std::size_t max_size = 16;

protected:
    safe_base(void const* initial, std::size_t size);
    ~safe_base() = default;

private:
    std::size_t _slot;
};

template <class T>
class safe_object : public safe_base {
    static_assert(std::is_trivially_copyable<T>::value && sizeof(T) <= safe_base::max_size &&
                      alignof(T) <= alignof(std::max_align_t),
                  "a safe object holds a small value that is copied bytewise");

public:
    explicit safe_object(T const& initial) : safe_base(&initial, sizeof(T)) {}

    T* address() const { return static_cast<T*>(safe_base::address()); }
    operator T() const { return *address(); }
    safe_object& operator=(T const& value) {
        *address() = value;
        return *this;
    }
};

typedef safe_object<double> safe_floating_type;
typedef safe_object<int> safe_integer_type;
template <class T>
using safe_pointer_type = safe_object<T*>;

// The calling thread's position, fitting and normal resolutions (1e-6, 1e-3 and 1e-10 in a new
// thread).
extern TOVTESK_EXPORT safe_floating_type TOVresabs;
extern TOVTESK_EXPORT safe_floating_type TOVresfit;
extern TOVTESK_EXPORT safe_floating_type TOVresnor;

// Refresh what the calling thread derives from its resolutions.
TOVTESK_EXPORT void bs2_curve_init();
TOVTESK_EXPORT void bs3_curve_init();
TOVTESK_EXPORT void bs3_surface_init();

// --- errors ----------------------------------------------------------------------------------

// A module of kernel messages: its codes are its base plus the message's number.
class TOVTESK_EXPORT message_module {
public:
    constexpr message_module(char const* name, int base) : _name(name), _base(base) {}
    constexpr int message_code(int number) const { return _base + number; }
    constexpr char const* name() const { return _name; }

private:
    char const* _name;
    int _base;
};

// message_code(8): out of memory.
extern TOVTESK_EXPORT message_module const tovtesk_mmgr_errmod;
// message_code(15): interrupted; message_code(3): the modeller is not started.
extern TOVTESK_EXPORT message_module const tovtesk_errorbase_errmod;

// Where a kernel error was met.
class TOVTESK_EXPORT error_info_base {
public:
    error_info_base() = default;
    void set_position(char const* file, int line);
    char const* file() const { return _file; }
    int line() const { return _line; }

private:
    char const* _file = nullptr; // a static text (a source file name)
    int _line = 0;
};

// A kernel error: its code and where it was met. The error trap is built on this exception; the
// kernel never jumps over C++ frames.
class TOVTESK_EXPORT tesk_exception : public std::exception {
public:
    explicit tesk_exception(int code, error_info_base const* info = nullptr);
    int error_number() const noexcept { return _code; }
    error_info_base const& info() const noexcept { return _info; }
    // Takes over info when given, then records the place in it.
    void set_info(error_info_base const* info, char const* file, int line);
    char const* what() const noexcept override;

private:
    int _code;
    error_info_base _info;
};

// Raises a kernel error: throws tesk_exception(code, info).
[[noreturn]] TOVTESK_EXPORT void sys_error(int code, error_info_base const* info = nullptr);

// The calling thread's error mark. armed is 1 while a trap is open on the thread.
struct TOVTESK_EXPORT error_mark {
    int armed;
    int depth; // open traps on the thread
};

// The same address for every call on a thread (so the compiler may call it once per function).
TOVTESK_EXPORT error_mark* get_error_mark() noexcept __attribute__((const));
// A trap opens and closes; inline, as the trap runs around every trapped kernel call.
inline void error_begin() noexcept {
    ++get_error_mark()->depth;
}
inline void error_end() noexcept {
    error_mark* const mark = get_error_mark();
    if (mark->depth > 0) --mark->depth;
}

// Set while an interrupt of the kernel's work is pending; read it through tesk_interrupted().
extern TOVTESK_EXPORT std::atomic<bool> tovtesk_interrupt_pending;

// Whether an interrupt of the kernel's work is pending.
inline bool tesk_interrupted() {
    return tovtesk_interrupt_pending.load(std::memory_order_acquire);
}

// Raises code when it is not 0, else a pending interrupt (as message_code(15) of
// tovtesk_errorbase_errmod, which clears it); returns when there is neither.
TOVTESK_EXPORT void tesk_raise_pending(int code, error_info_base const* info);

// The close of a trap: passes a caught error, or an interrupt that came meanwhile, on. Inline: it
// follows every trapped call, and there is rarely anything to pass on.
inline void tesk_check_error(int code, error_info_base const* info = nullptr) {
    if (code != 0 || tovtesk_interrupt_pending.load(std::memory_order_relaxed))
        tesk_raise_pending(code, info);
}

// The kernel's error trap: opens the trap (error_begin, the mark kept aside, armed set), runs
// body, closes the trap (mark restored, error_end) and gives back the code of the kernel error
// that ended body, 0 when none did. Other exceptions pass through after the trap is closed. The
// caller finishes with tesk_check_error(code) to pass the error and any interrupt on.
template <class Body>
int tesk_trap(Body&& body) {
    error_begin();
    struct Close {
        error_mark* mark;
        error_mark saved;
        ~Close() {
            *mark = saved;
            error_end();
        }
    };
    error_mark* const mark = get_error_mark();
    Close const close{mark, *mark};
    mark->armed = 1;
    try {
        body();
    } catch (tesk_exception const& error) {
        return error.error_number();
    }
    return 0;
}

// --- threads ---------------------------------------------------------------------------------

// Bracket a stretch of multi-threaded kernel use; they nest.
TOVTESK_EXPORT void thread_safe_region_begin();
TOVTESK_EXPORT void thread_safe_region_end();

// The kernel's lock. kind is the kernel's resource category (the library asks for 1); every kind
// is a plain lock that its holder must not take again.
class TOVTESK_EXPORT mutex_resource {
public:
    explicit mutex_resource(int kind = 1);
    ~mutex_resource();
    mutex_resource(mutex_resource const&) = delete;
    mutex_resource& operator=(mutex_resource const&) = delete;

    // Inline: callers take it around short stretches, where a call more would show.
    void acquire() { _mutex.lock(); }
    void release() { _mutex.unlock(); }
    int kind() const { return _kind; }

private:
    std::mutex _mutex;
    int _kind;
};

// A worker's start and stop functions; both return 1.
typedef int (*thread_work_function)();

// The kernel's worker service. initialize(n, start, stop) starts exactly n workers, each of which
// runs start() on its own thread before anything else and returns once all have; run(item) has
// one worker call process(item) once (null is an item like any other); sync() returns when every
// item handed in before it has been processed, with the workers' writes visible to the caller;
// terminate() lets the workers process what is left, run stop() and end, and joins them. With no
// workers, run processes the item on the calling thread. Nothing a worker runs lets an exception
// out: what start, stop or process throw is reported on standard error and the worker goes on.
class TOVTESK_EXPORT thread_work_base {
public:
    thread_work_base();
    // Ends live workers, dropping items not yet processed: the derived part is gone by now, so a
    // derived class calls terminate() in its own destructor.
    virtual ~thread_work_base();
    thread_work_base(thread_work_base const&) = delete;
    thread_work_base& operator=(thread_work_base const&) = delete;

    virtual void process(void* item) = 0;

    // False, changing nothing, while workers live; a negative count means none.
    bool initialize(int count, thread_work_function start, thread_work_function stop);
    void run(void* item);
    void sync();
    void terminate();
    // The workers now running.
    int worker_count() const;

private:
    struct state;
    std::unique_ptr<state> _state;
};

#endif
