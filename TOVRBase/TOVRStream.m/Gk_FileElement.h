// Gk_FileElement: a narrow text naming a file, as the plug-in file finders list them, with the
// one question they ask of it.
#ifndef GK_FILEELEMENT_H
#define GK_FILEELEMENT_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"

class TOVRBASE_EXPORT Gk_FileElement : public Gk_String {
public:
    using Gk_String::Gk_String;
    Gk_FileElement() = default;

    // The file status of the text can be read (an empty text never exists).
    bool exists() const;
};

#endif
