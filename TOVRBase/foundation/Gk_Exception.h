// Gk_Exception: a low-level contract violation (end of a stream or buffer, a bad index); the
// name is the message text, the value a result code (0 when none).
#ifndef GK_EXCEPTION_H
#define GK_EXCEPTION_H

#include "Gk_Marker.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_Exception : public Gk_Marker {
public:
    Gk_Exception(char const* name = nullptr, long value = 0) : Gk_Marker(name, value) {}
};

#endif
