// TOVREntityReader: the base of a translator's reader of one kind of record. It parses one record
// of the file from the translator's parse buffer; a section reader lists the entity readers of
// its section and the reader driver calls them in turn.
#ifndef TOVRENTITYREADER_H
#define TOVRENTITYREADER_H

#include "TOVRBaseExport.h"
#include "TOVRBuffer.h"
#include "TOVRReferenceCount.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <cstdio>

class TOVRSectionReader;

// Created with a count of 0. The base sets the id and the root flag only when it is built;
// derived readers set the fields themselves.
class TOVRBASE_EXPORT TOVREntityReader : public TOVRReferenceCount {
public:
    // Shares the translator's parse buffer.
    explicit TOVREntityReader(TOVRBufferHandle const& buffer);
    ~TOVREntityReader() override;

    virtual TOVRResult ReadEntity() = 0;
    // The name is spelled so: translators override it under this name. The base answers
    // TOVR_E_NOT_IMPLEMENTED.
    virtual TOVRResult Proprocess(TOVRSectionReader* section);
    virtual TOVRResult GetEntityId(int& id) const;
    // The base answers the empty text.
    virtual TOVRString GetEntityType() const;
    virtual bool IsEntityRoot() const;
    // Prints the bytes between start and the buffer's current offset, each as "%c%%" (the
    // character and a percent sign), to stream and then to standard output; line feeds are left
    // out unless start is 0. The buffer is left at the offset it had. TOVR_E_FAILURE for a null
    // stream or without a buffer, TOVR_E_INVALID_ARGUMENT for a start beyond the current offset,
    // the buffer's failure when it cannot move to start (nothing printed then); success
    // otherwise, also when the buffer cannot read the bytes as text (nothing printed).
    virtual TOVRResult DumpData(unsigned long long start, FILE* stream);

protected:
    int _entityId;
    bool _isRoot;
    TOVRBufferHandle _buffer;
};

#endif
