/*
 * Keeps a morph and a point by value, each replaced whole by its setter and independent of the
 * other. One getter returns the morph as it is; its overload repacks it as an assembly component
 * transform. The transform is built anew on each call, so changing it does not touch the stored
 * morph.
 */
#include "TOVRDefaultMassPropsData.h"

#include "TOVRAssemblyComponentTransform.h"

TOVRDefaultMassPropsData::TOVRDefaultMassPropsData() = default;

TOVRDefaultMassPropsData::TOVRDefaultMassPropsData(TOVRDefaultMassPropsData const& other)
    : _relativeTransformation(other._relativeTransformation), _location(other._location) {}

TOVRDefaultMassPropsData&
TOVRDefaultMassPropsData::operator=(TOVRDefaultMassPropsData const& other) {
    _relativeTransformation = other._relativeTransformation;
    _location = other._location;
    return *this;
}

TOVRDefaultMassPropsData::~TOVRDefaultMassPropsData() = default;

char const* TOVRDefaultMassPropsData::GetType() const {
    return "TOVRDefaultMassPropsData";
}

void TOVRDefaultMassPropsData::SetRelativeTransformation3D(TOVRMorph3D const& morph) {
    _relativeTransformation = morph;
}

void TOVRDefaultMassPropsData::GetRelativeTransformation3D(TOVRMorph3D& morph) {
    morph = _relativeTransformation;
}

void TOVRDefaultMassPropsData::GetRelativeTransformation3D(
    TOVRAssemblyComponentTransform& transform) {
    // Filled column by column: matrix columns 0, 1 and 2 take values[0..2], [3..5] and [6..8], the
    // translation takes [9..11]. A pure shift by (5, 6, 7) gives 1,0,0, 0,1,0, 0,0,1, 5,6,7.
    double values[12];
    TOVRAffine3D const& affine = _relativeTransformation.GetAffine();
    for (int column = 0; column < 3; ++column)
        affine.GetColumn(column, values + 3 * column);
    TOVRPoint3D const& translation = _relativeTransformation.GetTranslation();
    for (int i = 0; i < 3; ++i)
        values[9 + i] = translation[i];
    double const scale = 1.0;
    transform = TOVRAssemblyComponentTransform(values, scale);
}

void TOVRDefaultMassPropsData::SetLocation(TOVRPoint3D const& location) {
    _location = location;
}

void TOVRDefaultMassPropsData::GetLocation(TOVRPoint3D& location) {
    location = _location;
}
