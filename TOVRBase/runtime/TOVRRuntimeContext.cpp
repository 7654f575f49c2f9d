#include "TOVRRuntimeContext.h"

#include "TOVREnvironment.h"
#include "TOVRTemporaryFile.h"

#include <vector>

TOVRString const TOVRRuntimeContext::VAR_NAME_WMB_RZT_IN(L"TOVR_RZT_IN");
TOVRString const TOVRRuntimeContext::VAR_NAME_WMB_RZT_OUT(L"WMB_RZT_OUT");
TOVRString const TOVRRuntimeContext::VAR_NAME_WMB_RZT_TMP(L"WMB_RZT_TMP");
TOVRString const
    TOVRRuntimeContext::VAR_NAME_TOVRGen6_TARGET_DOC_IN_RZT_OUT(L"TOVRGen6_TARGET_DOC_IN_RZT_OUT");
TOVRString const TOVRRuntimeContext::VAR_NAME_TOVRGen1TAVRELDATADIR(L"TOVRGen1TavrelDataDir");
TOVRString const TOVRRuntimeContext::VAR_NAME_TOVRGen6TAVRELDATADIR(L"TOVRGen6TavrelDataDir");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_DOT(L".");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_DOTDOT(L"..");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_INPUTDATA(L"InputData");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_FUNCTIONTESTS(L"FunctionTests");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_SEPARATOR(L"/");
TOVRString const TOVRRuntimeContext::PATH_ELEMENT_CFG_FILE_EXTENSTION(L"-6x.cfg");

namespace {

using Components = std::vector<TOVRString>;

Components Split(TOVRString const& path) {
    TOVRStringTokenizer const tokens(path, L'/');
    Components components(static_cast<std::size_t>(tokens.GetTokenCount()));
    for (std::size_t i = 0; i < components.size(); ++i)
        tokens.GetToken(static_cast<int>(i), components[i]);
    return components;
}

// The components [begin, end) joined by "/".
TOVRString Join(Components const& components, std::size_t begin, std::size_t end) {
    TOVRString joined;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) joined += TOVRRuntimeContext::PATH_ELEMENT_SEPARATOR;
        joined += components[i];
    }
    return joined;
}

// "/" + each component from begin on; the empty ones too, or not.
TOVRString Tail(Components const& components, std::size_t begin, bool keepEmpty) {
    TOVRString tail;
    for (std::size_t i = begin; i < components.size(); ++i) {
        if (!keepEmpty && components[i].length() == 0) continue;
        tail += TOVRRuntimeContext::PATH_ELEMENT_SEPARATOR;
        tail += components[i];
    }
    return tail;
}

// The index of the first component that is element, or the count when none is.
std::size_t Find(Components const& components, TOVRString const& element) {
    std::size_t i = 0;
    while (i < components.size() && !components[i].equalsIgnoreCase(element))
        ++i;
    return i;
}

TOVRFilePath Path(TOVRString const& text) {
    return TOVRFilePath(text, false);
}

// Where the temporary files of the library go: the directory of a fresh temporary name, whose
// object goes at once and leaves no file.
TOVRFilePath TemporaryDirectory() {
    TOVRFilePath name;
    TOVRTemporaryFile(TOVRFilePath(), nullptr, 0).GetPath(name);
    return Path(name.GetDirectory());
}

} // namespace

TOVRRuntimeContext* TOVRRuntimeContext::GetInstance() {
    static TOVRRuntimeContext context;
    return &context;
}

TOVRRuntimeContext::~TOVRRuntimeContext() = default;

TOVRFilePath TOVRRuntimeContext::GetOutputDirectory() {
    TOVRString directory;
    if (!TOVREnvironment::GetVariable(VAR_NAME_WMB_RZT_TMP, directory).IsSuccess())
        return TemporaryDirectory();
    TOVRString target;
    TOVRString output;
    if (TOVREnvironment::GetVariable(VAR_NAME_TOVRGen6_TARGET_DOC_IN_RZT_OUT, target).IsSuccess() &&
        TOVREnvironment::GetVariable(VAR_NAME_WMB_RZT_OUT, output).IsSuccess())
        directory = output;
    return Path(directory);
}

TOVRFilePath TOVRRuntimeContext::ResolveFilePath(TOVRFilePath const& reference,
                                                 TOVRString const& name, bool isDirectory) {
    TOVRFilePath const named = Path(name);
    if (named.IsAbsolute()) return named;
    TOVRFilePath base(reference);
    TOVRFilePath const resolved = named.ResolveAgainst(base, isDirectory);
    if (DoesPathExist(resolved, isDirectory)) return resolved;
    TOVRFilePath candidate(resolved);
    if (GetResolvedFilePathForGen6Tavrel(candidate).IsSuccess() &&
        DoesPathExist(candidate, isDirectory))
        return candidate;
    candidate = resolved;
    if (GetResolvedFilePathForGen1Tavrel(reference, name, candidate).IsSuccess() &&
        DoesPathExist(candidate, isDirectory))
        return candidate;
    candidate = resolved;
    if (GetResolvedFilePathForAtomicTmp(name, candidate).IsSuccess() &&
        DoesPathExist(candidate, isDirectory))
        return candidate;
    return resolved;
}

bool TOVRRuntimeContext::DoesPathExist(TOVRFilePath const& path, bool isDirectory) {
    return isDirectory ? path.DoesDirectoryExist() : path.DoesFileExist();
}

TOVRResult TOVRRuntimeContext::GetResolvedFilePathForGen6Tavrel(TOVRFilePath& path) {
    TOVRString dataDirectory;
    TOVRResult result = TOVREnvironment::GetVariable(VAR_NAME_TOVRGen6TAVRELDATADIR, dataDirectory);
    if (!result.IsSuccess()) return result;
    result = GetResolvedGen6PathFromWombeckInDir(dataDirectory, path);
    if (!result.IsSuccess()) result = GetResolvedGen6PathFromWorkspaceDir(dataDirectory, path);
    return result;
}

TOVRResult TOVRRuntimeContext::GetResolvedGen6PathFromWombeckInDir(TOVRString const& dataDirectory,
                                                                   TOVRFilePath& path) {
    TOVRString test;
    TOVRResult const result = TOVREnvironment::GetVariable(VAR_NAME_WMB_RZT_IN, test);
    if (!result.IsSuccess()) return result;
    Components const components = Split(path.GetPath());
    std::size_t const inputData = Find(components, PATH_ELEMENT_INPUTDATA);
    if (inputData == components.size()) return TOVR_E_FAILURE;
    // Nothing after "InputData" names no file of the test's data.
    TOVRString const rest = Tail(components, inputData + 1, false);
    if (rest.length() == 0) return TOVR_E_FAILURE;
    path = Path(dataDirectory + PATH_ELEMENT_SEPARATOR + test + rest);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRRuntimeContext::GetResolvedGen6PathFromWorkspaceDir(TOVRString const& dataDirectory,
                                                                   TOVRFilePath& path) {
    Components const components = Split(path.GetPath());
    std::size_t const functionTests = Find(components, PATH_ELEMENT_FUNCTIONTESTS);
    // The rule takes the suite directory before "FunctionTests": without one it has nothing to
    // go on.
    if (functionTests == components.size() || functionTests == 0) return TOVR_E_FAILURE;
    path = Path(dataDirectory + Tail(components, functionTests - 1, false));
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRRuntimeContext::GetResolvedFilePathForGen1Tavrel(TOVRFilePath const& reference,
                                                                TOVRString const& name,
                                                                TOVRFilePath& path) {
    TOVRString directory = GetBaseDirectory(reference.GetPath(), 1);
    TOVRString dataDirectory;
    if (!TOVREnvironment::GetVariable(VAR_NAME_TOVRGen1TAVRELDATADIR, dataDirectory).IsSuccess()) {
        path = Path(directory + PATH_ELEMENT_SEPARATOR + name);
        return TOVR_S_SUCCESS;
    }
    directory = GetCurrentGen1TavrelSuiteDirectory(directory, dataDirectory);
    TOVRStringTokenizer tokens(Path(name).GetPath(), L'/');
    Components const components = Split(Path(name).GetPath());
    std::size_t const count = components.size();
    if (count == 0) {
        path = Path(directory);
    } else if (count == 1) {
        path = Path(directory + PATH_ELEMENT_SEPARATOR + components[0]);
    } else if (count == 2) {
        if (components[0].equalsIgnoreCase(PATH_ELEMENT_DOT))
            path = Path(directory + PATH_ELEMENT_SEPARATOR + components[1]);
        else if (components[0].equalsIgnoreCase(PATH_ELEMENT_DOTDOT))
            path = Path(GetBaseDirectory(directory, 1) + PATH_ELEMENT_SEPARATOR + components[1]);
        else
            return TOVR_E_FAILURE;
    } else {
        int const parents = GetRelativeParentCount(tokens);
        path = Path(GetBaseDirectory(directory, parents) +
                    Tail(components, static_cast<std::size_t>(parents), true));
    }
    return TOVR_S_SUCCESS;
}

TOVRString TOVRRuntimeContext::GetCurrentGen1TavrelSuiteDirectory(TOVRString const& directory,
                                                                  TOVRString const& dataDirectory) {
    Components const components = Split(directory);
    std::size_t const count = components.size();
    // A level is marked when its directory holds a file named after itself with the suffix.
    auto const marked = [&](std::size_t level) {
        TOVRString const marker = Join(components, 0, level + 1) + PATH_ELEMENT_SEPARATOR +
                                  components[level] + PATH_ELEMENT_CFG_FILE_EXTENSTION;
        return Path(marker).DoesFileExist();
    };
    // The topmost level of the deepest unbroken run of marked levels.
    bool found = false;
    std::size_t suite = 0;
    for (std::size_t level = count; level-- > 0;) {
        if (marked(level)) {
            found = true;
            suite = level;
        } else if (found) {
            break;
        }
    }
    if (found) return dataDirectory + PATH_ELEMENT_SEPARATOR + Join(components, suite, count);
    TOVRString candidate;
    for (std::size_t i = 0; i < count; ++i) {
        if (components[i].length() == 0) continue;
        candidate = dataDirectory + PATH_ELEMENT_SEPARATOR + components[i];
        if (Path(candidate).DoesDirectoryExist()) return dataDirectory + Tail(components, i, true);
    }
    return candidate;
}

TOVRResult TOVRRuntimeContext::GetResolvedFilePathForAtomicTmp(TOVRString const& name,
                                                               TOVRFilePath& path) {
    TOVRString test;
    TOVRResult const result = TOVREnvironment::GetVariable(VAR_NAME_WMB_RZT_IN, test);
    if (!result.IsSuccess()) return result;
    path = Path(test + PATH_ELEMENT_SEPARATOR + name);
    return result;
}

TOVRString TOVRRuntimeContext::GetBaseDirectory(TOVRString const& path, int count) {
    Components const components = Split(path);
    std::size_t const removed = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (components.size() <= removed) return TOVRString();
    return Join(components, 0, components.size() - removed);
}

int TOVRRuntimeContext::GetRelativeParentCount(TOVRStringTokenizer& components) {
    int count = 0;
    TOVRString component;
    while (components.GetToken(count, component).IsSuccess() &&
           component.equalsIgnoreCase(PATH_ELEMENT_DOTDOT))
        ++count;
    return count;
}
