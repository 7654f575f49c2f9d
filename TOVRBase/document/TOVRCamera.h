// TOVRCamera: a view camera of a document: type, position, target, viewing direction, up
// direction (zenith), view angle and zoom.
#ifndef TOVRCAMERA_H
#define TOVRCAMERA_H

#include "TOVRBaseExport.h"

// 32-bit; 2 is the default.
enum TOVRCameraType : int {
    TOVRCameraType_Orthographic = 0,
    TOVRCameraType_Perspective = 1,
    TOVRCameraType_Default = 2,
};

// Fixed at construction. The vectors are three floats, read out through the caller's pointer.
class TOVRBASE_EXPORT TOVRCamera {
public:
    // Type 2, position (1, 1, 1), target the origin, direction (-1, -1, -1) (not of unit length),
    // zenith (0, 0, 1), angle 45, zoom 1.
    TOVRCamera();
    // The direction is (target - position) divided by its length, with no guard: a target equal
    // to the position gives non-finite components.
    TOVRCamera(TOVRCameraType type, float* position, float* target, float* zenith, float angle,
               float zoom);

    virtual TOVRCameraType GetType() const;
    virtual void GetPosition(float* position) const;
    virtual void GetTarget(float* target) const;
    virtual void GetDirection(float* direction) const;
    virtual void GetZenith(float* zenith) const;
    // Kept as they always were: these take a float by value and do nothing. The stored angle and
    // zoom are read with GetViewAngle and GetZoomFactor.
    virtual void GetAngle(float angle) const;
    virtual void GetZoom(float zoom) const;
    // Through a pointer to this class a derived camera is destroyed whole.
    virtual ~TOVRCamera();

    float GetViewAngle() const { return _angle; }
    float GetZoomFactor() const { return _zoom; }

private:
    TOVRCameraType _type;
    float _position[3];
    float _target[3];
    float _direction[3];
    float _zenith[3];
    float _angle;
    float _zoom;
};

#endif
