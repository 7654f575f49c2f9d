/*
 * Adds entity count, volume, area, centre of gravity and an axis-aligned box to the base
 * placement, along with a list of geometry pointers. The figures are whatever the setters were
 * given; nothing here derives them from the geometry. Transform is the step that ties the parts
 * together, moving placement, centre and box in one call. The pointers are only stored and listed,
 * never followed or deleted, so their owner is elsewhere.
 */
#include "TOVREmbeddedMassPropsData.h"

#include "TOVRAssemblyComponentTransform.h"

TOVREmbeddedMassPropsData::TOVREmbeddedMassPropsData()
    : _entityCount(0), _volume(0.0), _area(0.0), _cog(0.0, 0.0, 0.0), _extentsMin(0.0, 0.0, 0.0),
      _extentsMax(0.0, 0.0, 0.0) {}

// The geometry list is left out and starts empty in the copy, in line with assignment, which
// clears it.
TOVREmbeddedMassPropsData::TOVREmbeddedMassPropsData(TOVREmbeddedMassPropsData const& other)
    : TOVRDefaultMassPropsData(other), _entityCount(other._entityCount), _volume(other._volume),
      _area(other._area), _cog(other._cog), _extentsMin(other._extentsMin),
      _extentsMax(other._extentsMax) {}

TOVREmbeddedMassPropsData&
TOVREmbeddedMassPropsData::operator=(TOVREmbeddedMassPropsData const& other) {
    // Without this test, assigning an object to itself would reach the clear below and lose its
    // geometry list.
    if (this == &other) return *this;
    TOVRDefaultMassPropsData::operator=(other);
    CopyValues(other);
    _geometry.clear();
    return *this;
}

TOVREmbeddedMassPropsData::TOVREmbeddedMassPropsData(TOVRDefaultMassPropsData const& other)
    : TOVRDefaultMassPropsData(other), _entityCount(0), _volume(0.0), _area(0.0),
      _cog(0.0, 0.0, 0.0), _extentsMin(0.0, 0.0, 0.0), _extentsMax(0.0, 0.0, 0.0) {}

TOVREmbeddedMassPropsData::~TOVREmbeddedMassPropsData() = default;

// A new value field has to be added here and in the copy constructor, which lists the fields
// separately.
void TOVREmbeddedMassPropsData::CopyValues(TOVREmbeddedMassPropsData const& other) {
    _entityCount = other._entityCount;
    _volume = other._volume;
    _area = other._area;
    _cog = other._cog;
    _extentsMin = other._extentsMin;
    _extentsMax = other._extentsMax;
}

char const* TOVREmbeddedMassPropsData::GetType() const {
    return "TOVREmbeddedMassPropsData";
}

void TOVREmbeddedMassPropsData::SetMassprops(int entityCount, double volume, double area,
                                             TOVRPoint3D const& cog) {
    _entityCount = entityCount;
    _volume = volume;
    _area = area;
    _cog = cog;
}

void TOVREmbeddedMassPropsData::SetExtents(double minX, double minY, double minZ, double maxX,
                                           double maxY, double maxZ) {
    _extentsMin = TOVRPoint3D(minX, minY, minZ);
    _extentsMax = TOVRPoint3D(maxX, maxY, maxZ);
}

void TOVREmbeddedMassPropsData::SetExtents(double* extents) {
    // Three minimums come first, then three maximums, the layout that GetExtents writes. The
    // corners are stored as given, without sorting.
    SetExtents(extents[0], extents[1], extents[2], extents[3], extents[4], extents[5]);
}

void TOVREmbeddedMassPropsData::SetExtents(TOVRPoint3D* corners) {
    _extentsMin = corners[0];
    _extentsMax = corners[1];
}

void TOVREmbeddedMassPropsData::GetEntityCount(int& count) const {
    count = _entityCount;
}

void TOVREmbeddedMassPropsData::GetVolume(double& volume) const {
    volume = _volume;
}

void TOVREmbeddedMassPropsData::GetArea(double& area) const {
    area = _area;
}

void TOVREmbeddedMassPropsData::GetCOG(double* cog) const {
    for (int i = 0; i < 3; ++i)
        cog[i] = _cog[i];
}

void TOVREmbeddedMassPropsData::GetExtents(double* extents) const {
    for (int i = 0; i < 3; ++i) {
        extents[i] = _extentsMin[i];
        extents[3 + i] = _extentsMax[i];
    }
}

void TOVREmbeddedMassPropsData::GetExtents(TOVRPoint3D* corners) const {
    corners[0] = _extentsMin;
    corners[1] = _extentsMax;
}

void TOVREmbeddedMassPropsData::AddGeometry(void* geometry) {
    _geometry.push_back(geometry);
}

void** TOVREmbeddedMassPropsData::begin() {
    // begin and end form a half-open range, equal when the list is empty. AddGeometry may move the
    // storage, so a range taken earlier must not be used after it.
    return _geometry.data();
}

void** TOVREmbeddedMassPropsData::end() {
    return _geometry.data() + _geometry.size();
}

void TOVREmbeddedMassPropsData::CalculateMassprops() {}

void TOVREmbeddedMassPropsData::GrowExtents(TOVRPoint3D const& point) {
    for (int i = 0; i < 3; ++i) {
        // Strict comparisons leave a bound alone when the coordinate equals it or is not a number.
        if (_extentsMin[i] > point[i]) _extentsMin[i] = point[i];
    }
    for (int i = 0; i < 3; ++i) {
        if (point[i] > _extentsMax[i]) _extentsMax[i] = point[i];
    }
}

void TOVREmbeddedMassPropsData::TransformPoint(TOVRPoint3D& point,
                                               TOVRAssemblyComponentTransform const& t) {
    // The transform works in place on floats, so coordinates are rounded to single precision on
    // the way: 16777217 comes back as 16777216 even under the identity.
    float xyz[3] = {static_cast<float>(point[0]), static_cast<float>(point[1]),
                    static_cast<float>(point[2])};
    t.ApplyTransform(xyz);
    point = TOVRPoint3D(xyz[0], xyz[1], xyz[2]);
}

void TOVREmbeddedMassPropsData::Transform(TOVRPoint3D& point,
                                          TOVRAssemblyComponentTransform const& transform) {
    TransformPoint(point, transform);
}

void TOVREmbeddedMassPropsData::Transform(TOVRAssemblyComponentTransform const& transform) {
    TOVRAssemblyComponentTransform current;
    GetRelativeTransformation3D(current);
    // The held placement is the left factor and the argument the right one; swapping them gives
    // another result once rotations are involved. Centre and box go through this product, not
    // through the argument alone.
    TOVRAssemblyComponentTransform const placed = current * transform;
    _relativeTransformation = TOVRMorph3D(placed);
    TransformPoint(_cog, placed);

    TOVRPoint3D const& m = _extentsMin;
    TOVRPoint3D const& M = _extentsMax;
    // All eight corners are needed because a rotation can change which ones are extreme. A quarter
    // turn about z taking (x, y) to (-y, x) sends the box (0,0,0)-(2,1,1) to (-1,0,0)-(0,2,1),
    // whereas its two stored corners alone would give (0,0,0) and (-1,2,1). m and M refer to the
    // live fields, so the corners are copied out before those are overwritten.
    TOVRPoint3D corners[8] = {TOVRPoint3D(m[0], m[1], m[2]), TOVRPoint3D(m[0], m[1], M[2]),
                              TOVRPoint3D(m[0], M[1], m[2]), TOVRPoint3D(m[0], M[1], M[2]),
                              TOVRPoint3D(M[0], m[1], m[2]), TOVRPoint3D(M[0], m[1], M[2]),
                              TOVRPoint3D(M[0], M[1], m[2]), TOVRPoint3D(M[0], M[1], M[2])};
    for (TOVRPoint3D& corner : corners)
        TransformPoint(corner, placed);
    // Both bounds restart from a moved corner; growing the old box instead would keep the space it
    // used to occupy.
    _extentsMin = corners[0];
    _extentsMax = corners[0];
    for (int i = 1; i < 8; ++i)
        GrowExtents(corners[i]);
}
