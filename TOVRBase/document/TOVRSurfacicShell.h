// TOVRSurfacicShell: a tessellated shell for display, as flat arrays of point coordinates,
// normals, face indices and colours, either borrowed from the translator or copied and owned.
#ifndef TOVRSURFACICSHELL_H
#define TOVRSURFACICSHELL_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

// Points, normals and colours are three floats each, faces one int per face index. Note the
// argument order of SetData and CopyData: points, normals, faces, colours. Both replace all four
// arrays at once; arrays the shell owned (from an earlier CopyData) are freed when they are
// replaced and when the shell goes, borrowed ones never.
class TOVRBASE_EXPORT TOVRSurfacicShell {
public:
    TOVRSurfacicShell(int key, int levelOfDetail, int pass);
    virtual ~TOVRSurfacicShell();
    TOVRSurfacicShell(TOVRSurfacicShell const&) = delete;
    TOVRSurfacicShell& operator=(TOVRSurfacicShell const&) = delete;

    // Designates the caller's arrays, which the caller keeps alive while the shell is used.
    // Always success.
    virtual TOVRResult SetData(int pointCount, float const* points, int normalCount,
                               float const* normals, int faceCount, int const* faces,
                               int colorCount, float const* colors);
    // Copies the arrays into arrays of the shell's own. TOVR_E_INVALID_ARGUMENT, and nothing
    // changes, for a negative count, a count above 0 with a null array, and a count whose three
    // floats per item could not be counted in an int. The arrays may be the shell's own: they
    // are copied before the old ones are freed. An owned array whose count stays the same may be
    // written over in place rather than replaced, so a pointer to it can stay valid.
    virtual TOVRResult CopyData(int pointCount, float const* points, int normalCount,
                                float const* normals, int faceCount, int const* faces,
                                int colorCount, float const* colors);
    // The stored count and pointer; owned arrays stay the shell's.
    virtual TOVRResult GetPoints(int& count, float*& points) const;
    virtual TOVRResult GetFaces(int& count, int*& faces) const;
    virtual TOVRResult GetNormals(int& count, float*& normals) const;
    virtual TOVRResult GetColors(int& count, float*& colors) const;
    virtual long long GetKey() const;
    virtual int GetLOD() const;
    virtual int GetPass() const;
    // False here; true for TOVRStrippedShell.
    virtual bool IsStripped() const;

private:
    void FreeOwned();

    int _key;
    int _levelOfDetail;
    int _pass;
    int _pointCount;
    float* _points;
    int _faceCount;
    int* _faces;
    bool _owned;
    int _normalCount;
    float* _normals;
    int _colorCount;
    float* _colors;
};

#endif
