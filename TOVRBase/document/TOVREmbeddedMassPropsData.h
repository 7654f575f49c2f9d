// TOVREmbeddedMassPropsData: the mass properties of one component (entity count, volume, area,
// centre of gravity, extents) with the list of the translator's geometry objects they belong to,
// re-expressed under assembly transforms as the component is placed.
#ifndef TOVREMBEDDEDMASSPROPSDATA_H
#define TOVREMBEDDEDMASSPROPSDATA_H

#include "TOVRBaseExport.h"
#include "TOVRDefaultMassPropsData.h"
#include "TOVRPoint3D.h"

#include <vector>

class TOVRAssemblyComponentTransform;

// The geometry list holds the translator's pointers untyped: nothing here reads, copies or frees
// what they point to. No setter checks its values, and the pointer forms read and write exactly
// three doubles, six doubles or two points.
class TOVRBASE_EXPORT TOVREmbeddedMassPropsData : public TOVRDefaultMassPropsData {
public:
    TOVREmbeddedMassPropsData();
    // Copying takes the transformation, location, totals and extents but not the geometry list:
    // the copy's list is empty. Assignment does the same, so the target's list is emptied.
    TOVREmbeddedMassPropsData(TOVREmbeddedMassPropsData const& other);
    TOVREmbeddedMassPropsData& operator=(TOVREmbeddedMassPropsData const& other);
    // The transformation and location of a base record; everything else as by default.
    explicit TOVREmbeddedMassPropsData(TOVRDefaultMassPropsData const& other);
    ~TOVREmbeddedMassPropsData() override;

    char const* GetType() const override;

    void SetMassprops(int entityCount, double volume, double area, TOVRPoint3D const& cog);
    void SetExtents(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    // Minimum corner from the first three, maximum from the last three.
    void SetExtents(double* extents);
    // Minimum corner, then maximum corner.
    void SetExtents(TOVRPoint3D* corners);
    void GetEntityCount(int& count) const;
    void GetVolume(double& volume) const;
    void GetArea(double& area) const;
    void GetCOG(double* cog) const;
    void GetExtents(double* extents) const;
    void GetExtents(TOVRPoint3D* corners) const;

    // Appends, nulls and repeats included.
    void AddGeometry(void* geometry);
    void** begin();
    void** end();

    // Does nothing: the values stay as they were set.
    void CalculateMassprops();
    // Each minimum coordinate above the point's takes the point's, then each maximum below it.
    void GrowExtents(TOVRPoint3D const& point);
    // The point mapped by the transform in single precision (its coordinates come back rounded
    // to floats, as translators have always received them). The record is not touched.
    void Transform(TOVRPoint3D& point, TOVRAssemblyComponentTransform const& transform);
    // Re-expresses the record under transform, applied first: the relative transformation
    // becomes P = R * transform (R the transform of the current morph, of scale 1), the centre
    // of gravity P of it, and the extents the box of P of their eight corners, all in single
    // precision. Location, totals and geometry list stay.
    void Transform(TOVRAssemblyComponentTransform const& transform);

private:
    void CopyValues(TOVREmbeddedMassPropsData const& other);
    static void TransformPoint(TOVRPoint3D& point, TOVRAssemblyComponentTransform const& t);

    int _entityCount;
    double _volume;
    double _area;
    TOVRPoint3D _cog;
    TOVRPoint3D _extentsMin;
    TOVRPoint3D _extentsMax;
    std::vector<void*> _geometry;
};

#endif
