// TOVRFileMassPropsData: the mass properties stored in a file, one group per kind of entity:
// manifold solids, non-manifold solids, sheets, wires and points.
#ifndef TOVRFILEMASSPROPSDATA_H
#define TOVRFILEMASSPROPSDATA_H

#include "TOVRBaseExport.h"
#include "TOVRDefaultMassPropsData.h"

// Every value starts at 0 except the sheet volume, which is always -1.0: sheets have none. The
// setters take the same arguments for every group and ignore the values the group does not
// keep. Centres of gravity are three doubles, read or written through the pointer unchecked.
class TOVRBASE_EXPORT TOVRFileMassPropsData : public TOVRDefaultMassPropsData {
public:
    TOVRFileMassPropsData();
    ~TOVRFileMassPropsData() override;

    char const* GetType() const override;

    void SetManifoldMassProps(int count, double volume, double area, double* cog);
    void SetNonManifoldMassProps(int count, double volume, double area, double* cog);
    // The volume is ignored.
    void SetSheetMassProps(int count, double volume, double area, double* cog);
    // Volume and area are ignored.
    void SetWireMassProps(int count, double volume, double area, double* cog, double length);
    void SetPointMassProps(int count, double volume, double area, double* cog);

    void GetManifoldEntityCount(int& count) const;
    void GetManifoldVolume(double& volume) const;
    void GetManifoldArea(double& area) const;
    void GetManifoldCOG(double* cog) const;
    void GetNonManifoldEntityCount(int& count) const;
    void GetNonManifoldVolume(double& volume) const;
    void GetNonManifoldArea(double& area) const;
    void GetNonManifoldCOG(double* cog) const;
    void GetSheetEntityCount(int& count) const;
    void GetSheetVolume(double& volume) const;
    void GetSheetArea(double& area) const;
    void GetSheetCOG(double* cog) const;
    void GetWireEntityCount(int& count) const;
    void GetWireLength(double& length) const;
    void GetWireCOG(double* cog) const;
    void GetPointEntityCount(int& count) const;
    void GetPointCOG(double* cog) const;

private:
    struct Group {
        int count = 0;
        double volume = 0.0;
        double area = 0.0;
        double cog[3] = {0.0, 0.0, 0.0};
    };

    static void SetCOG(Group& group, double const* cog);
    static void GetCOG(Group const& group, double* cog);

    Group _manifold;
    Group _nonManifold;
    Group _sheet;
    Group _wire; // its volume field holds the length
    Group _point;
};

#endif
