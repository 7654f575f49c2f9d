// TOVRStrippedShell: a tessellated shell whose faces are triangle strips, told apart from a plain
// shell by IsStripped.
#ifndef TOVRSTRIPPEDSHELL_H
#define TOVRSTRIPPEDSHELL_H

#include "TOVRBaseExport.h"
#include "TOVRSurfacicShell.h"

class TOVRBASE_EXPORT TOVRStrippedShell : public TOVRSurfacicShell {
public:
    TOVRStrippedShell(int key, int levelOfDetail, int pass);
    ~TOVRStrippedShell() override;

    bool IsStripped() const override;
};

#endif
