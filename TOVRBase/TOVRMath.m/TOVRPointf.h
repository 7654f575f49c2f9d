// TOVRPointf: the single-precision point of the display side; it shares its header with
// TOVRVectorf, with which it is built.
#ifndef TOVRPOINTF_H
#define TOVRPOINTF_H

#include "TOVRVectorf.h"

#endif
