#include "TOVRLogFileWrapper.h"

#include "TOVRFilePath.h"
#include "TOVRNativePath.h"
#include "TOVRString.h"

TOVRLogFileWrapper::TOVRLogFileWrapper(bool read) : _file(nullptr), _callersFile(false) {
    char const* const name = read ? "quorbit_read.log" : "quorbit_write.log";
    _file = TOVROpenStream(name, "w");
    if (_file != nullptr)
        _logger.Initialize(_file, TOVRString(name), TOVREventLevel::FromEnvironment);
}

TOVRLogFileWrapper::TOVRLogFileWrapper(TOVRFilePath const& path)
    : _file(nullptr), _callersFile(false) {
    if (!path.IsValid()) return;
    _file = path.OpenFile("w");
    if (_file != nullptr)
        _logger.Initialize(_file, path.GetPath(), TOVREventLevel::FromEnvironment);
}

TOVRLogFileWrapper::TOVRLogFileWrapper(FILE* file, TOVRString const& name)
    : _file(nullptr), _callersFile(false) {
    if (file == nullptr) return;
    _file = file;
    _callersFile = true;
    _logger.Initialize(file, name, TOVREventLevel::FromEnvironment);
}

TOVRLogFileWrapper::~TOVRLogFileWrapper() {
    _logger.Finalize();
    if (_file != nullptr && !_callersFile) std::fclose(_file);
    _file = nullptr;
}
