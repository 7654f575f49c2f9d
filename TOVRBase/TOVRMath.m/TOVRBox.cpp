/*
 * Gives the abstract box its out-of-line virtual destructor, which derived boxes override.
 */
#include "TOVRBox.h"

TOVRBox::~TOVRBox() = default;
