// TOVRBuffer: the interface through which translators read and write the bytes of a model file:
// typed reads and writes, strings, lines, vectors, points, node indices and an offset.
#ifndef TOVRBUFFER_H
#define TOVRBUFFER_H

#include "TOVRBaseExport.h"
#include "TOVRBufferManager.h"
#include "TOVRFile.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"

class TOVRPoint3D;
class TOVRString;
class TOVRVector;

class TOVRBASE_EXPORT TOVRBuffer : public TOVRReferenceCount {
public:
    // Keeps the file; the byte source stays empty until a concrete buffer sets it.
    explicit TOVRBuffer(TOVRFileHandle const& file);
    TOVRBuffer(TOVRBuffer const& other);
    ~TOVRBuffer() override;
    TOVRBuffer& operator=(TOVRBuffer const&) = delete;

    virtual TOVRResult IsValid() = 0;
    virtual TOVRResult ReadAsciiString(TOVRString& out, int count, char const* codePage) = 0;
    virtual TOVRResult GetCharString(int count, char* out) = 0;
    virtual TOVRResult ReadLngString(TOVRString& out, unsigned int count) = 0;
    virtual TOVRResult ReadChar(char& out) = 0;
    virtual TOVRResult ReadUChar(unsigned char& out) = 0;
    virtual TOVRResult ReadWideChar(wchar_t& out) = 0;
    virtual TOVRResult ReadShort(short& out) = 0;
    virtual TOVRResult WriteShort(short& value) = 0;
    virtual TOVRResult ReadInt(int& out) = 0;
    virtual TOVRResult ReadUInt(unsigned int& out) = 0;
    virtual TOVRResult ReadDouble(double& out) = 0;
    virtual TOVRResult WriteDouble(double& value) = 0;
    virtual TOVRResult ReadVector(TOVRVector& out) = 0;
    virtual TOVRResult ReadPoint(TOVRPoint3D& out) = 0;
    virtual TOVRResult ReadLine(TOVRString& out) = 0;
    virtual TOVRResult SetOffset(unsigned long long offset) = 0;
    virtual TOVRResult GetOffset(unsigned long long& out) = 0;
    virtual TOVRResult ReadIntOrWhiteSpace(int& out) = 0;
    virtual TOVRResult ReadIntOrShort(int width, int& out) = 0;

    // The size of the whole file or memory block; 0 for an output file or without a source.
    unsigned long long GetFileSize() const;

protected:
    TOVRFileHandle const& GetFile() const { return _file; }
    // Null for a buffer whose file did not open or whose memory block was null.
    TOVRBufferManager* GetByteSource() const { return _byteSource; }
    void SetByteSource(TOVRBufferManager* source) { _byteSource = source; }

private:
    TOVRFileHandle _file;
    TOVRBufferManagerHandle _byteSource;
};

TOVR_DECLARE_HANDLE(TOVRBuffer);

#endif
