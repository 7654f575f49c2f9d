#include "TOVRSurfacicShell.h"

#include <climits>
#include <cstddef>
#include <cstdint>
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

// Bytes of memory: where an array lies.
struct ByteRange {
    std::uintptr_t begin;
    std::size_t size;
    bool Overlaps(ByteRange const& other) const {
        return size != 0 && other.size != 0 && begin < other.begin + other.size &&
               other.begin < begin + size;
    }
};

template <class T>
ByteRange RangeOf(T const* items, int count, int width) {
    return ByteRange{reinterpret_cast<std::uintptr_t>(items),
                     static_cast<std::size_t>(count) * static_cast<std::size_t>(width) * sizeof(T)};
}

// One array of a copy: its source, the array of that kind the shell owns now (null when it owns
// none), and, unless the owned array can take the new items as it is, a new array holding them.
template <class T>
struct ArrayCopy {
    ArrayCopy(int count, T const* source, int width, T* owned, int ownedCount)
        : count(count), source(source), width(width), owned(owned), ownedCount(ownedCount) {}

    int count;
    T const* source;
    int width;
    T* owned;
    int ownedCount;
    std::unique_ptr<T[]> fresh;
    bool reuse = false;

    // An owned array of the same length is written over in place, which spares the allocator
    // when a translator renews a shell's data (and keeps the copy at the speed of memcpy), but
    // only when its source is that array itself or lies apart from every array the shell owns:
    // no write in place may change what another array is still to be copied from.
    void Plan(ByteRange const (&ownedRanges)[4]) {
        if (owned != nullptr && ownedCount == count && count > 0) {
            ByteRange const from = RangeOf(source, count, width);
            bool apart = true;
            for (ByteRange const& range : ownedRanges)
                apart = apart && !from.Overlaps(range);
            if (source == owned || apart) {
                reuse = true;
                return;
            }
        }
        std::size_t const n = static_cast<std::size_t>(count) * static_cast<std::size_t>(width);
        if (n == 0) return;
        fresh.reset(new T[n]);
        std::memcpy(fresh.get(), source, n * sizeof(T));
    }

    // After every plan is made: the items in place, or the new array in place of the old.
    T* Apply() {
        if (reuse) {
            if (source != owned) std::memcpy(owned, source, RangeOf(source, count, width).size);
            return owned;
        }
        delete[] owned;
        return fresh.release();
    }
};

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
    // Every new array is made, and filled, before anything is written or freed: the arguments
    // may be the shell's own arrays, and a failed allocation leaves the shell as it was.
    bool const owned = _owned;
    ByteRange const ownedRanges[4] = {owned ? RangeOf(_points, _pointCount, 3) : ByteRange{0, 0},
                                      owned ? RangeOf(_normals, _normalCount, 3) : ByteRange{0, 0},
                                      owned ? RangeOf(_faces, _faceCount, 1) : ByteRange{0, 0},
                                      owned ? RangeOf(_colors, _colorCount, 3) : ByteRange{0, 0}};
    ArrayCopy<float> newPoints{pointCount, points, 3, owned ? _points : nullptr, _pointCount};
    ArrayCopy<float> newNormals{normalCount, normals, 3, owned ? _normals : nullptr, _normalCount};
    ArrayCopy<int> newFaces{faceCount, faces, 1, owned ? _faces : nullptr, _faceCount};
    ArrayCopy<float> newColors{colorCount, colors, 3, owned ? _colors : nullptr, _colorCount};
    newPoints.Plan(ownedRanges);
    newNormals.Plan(ownedRanges);
    newFaces.Plan(ownedRanges);
    newColors.Plan(ownedRanges);
    // Borrowed arrays are simply let go.
    _points = newPoints.Apply();
    _pointCount = pointCount;
    _normals = newNormals.Apply();
    _normalCount = normalCount;
    _faces = newFaces.Apply();
    _faceCount = faceCount;
    _colors = newColors.Apply();
    _colorCount = colorCount;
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
