/*
 * Passes borrowed arrays from SetData to the getters without checking counts against pointers or
 * looking at the elements.
 */
#include "TOVRPolylineSet.h"

TOVRPolylineSet::TOVRPolylineSet(int key)
    : _key(key), _pointCount(0), _points(nullptr), _polylineCount(0), _polylines(nullptr),
      _owned(false), _colorCount(0), _colors(nullptr) {}

TOVRPolylineSet::~TOVRPolylineSet() {
    if (_owned) delete[] _points;
}

TOVRResult TOVRPolylineSet::SetData(int pointCount, float const* points, int polylineCount,
                                    int const* polylines, int colorCount, float const* colors) {
    // The arrays stay the caller's; they are handed back as they came.
    _pointCount = pointCount;
    // The const is dropped because the getters hand out non-const pointers; writing through one
    // changes the caller's own array.
    _points = const_cast<float*>(points);
    _polylineCount = polylineCount;
    _polylines = const_cast<int*>(polylines);
    _colorCount = colorCount;
    _colors = const_cast<float*>(colors);
    _owned = false;
    return TOVR_S_SUCCESS;
}

// Succeeds even before SetData, then giving 0 and null, so the result code does not show whether
// there is data; look at the count.
TOVRResult TOVRPolylineSet::GetPoints(int& count, float*& points) const {
    count = _pointCount;
    points = _points;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRPolylineSet::GetPolylines(int& count, int*& polylines) const {
    count = _polylineCount;
    polylines = _polylines;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRPolylineSet::GetColors(int& count, float*& colors) const {
    count = _colorCount;
    colors = _colors;
    return TOVR_S_SUCCESS;
}

// The int key is widened to long long, so its value and sign are kept.
long long TOVRPolylineSet::GetKey() const {
    return _key;
}
