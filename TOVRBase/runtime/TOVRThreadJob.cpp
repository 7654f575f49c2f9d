#include "TOVRThreadJob.h"

// Out of line, so that the job interface's type information lives in the library.
TOVRThreadJob::~TOVRThreadJob() = default;
