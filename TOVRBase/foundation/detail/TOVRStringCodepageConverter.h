// TOVRStringCodepageConverter: the process's cache of open code-page converters, one per name,
// through which the text type decodes narrow text and encodes into code pages.
#ifndef TOVRSTRINGCODEPAGECONVERTER_H
#define TOVRSTRINGCODEPAGECONVERTER_H

#include "TOVRHashMap.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// Private to the library: nothing here is exported.
#pragma GCC visibility push(hidden)

class TOVRStringCodepageConverter {
public:
    // Never destroyed: texts are built and converted by other files' objects at load and at exit,
    // in any order, and every converter it handed out stays valid until the process ends.
    static TOVRStringCodepageConverter& Instance();

    TOVRStringCodepageConverter();
    ~TOVRStringCodepageConverter();
    TOVRStringCodepageConverter(TOVRStringCodepageConverter const&) = delete;
    TOVRStringCodepageConverter& operator=(TOVRStringCodepageConverter const&) = delete;

    // The open converter of the name (null: the default code page; names are compared byte for
    // byte), or null when it does not open. A name that fails is tried again on the next call.
    // The converter locks itself while it converts, so it may be shared by threads.
    void* Open(char const* name);
    // Open of the name, else the default converter; null only when neither opens.
    void* GetBestCodepageConverter(char const* name);

    int Count() const;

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

    void* OpenLocked(char const* name);
    void Publish(char const* key, void* converter);

    mutable std::mutex theMutex;
    // Key: the cache's own copy of the name (null for the default); value: never null.
    TOVRHashMap<char const*, void*> _converters;
    std::atomic<Snapshot const*> _snapshot;
    // Every snapshot ever published: a reader may still be looking at an old one.
    std::vector<std::unique_ptr<Snapshot const>> _snapshots;
};

#pragma GCC visibility pop
#endif
