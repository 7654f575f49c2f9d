// TOVRRuntimeContext: the paths of a run under the family's test harness, which describes the run
// through environment variables: the directory that the run writes to, and the file or directory
// that a relative name in a test's configuration refers to.
#ifndef TOVRRUNTIMECONTEXT_H
#define TOVRRUNTIMECONTEXT_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRStringTokenizer.h"

// Every call reads the environment and the file system anew (an empty variable counts as unset);
// outside the harness the context gives the plain resolution and the temporary directory. Paths
// are split into components at '/', keeping empty ones (an absolute path starts with one), and the
// components "InputData", "FunctionTests", "." and ".." are recognised in any letter case. The
// rules that take a TOVRFilePath& read it and overwrite it only when they succeed.
class TOVRBASE_EXPORT TOVRRuntimeContext {
public:
    // The one context, made on first use (safely from any thread).
    static TOVRRuntimeContext* GetInstance();
    virtual ~TOVRRuntimeContext();

    // "WMB_RZT_TMP", or "WMB_RZT_OUT" when that and "TOVRGen6_TARGET_DOC_IN_RZT_OUT" are also
    // set; without "WMB_RZT_TMP", the directory of a new temporary file.
    TOVRFilePath GetOutputDirectory();
    // An absolute name as it is. Otherwise the name resolved against reference when that exists;
    // else the first of the Gen6, Gen1 and atomic rules whose path exists; else the plain
    // resolution, existing or not.
    TOVRFilePath ResolveFilePath(TOVRFilePath const& reference, TOVRString const& name,
                                 bool isDirectory);
    bool DoesPathExist(TOVRFilePath const& path, bool isDirectory);

    // "TOVRGen6TavrelDataDir": the Wombeck-in rule with it, failing that the workspace rule.
    TOVRResult GetResolvedFilePathForGen6Tavrel(TOVRFilePath& path);
    // dataDirectory + "/" + "TOVR_RZT_IN" + the components after the first "InputData" of path;
    // fails without the variable or without such a component followed by a non-empty one.
    TOVRResult GetResolvedGen6PathFromWombeckInDir(TOVRString const& dataDirectory,
                                                   TOVRFilePath& path);
    // dataDirectory + the components of path from the one before its first "FunctionTests" on;
    // fails without such a component, or when nothing comes before it.
    TOVRResult GetResolvedGen6PathFromWorkspaceDir(TOVRString const& dataDirectory,
                                                   TOVRFilePath& path);
    // The name from the directory of reference, or, with "TOVRGen1TavrelDataDir", from the suite
    // directory of that tree; fails for a name of two components whose first is neither "." nor
    // "..".
    TOVRResult GetResolvedFilePathForGen1Tavrel(TOVRFilePath const& reference,
                                                TOVRString const& name, TOVRFilePath& path);
    // The directory moved into the data tree: from its topmost suite level (a directory that holds
    // its own name + "-6x.cfg") when one is marked, else from its first component that exists
    // as a directory of the data tree.
    TOVRString GetCurrentGen1TavrelSuiteDirectory(TOVRString const& directory,
                                                  TOVRString const& dataDirectory);
    // "TOVR_RZT_IN" + "/" + name.
    TOVRResult GetResolvedFilePathForAtomicTmp(TOVRString const& name, TOVRFilePath& path);
    // The path without its last count components; the empty text when it has no more than count.
    // A count below 0 counts as 0.
    TOVRString GetBaseDirectory(TOVRString const& path, int count);
    // The number of leading ".." components.
    int GetRelativeParentCount(TOVRStringTokenizer& components);

    static TOVRString const VAR_NAME_WMB_RZT_IN;
    static TOVRString const VAR_NAME_WMB_RZT_OUT;
    static TOVRString const VAR_NAME_WMB_RZT_TMP;
    static TOVRString const VAR_NAME_TOVRGen6_TARGET_DOC_IN_RZT_OUT;
    static TOVRString const VAR_NAME_TOVRGen1TAVRELDATADIR;
    static TOVRString const VAR_NAME_TOVRGen6TAVRELDATADIR;
    static TOVRString const PATH_ELEMENT_DOT;
    static TOVRString const PATH_ELEMENT_DOTDOT;
    static TOVRString const PATH_ELEMENT_INPUTDATA;
    static TOVRString const PATH_ELEMENT_FUNCTIONTESTS;
    static TOVRString const PATH_ELEMENT_SEPARATOR;
    static TOVRString const PATH_ELEMENT_CFG_FILE_EXTENSTION;

private:
    TOVRRuntimeContext() = default;
};

#endif
