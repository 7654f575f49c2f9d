#include "TOVRLibraryManager.h"

#include "TOVRLibrarySupport.h"

#include <map>
#include <vector>

namespace {

class Registry {
public:
    Registry() = default;
    Registry(Registry const&) = delete;
    Registry& operator=(Registry const&) = delete;
    ~Registry() {
        tovrlibrary::SilenceForExit();
        // Released here, while the silence holds, in the registry's order.
        while (!libraries.empty())
            Remove(libraries.begin());
    }

    using Map = std::map<TOVRString, TOVRLibraryHandle>;

    // Takes the entry out before letting go of its library: a finalise function that comes back
    // to the registry finds it whole.
    void Remove(Map::iterator entry) {
        TOVRLibraryHandle const library = entry->second;
        libraries.erase(entry);
    }

    Map libraries;
};

Registry g_registry;

} // namespace

TOVRResult TOVRLibraryManager::CreateLibrary(TOVRString const& name, TOVRString const& initFunction,
                                             TOVRString const& finalizeFunction,
                                             TOVRLibraryHandle& library) {
    auto const found = g_registry.libraries.find(name);
    if (found != g_registry.libraries.end()) {
        library = found->second;
        return TOVR_S_SUCCESS;
    }
    library = new TOVRLibrary(name, initFunction, finalizeFunction);
    g_registry.libraries.emplace(name, library);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRLibraryManager::FreeLibraries() {
    return FreeLibrariesInternal(false);
}

TOVRResult TOVRLibraryManager::FreeLibrariesOnTerminate() {
    return FreeLibrariesInternal(false);
}

TOVRResult TOVRLibraryManager::FreeLibrariesInternal(bool) {
    // Collected first: a library finalised during the pass may let go of another one, which then
    // waits for the next pass.
    std::vector<TOVRString> unused;
    for (auto const& entry : g_registry.libraries) {
        TOVRLibrary const* library = entry.second;
        if (library != nullptr && library->GetReferenceCount() == 1) unused.push_back(entry.first);
    }
    for (TOVRString const& name : unused) {
        auto const entry = g_registry.libraries.find(name);
        // An earlier finalise function may have taken the library again.
        if (entry != g_registry.libraries.end() && entry->second->GetReferenceCount() == 1)
            g_registry.Remove(entry);
    }
    return TOVR_S_SUCCESS;
}
