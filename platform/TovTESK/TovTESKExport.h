// TOVTESK_EXPORT: marks what the stand-in modelling kernel offers; everything else in it is hidden.
#ifndef TOVTESKEXPORT_H
#define TOVTESKEXPORT_H

#define TOVTESK_EXPORT __attribute__((visibility("default")))

#endif
