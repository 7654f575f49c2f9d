// TOVRStringCodepageConverter: the process's cache of open code-page converters, through which the
// text type decodes narrow text and encodes into code pages. One converter per code page, however
// its name is spelled; each spelling that was asked for finds it again without opening anything.
#ifndef TOVRSTRINGCODEPAGECONVERTER_H
#define TOVRSTRINGCODEPAGECONVERTER_H

#include "TOVRHashMap.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The lock of every cache: lookups, openings and insertions are serialised by it. Constant-
// initialised, so that it serves from the first load-time text on.
std::mutex& GetCodePageConverterCacheMutex();

class TOVRStringCodepageConverter {
public:
    // Never destroyed (TOVRNeverDestroyed): every converter it hands out stays valid until the
    // process ends.
    static TOVRStringCodepageConverter& Instance();

    TOVRStringCodepageConverter();
    ~TOVRStringCodepageConverter();
    TOVRStringCodepageConverter(TOVRStringCodepageConverter const&) = delete;
    TOVRStringCodepageConverter& operator=(TOVRStringCodepageConverter const&) = delete;

    // The open converter of the name (null: the default code page), or null when it does not
    // open. A name that fails is tried again on the next call. Names are remembered byte for byte
    // ("UTF-8" and "utf8" are two names), and every name of one code page gives its one converter
    // (the code page's canonical name decides). The converter locks itself while it converts, so
    // it may be shared by threads.
    void* Open(char const* name) {
        // Every conversion starts from a reset state, so an entry found here needs no reset.
        if (Snapshot const* snapshot = _snapshot.load(std::memory_order_acquire)) {
            for (int i = 0; i < snapshot->count; ++i) {
                if (Matches(snapshot->entries[i], name)) return snapshot->entries[i].converter;
            }
        }
        return OpenUnderLock(name);
    }
    // Open of the name, else the default converter; null only when neither opens. fellBack, when
    // given, tells whether the default stands in for a name that did not open.
    void* GetBestCodepageConverter(char const* name, bool* fellBack = nullptr);

    // The names remembered, and the converters open.
    int Count() const;
    int ConverterCount() const;

    // At most this many names are remembered: any number of spellings can name a code page, and
    // a file may bring them. A name beyond them still finds its code page's converter, by opening
    // the code page anew to learn its canonical name.
    static constexpr int kMaxNames = 256;

private:
    // The first entries, readable without the lock: texts are built and converted in tight
    // loops, nearly always in the same few code pages.
    struct Snapshot {
        static constexpr int kCapacity = 16;
        static constexpr int kNameCapacity = 24;
        struct Entry {
            bool isDefault; // the null name
            char name[kNameCapacity];
            void* converter;
        };
        int count = 0;
        Entry entries[kCapacity] = {};
    };

    // name against a snapshot entry, byte for byte.
    static bool Matches(Snapshot::Entry const& entry, char const* name) {
        if (name == nullptr) return entry.isDefault;
        if (entry.isDefault) return false;
        for (char const* e = entry.name;; ++e, ++name) {
            if (*e != *name) return false;
            if (*e == '\0') return true;
        }
    }

    void* OpenUnderLock(char const* name);
    void* OpenLocked(char const* name);
    // The converter of the code page that fresh (just opened) belongs to: the cached one, fresh
    // then being closed, or fresh itself, cached under its canonical name.
    void* Share(void* fresh);
    void Remember(char const* name, void* converter);
    void Publish(char const* key, void* converter);

    // Key: the cache's own copy of a name (null for the default); value: never null.
    TOVRHashMap<char const*, void*> _converters;
    // Key: the cache's own copy of a canonical name; value: the converter, owned here.
    TOVRHashMap<char const*, void*> _canonical;
    std::atomic<Snapshot const*> _snapshot;
    // Every snapshot ever published: a reader may still be looking at an old one.
    std::vector<std::unique_ptr<Snapshot const>> _snapshots;
};

#endif
