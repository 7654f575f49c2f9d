#include "TOVRSurfacicShell.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// Whether count items of width values each can be copied: not negative, given when there are
// any, and their values countable in an int.
template <class T>
bool CanCopy(int count, T const* items, int width) {
    if (count < 0) return false;
    if (count > 0 && items == nullptr) return false;
    return static_cast<long long>(count) * width <= INT_MAX;
}

template <class T>
std::unique_ptr<T[]> CopyOf(int count, T const* items, int width) {
    std::size_t const n = static_cast<std::size_t>(count) * static_cast<std::size_t>(width);
    if (n == 0) return nullptr;
    std::unique_ptr<T[]> copy(new T[n]);
    std::memcpy(copy.get(), items, n * sizeof(T));
    return copy;
}

} // namespace

TOVRSurfacicShell::TOVRSurfacicShell(int key, int levelOfDetail, int pass)
    : _key(key), _levelOfDetail(levelOfDetail), _pass(pass), _pointCount(0), _points(nullptr),
      _faceCount(0), _faces(nullptr), _owned(false), _normalCount(0), _normals(nullptr),
      _colorCount(0), _colors(nullptr) {}

TOVRSurfacicShell::~TOVRSurfacicShell() {
    FreeOwned();
}

// Each owned array is freed on its own: a shell without points may still own faces.
void TOVRSurfacicShell::FreeOwned() {
    if (!_owned) return;
    delete[] _points;
    delete[] _faces;
    delete[] _normals;
    delete[] _colors;
    _owned = false;
}

TOVRResult TOVRSurfacicShell::SetData(int pointCount, float const* points, int normalCount,
                                      float const* normals, int faceCount, int const* faces,
                                      int colorCount, float const* colors) {
    FreeOwned();
    // Borrowed arrays are handed back as they came; the shell never writes them.
    _pointCount = pointCount;
    _points = const_cast<float*>(points);
    _normalCount = normalCount;
    _normals = const_cast<float*>(normals);
    _faceCount = faceCount;
    _faces = const_cast<int*>(faces);
    _colorCount = colorCount;
    _colors = const_cast<float*>(colors);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSurfacicShell::CopyData(int pointCount, float const* points, int normalCount,
                                       float const* normals, int faceCount, int const* faces,
                                       int colorCount, float const* colors) {
    TOVRResult result = TOVR_E_FAILURE;
    if (!CanCopy(pointCount, points, 3) || !CanCopy(normalCount, normals, 3) ||
        !CanCopy(faceCount, faces, 1) || !CanCopy(colorCount, colors, 3)) {
        result = TOVR_E_INVALID_ARGUMENT;
        return result;
    }
    // Every copy is made before anything is freed: the arguments may be the shell's own arrays,
    // and a failed allocation leaves the shell as it was.
    std::unique_ptr<float[]> newPoints = CopyOf(pointCount, points, 3);
    std::unique_ptr<float[]> newNormals = CopyOf(normalCount, normals, 3);
    std::unique_ptr<int[]> newFaces = CopyOf(faceCount, faces, 1);
    std::unique_ptr<float[]> newColors = CopyOf(colorCount, colors, 3);
    FreeOwned();
    _pointCount = pointCount;
    _points = newPoints.release();
    _normalCount = normalCount;
    _normals = newNormals.release();
    _faceCount = faceCount;
    _faces = newFaces.release();
    _colorCount = colorCount;
    _colors = newColors.release();
    _owned = true;
    result = TOVR_S_SUCCESS;
    return result;
}

TOVRResult TOVRSurfacicShell::GetPoints(int& count, float*& points) const {
    count = _pointCount;
    points = _points;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSurfacicShell::GetFaces(int& count, int*& faces) const {
    count = _faceCount;
    faces = _faces;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSurfacicShell::GetNormals(int& count, float*& normals) const {
    count = _normalCount;
    normals = _normals;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRSurfacicShell::GetColors(int& count, float*& colors) const {
    count = _colorCount;
    colors = _colors;
    return TOVR_S_SUCCESS;
}

long long TOVRSurfacicShell::GetKey() const {
    return _key;
}

int TOVRSurfacicShell::GetLOD() const {
    return _levelOfDetail;
}

int TOVRSurfacicShell::GetPass() const {
    return _pass;
}

bool TOVRSurfacicShell::IsStripped() const {
    return false;
}
