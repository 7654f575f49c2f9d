#include "TOVRLogFileWrapper.h"

#include "TOVRFilePath.h"
#include "TOVRReportFile.h"
#include "TOVRString.h"

TOVRLogFileWrapper::TOVRLogFileWrapper(bool read) : _file(nullptr), _callersFile(false) {
    char const* const name = read ? "quorbit_read.log" : "quorbit_write.log";
    // A fixed name in a directory that others may write to as well (the working directory of a
    // batch run): what another user put there under the name is not written through.
    _file = tovrevents::OpenReportStream(name, false);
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
