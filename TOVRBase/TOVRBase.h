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
#include "TOVRObject.h"
#include "TOVRPair.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRResult.h"
#include "TOVRSmartPointer.h"
#include "TOVRString.h"
#include "TOVRStringAsciiCharUtil.h"
#include "TOVRStringHash.h"
#include "TOVRStringUnicodeWCharUtil.h"
#include "TOVRUnrecoverableError.h"
#include "TOVRUseCounted.h"

// Files, streams and buffers
#include "Gk_FileElement.h"
#include "Gk_IndexedInputStream.h"
#include "Gk_PacketInputStream.h"
#include "Gk_PacketOutputStream.h"
#include "TOVRCurrentWorkingDirectory.h"
#include "TOVRDirReader.h"
#include "TOVRFileDescriptor.h"
#include "TOVRFilePath.h"
#include "TOVRFilterInputStream.h"
#include "TOVRFilterOutputStream.h"
#include "TOVRHTMLStreamFormatter.h"
#include "TOVRInputStream.h"
#include "TOVROutputStream.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

// Runtime
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRTeskThreadPoolImpl.h"

#endif
