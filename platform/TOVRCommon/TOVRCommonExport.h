// TOVRCOMMON_EXPORT: marks what the common library offers; everything else in it is hidden.
#ifndef TOVRCOMMONEXPORT_H
#define TOVRCOMMONEXPORT_H

#define TOVRCOMMON_EXPORT __attribute__((visibility("default")))

#endif
