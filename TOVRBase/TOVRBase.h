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
#include "TOVRBaseExport.h"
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
#include "TOVRStringTokenizer.h"
#include "TOVRStringUnicodeWCharUtil.h"
#include "TOVRStringUtil.h"
#include "TOVRUnrecoverableError.h"
#include "TOVRUseCounted.h"

// Files, streams and buffers
#include "Gk_FileElement.h"
#include "Gk_IndexedInputStream.h"
#include "Gk_PacketInputStream.h"
#include "Gk_PacketOutputStream.h"
#include "TOVRCurrentWorkingDirectory.h"
#include "TOVRDirReader.h"
#include "TOVRFile.h"
#include "TOVRFileDescriptor.h"
#include "TOVRFileInputStream.h"
#include "TOVRFileOutputStream.h"
#include "TOVRFilePath.h"
#include "TOVRFilePathExistenceChecker.h"
#include "TOVRFilePathExistenceCheckerSingleton.h"
#include "TOVRFilterInputStream.h"
#include "TOVRFilterOutputStream.h"
#include "TOVRHTMLStreamFormatter.h"
#include "TOVRInputStream.h"
#include "TOVROutputStream.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringInputStream.h"
#include "TOVRStringOutputStream.h"

// Geometry primitives
#include "Gk_Def.h"
#include "Gk_Domain.h"
#include "Gk_Func.h"
#include "Gk_LinMap.h"

// Options
#include "TOVROptionToken.h"

// Runtime
#include "TOVRStandardThreadPoolImpl.h"
#include "TOVRTeskThreadPoolImpl.h"

#endif
