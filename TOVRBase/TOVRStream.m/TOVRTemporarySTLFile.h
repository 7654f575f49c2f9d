// TOVRTemporarySTLFile: a temporary file used through a standard file stream, which copies of
// the object share; removed with its placeholder when the object goes, unless released.
#ifndef TOVRTEMPORARYSTLFILE_H
#define TOVRTEMPORARYSTLFILE_H

#include "TOVRBaseExport.h"
#include "TOVRFilePath.h"
#include "TOVRTemporaryFileName.h"

#include <fstream>
#include <memory>

// Named by Initialize. The file is created privately and exclusively when it is opened, as a
// TOVRTemporaryFile's is; a mode that cannot create (in, in|out without trunc or app) opens only
// the file this object made. The shared stream is not synchronised.
class TOVRBASE_EXPORT TOVRTemporarySTLFile {
public:
    // Open bits, as the standard file stream numbers them.
    enum : unsigned int { App = 1, Ate = 2, Binary = 4, In = 8, Out = 16, Trunc = 32 };

    // No stream and no name.
    TOVRTemporarySTLFile();
    // Shares the other's stream and copies its name.
    TOVRTemporarySTLFile(TOVRTemporarySTLFile const& other);
    TOVRTemporarySTLFile& operator=(TOVRTemporarySTLFile const& other);
    // Close(), Remove(), then the name goes, then this object's share of the stream.
    virtual ~TOVRTemporarySTLFile();

    // Lets go of this object's share of the stream, then names the file.
    void Initialize(TOVRFilePath const& file, char const* hint, unsigned int number);
    // The stream, made and opened on the first call with mode (App ... Trunc); it stays with
    // the object in the failed state when the file does not open (always without a name).
    // Later calls return it whatever their mode.
    std::shared_ptr<std::fstream> Open(unsigned int mode);
    // Writes out and closes the file when it is open (the stream fails when either step does),
    // for every copy, and lets go of this object's share.
    void Close();
    // As TOVRTemporaryFile's.
    int Remove();
    void Release();
    void Terminate();
    void GetPath(TOVRFilePath& path) const;

    static void Reset();

private:
    std::shared_ptr<std::fstream> _stream;
    TOVRTemporaryFileName _name;
};

#endif
