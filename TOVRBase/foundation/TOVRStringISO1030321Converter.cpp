/*
 * Manages the one heap string that the ISO 10303-21 reader and writer keep between conversions.
 * Copying duplicates it, while replacing, releasing and destroying free it with delete[], so
 * whatever a subclass stores there must come from new[].
 */
#include "TOVRStringISO1030321Converter.h"

#include "TOVRStep21Escapes.h"

using tovrstep21::CopyOf;

TOVRStringISO1030321Converter::TOVRStringISO1030321Converter() : usAsciiString(nullptr) {}

TOVRStringISO1030321Converter::TOVRStringISO1030321Converter(
    TOVRStringISO1030321Converter const& other)
    : usAsciiString(CopyOf(other.usAsciiString)) {}

TOVRStringISO1030321Converter&
TOVRStringISO1030321Converter::operator=(TOVRStringISO1030321Converter const& other) {
    if (this != &other) ResetUSAsciiString(other.usAsciiString);
    return *this;
}

TOVRStringISO1030321Converter::~TOVRStringISO1030321Converter() {
    delete[] usAsciiString;
}

void TOVRStringISO1030321Converter::ResetUSAsciiString(char const* text) {
    // Copied first: text may be the owned string itself.
    char* const copy = CopyOf(text);
    delete[] usAsciiString;
    usAsciiString = copy;
}

void TOVRStringISO1030321Converter::ReleaseUSAsciiString() {
    delete[] usAsciiString;
    // Null marks the released state, so a second release or the destructor has nothing to free.
    usAsciiString = nullptr;
}
