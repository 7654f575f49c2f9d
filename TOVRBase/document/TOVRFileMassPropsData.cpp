/*
 * Keeps five independent groups of mass properties and copies values in and out of them, with no
 * computing, summing or checking. Each setter replaces what its group keeps, so a second call
 * overwrites the first and does not add to it. The groups share one layout although some kinds
 * have no use for every field; a setter leaves such a field at its constructed value. Centres of
 * gravity pass through one pair of helpers, so the caller's array and the record never share
 * storage.
 */
#include "TOVRFileMassPropsData.h"

TOVRFileMassPropsData::TOVRFileMassPropsData() {
    // The sheet setter never writes this field, so the value set here is what GetSheetVolume
    // returns for the life of the object, before and after sheets are recorded.
    _sheet.volume = -1.0;
}

TOVRFileMassPropsData::~TOVRFileMassPropsData() = default;

char const* TOVRFileMassPropsData::GetType() const {
    return "TOVRFileMassPropsData";
}

// Copies the three values, so the caller may reuse or free its array afterwards.
void TOVRFileMassPropsData::SetCOG(Group& group, double const* cog) {
    for (int i = 0; i < 3; ++i)
        group.cog[i] = cog[i];
}

void TOVRFileMassPropsData::GetCOG(Group const& group, double* cog) {
    for (int i = 0; i < 3; ++i)
        cog[i] = group.cog[i];
}

void TOVRFileMassPropsData::SetManifoldMassProps(int count, double volume, double area,
                                                 double* cog) {
    _manifold.count = count;
    _manifold.volume = volume;
    _manifold.area = area;
    SetCOG(_manifold, cog);
}

void TOVRFileMassPropsData::SetNonManifoldMassProps(int count, double volume, double area,
                                                    double* cog) {
    _nonManifold.count = count;
    _nonManifold.volume = volume;
    _nonManifold.area = area;
    SetCOG(_nonManifold, cog);
}

// The unnamed parameter is the volume: a call with count 2, volume 5.0 and area 8.0 stores 2 and
// 8.0, and the sheet volume still reads -1.0.
void TOVRFileMassPropsData::SetSheetMassProps(int count, double, double area, double* cog) {
    _sheet.count = count;
    _sheet.area = area;
    SetCOG(_sheet, cog);
}

void TOVRFileMassPropsData::SetWireMassProps(int count, double, double, double* cog,
                                             double length) {
    _wire.count = count;
    // The length takes the volume slot, which GetWireLength reads back; code that handles groups
    // alike must not add this number to real volumes.
    _wire.volume = length;
    SetCOG(_wire, cog);
}

void TOVRFileMassPropsData::SetPointMassProps(int count, double, double, double* cog) {
    _point.count = count;
    SetCOG(_point, cog);
}

void TOVRFileMassPropsData::GetManifoldEntityCount(int& count) const {
    count = _manifold.count;
}
void TOVRFileMassPropsData::GetManifoldVolume(double& volume) const {
    volume = _manifold.volume;
}
void TOVRFileMassPropsData::GetManifoldArea(double& area) const {
    area = _manifold.area;
}
void TOVRFileMassPropsData::GetManifoldCOG(double* cog) const {
    GetCOG(_manifold, cog);
}
void TOVRFileMassPropsData::GetNonManifoldEntityCount(int& count) const {
    count = _nonManifold.count;
}
void TOVRFileMassPropsData::GetNonManifoldVolume(double& volume) const {
    volume = _nonManifold.volume;
}
void TOVRFileMassPropsData::GetNonManifoldArea(double& area) const {
    area = _nonManifold.area;
}
void TOVRFileMassPropsData::GetNonManifoldCOG(double* cog) const {
    GetCOG(_nonManifold, cog);
}
void TOVRFileMassPropsData::GetSheetEntityCount(int& count) const {
    count = _sheet.count;
}
void TOVRFileMassPropsData::GetSheetVolume(double& volume) const {
    volume = _sheet.volume;
}
void TOVRFileMassPropsData::GetSheetArea(double& area) const {
    area = _sheet.area;
}
void TOVRFileMassPropsData::GetSheetCOG(double* cog) const {
    GetCOG(_sheet, cog);
}
void TOVRFileMassPropsData::GetWireEntityCount(int& count) const {
    count = _wire.count;
}
void TOVRFileMassPropsData::GetWireLength(double& length) const {
    length = _wire.volume;
}
void TOVRFileMassPropsData::GetWireCOG(double* cog) const {
    GetCOG(_wire, cog);
}
void TOVRFileMassPropsData::GetPointEntityCount(int& count) const {
    count = _point.count;
}
void TOVRFileMassPropsData::GetPointCOG(double* cog) const {
    GetCOG(_point, cog);
}
