// libTOVRBase: every public header of the base library, for translators that want them all.
#ifndef TOVRBASE_H
#define TOVRBASE_H

// Foundation
#include "Gk_ErrMgr.h"
#include "Gk_Exception.h"
#include "Gk_Marker.h"
#include "Gk_ROString.h"
#include "Gk_RWString.h"
#include "Gk_String.h"
#include "TOVRAbortException.h"
#include "TOVRAllocException.h"
#include "TOVRArrayFreeCallback.h"
#include "TOVRArrayHeader.h"
#include "TOVRAtomicCounter.h"
#include "TOVRCallbackShared.h"
#include "TOVRDynamicArray.h"
#include "TOVRException.h"
#include "TOVRHashList.h"
#include "TOVRHashMap.h"
#include "TOVRHashOption.h"
#include "TOVRNumFormatter.h"
#include "TOVRObject.h"
#include "TOVRPair.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSmartPointer.h"
#include "TOVRStrToNumFormatter.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringHash.h"
#include "TOVRStringUnicodeWCharUtil.h"
#include "TOVRUnrecoverableError.h"
#include "TOVRUseCounted.h"

// Runtime
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRTeskThreadPoolImpl.h"

#endif
