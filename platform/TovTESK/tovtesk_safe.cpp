#include "tovtesk.h"
#include "tovtesk_test.h"

#include "TOVRNeverDestroyed.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct alignas(std::max_align_t) Slot {
    unsigned char bytes[safe_base::max_size];
};

// The initial value of every safe object ever made, by slot.
struct Registry {
    std::mutex lock;
    std::vector<Slot> initials;
};

Registry& TheRegistry() {
    static TOVRNeverDestroyed<Registry> registry;
    return *registry;
}

// A thread's copies live in chunks that never move once made, so an address handed out stays
// valid while later objects are registered. The chunk table itself may move.
constexpr std::size_t kChunkShift = 6;
constexpr std::size_t kChunkSlots = std::size_t(1) << kChunkShift;

// Plain thread-locals (no constructor or destructor), so they can be read at any time in the
// thread's life; the reaper gives the chunks back when the thread ends.
thread_local Slot** t_chunks = nullptr;
thread_local std::size_t t_chunkCount = 0;
thread_local std::size_t t_initialised = 0; // slots [0, t_initialised) hold the thread's copies

struct Reaper {
    bool armed = false;
    ~Reaper() {
        for (std::size_t i = 0; i < t_chunkCount; ++i)
            std::free(t_chunks[i]);
        std::free(t_chunks);
        t_chunks = nullptr;
        t_chunkCount = 0;
        t_initialised = 0;
    }
};
thread_local Reaper t_reaper;

// Gives the calling thread copies of every object registered so far.
void CatchUp() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    std::size_t const slots = registry.initials.size();
    std::size_t const chunks = (slots + kChunkSlots - 1) >> kChunkShift;
    if (chunks > t_chunkCount) {
        void* table = std::realloc(t_chunks, chunks * sizeof(Slot*));
        if (table == nullptr) throw std::bad_alloc();
        t_chunks = static_cast<Slot**>(table);
        for (; t_chunkCount < chunks; ++t_chunkCount) {
            void* chunk = std::malloc(kChunkSlots * sizeof(Slot));
            if (chunk == nullptr) throw std::bad_alloc();
            t_chunks[t_chunkCount] = static_cast<Slot*>(chunk);
        }
        t_reaper.armed = true; // the first use registers the reaper with the thread
    }
    for (; t_initialised < slots; ++t_initialised)
        t_chunks[t_initialised >> kChunkShift][t_initialised & (kChunkSlots - 1)] =
            registry.initials[t_initialised];
}

thread_local tovtesk_test::curve_init_counts t_curveInits;

} // namespace

safe_base::safe_base(void const* initial, std::size_t size) {
    Slot value{};
    std::memcpy(value.bytes, initial, size < max_size ? size : max_size);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    _slot = registry.initials.size();
    registry.initials.push_back(value);
}

void* safe_base::address() const {
    if (_slot >= t_initialised) CatchUp();
    return t_chunks[_slot >> kChunkShift][_slot & (kChunkSlots - 1)].bytes;
}

safe_floating_type TOVresabs(1e-6);
safe_floating_type TOVresfit(1e-3);
safe_floating_type TOVresnor(1e-10);

void bs2_curve_init() {
    ++t_curveInits.bs2_curve;
}

void bs3_curve_init() {
    ++t_curveInits.bs3_curve;
}

void bs3_surface_init() {
    ++t_curveInits.bs3_surface;
}

tovtesk_test::curve_init_counts tovtesk_test::curve_inits() {
    return t_curveInits;
}
