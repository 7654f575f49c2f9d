// TOVREntityWriter: the base of a translator's writer of one kind of record, which writes it
// through the translator's parse buffer; a section writer lists the entity writers of its section.
#ifndef TOVRENTITYWRITER_H
#define TOVRENTITYWRITER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"

// Created with a count of 0.
class TOVRBASE_EXPORT TOVREntityWriter : public TOVRReferenceCount {
public:
    // Shares the translator's parse buffer.
    explicit TOVREntityWriter(TOVRBufferHandle const& buffer);
    ~TOVREntityWriter() override;

    virtual TOVRResult WriteEntity() = 0;

protected:
    TOVRBufferHandle _buffer;
};

#endif
