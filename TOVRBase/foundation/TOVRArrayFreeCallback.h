// TOVRArrayFreeCallback: how the array core reaches the typed side of an array when the last
// holder lets go of its storage, so that the elements are destroyed before the bytes are freed.
#ifndef TOVRARRAYFREECALLBACK_H
#define TOVRARRAYFREECALLBACK_H

#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT TOVRArrayFreeCallback {
public:
    virtual void Callback() = 0;
    virtual ~TOVRArrayFreeCallback() = default;
};

#endif
