// TOVRICUC_EXPORT: marks what the unicode services offer; everything else in them is hidden.
#ifndef TOVRICUCEXPORT_H
#define TOVRICUCEXPORT_H

#define TOVRICUC_EXPORT __attribute__((visibility("default")))

#endif
