/*
 * Stores a view as its own copies of three-float vectors and reads them out into buffers the
 * caller supplies. Both constructors fill every field and no method here changes one afterwards.
 * The direction is worked out once, at construction, from the stored position and target.
 */
#include "TOVRCamera.h"

#include <cmath>

namespace {
void Copy3(float const* from, float* to) {
    for (int i = 0; i < 3; ++i)
        to[i] = from[i];
}
} // namespace

TOVRCamera::TOVRCamera()
    : _type(TOVRCameraType_Default), _position{1.0f, 1.0f, 1.0f}, _target{0.0f, 0.0f, 0.0f},
      _direction{-1.0f, -1.0f, -1.0f}, _zenith{0.0f, 0.0f, 1.0f}, _angle(45.0f), _zoom(1.0f) {}

TOVRCamera::TOVRCamera(TOVRCameraType type, float* position, float* target, float* zenith,
                       float angle, float zoom)
    : _type(type), _angle(angle), _zoom(zoom) {
    Copy3(position, _position);
    Copy3(target, _target);
    Copy3(zenith, _zenith);
    float d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = _target[i] - _position[i];
    // Double precision keeps the squares in range: a component of 1e20 squares to 1e40, too large
    // for a float. Position (0, 0, 0) and target (3, 0, 4) give length 5 and direction (0.6, 0,
    // 0.8).
    double const x = d[0];
    double const y = d[1];
    double const z = d[2];
    double const length = std::sqrt(z * z + (x * x + y * y));
    _direction[0] = static_cast<float>(x / length);
    _direction[1] = static_cast<float>(y / length);
    _direction[2] = static_cast<float>(z / length);
}

TOVRCamera::~TOVRCamera() = default;

TOVRCameraType TOVRCamera::GetType() const {
    return _type;
}

void TOVRCamera::GetPosition(float* position) const {
    Copy3(_position, position);
}

void TOVRCamera::GetTarget(float* target) const {
    Copy3(_target, target);
}

void TOVRCamera::GetDirection(float* direction) const {
    Copy3(_direction, direction);
}

void TOVRCamera::GetZenith(float* zenith) const {
    Copy3(_zenith, zenith);
}

void TOVRCamera::GetAngle(float) const {}

void TOVRCamera::GetZoom(float) const {}
