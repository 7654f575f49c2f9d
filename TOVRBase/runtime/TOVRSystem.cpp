#include "TOVRSystem.h"

#include "TOVRLibraryManager.h"
#include "TOVRSharedLibraryName.h"
#include "TOVRSingletonThreadPool.h"
#include "TOVRTeskSetUp.h"
#include "TOVRWimWim.h"

#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <filesystem>
#include <link.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Before the result, as in every source file that uses the kernel.
TOVRTeskSetUp const g_teskSetUp;

// The installation library's handle, kept once it is loaded: it is never closed.
void* g_installation = nullptr;

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

TOVRResult TOVRSystem::_customerInstallationResult = TOVR_S_SUCCESS;

TOVRSystem::TOVRSystem() {
    Initialize();
}

TOVRSystem::~TOVRSystem() {
    try {
        Shutdown();
    } catch (...) {
        std::terminate();
    }
}

void TOVRSystem::Initialize() {
    CheckCustomerInstallation();
    TOVRSingletonThreadPool::InitializeKernel();
    TOVRWimWim::Start();
}

void TOVRSystem::Shutdown() {
    TOVRSingletonThreadPool::ShutdownKernel();
    TOVRLibraryManager::FreeLibrariesOnTerminate();
    TOVRWimWim::Stop();
}

void TOVRSystem::CheckCustomerInstallation() {
    TOVRFilePath path;
    if (GetCustomerInstallationPath(path) && !path.IsAscii())
        _customerInstallationResult = TOVR_F_INSTALLATION_PATH;
}

bool TOVRSystem::GetCustomerInstallationPath(TOVRFilePath& path) {
    if (g_installation == nullptr) {
        std::string const file = std::string(kTOVRSharedLibraryPrefix) + "MorlaneQuorbitInstall" +
                                 kTOVRSharedLibraryExtension;
        g_installation = dlopen(file.c_str(), RTLD_LAZY);
    }
    if (g_installation == nullptr) return false;
    link_map* map = nullptr;
    if (dlinfo(g_installation, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
        map->l_name == nullptr || map->l_name[0] == '\0')
        return false;
    std::string name = map->l_name;
    // Found through a relative entry of the search path, the name is relative to the working
    // directory, whose own characters count as much as the rest; its ".." steps are taken.
    if (name[0] != '/') {
        std::unique_ptr<char, FreeDeleter> const directory(getcwd(nullptr, 0));
        if (directory == nullptr) return false;
        name = (std::filesystem::path(directory.get()) / name).lexically_normal().string();
    }
    path = TOVRFilePath(TOVRString(name.c_str(), nullptr), false);
    return true;
}

TOVRResult TOVRSystem::IsCustomerInstallationValid() {
    return _customerInstallationResult;
}
