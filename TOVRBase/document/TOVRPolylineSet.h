// TOVRPolylineSet: display polylines as flat arrays of point coordinates, polyline indices and
// colours, borrowed from the translator that made them.
#ifndef TOVRPOLYLINESET_H
#define TOVRPOLYLINESET_H

#include "TOVRBaseExport.h"
#include "TOVRResult.h"

// The set designates the caller's arrays and copies nothing: the caller keeps them alive while
// the set is used.
class TOVRBASE_EXPORT TOVRPolylineSet {
public:
    explicit TOVRPolylineSet(int key);
    virtual ~TOVRPolylineSet();
    TOVRPolylineSet(TOVRPolylineSet const&) = delete;
    TOVRPolylineSet& operator=(TOVRPolylineSet const&) = delete;

    // Stores the counts and pointers as given. Always success.
    virtual TOVRResult SetData(int pointCount, float const* points, int polylineCount,
                               int const* polylines, int colorCount, float const* colors);
    virtual TOVRResult GetPoints(int& count, float*& points) const;
    virtual TOVRResult GetPolylines(int& count, int*& polylines) const;
    virtual TOVRResult GetColors(int& count, float*& colors) const;
    virtual long long GetKey() const;

private:
    int _key;
    int _pointCount;
    float* _points;
    int _polylineCount;
    int* _polylines;
    bool _owned; // never set: the set owns no array
    int _colorCount;
    float* _colors;
};

#endif
