// TOVRCRSInfo: the coordinate reference system of a document: four descriptive texts and two
// optional groups of placement data, geographic and projected. Shared through TOVRCRSInfoHandle;
// the document information holds one.
#ifndef TOVRCRSINFO_H
#define TOVRCRSINFO_H

#include "TOVRBaseExport.h"
#include "TOVRReferenceCount.h"
#include "TOVRReferenceHandle.h"
#include "TOVRString.h"

// Fixed at construction. The constructors take the texts in the order authority, name, code,
// area description. A value of a group that was not given reads -1.0 (latitude, longitude,
// eastings, northings) or 0 (the elevations and angles). The elevation given with latitude and
// longitude is reported in millimetres (times 1000), the one given with eastings and northings
// as it was given: translators rely on both.
class TOVRBASE_EXPORT TOVRCRSInfo : public TOVRReferenceCount {
public:
    // Geographic data, present whatever the latitude's sign: a site on or south of the equator
    // keeps its placement.
    TOVRCRSInfo(TOVRString const& authority, TOVRString const& name, TOVRString const& code,
                TOVRString const& areaDescription, double latitude, double longitude,
                double elevation, double northAngle);
    TOVRCRSInfo(TOVRString const& authority, TOVRString const& name, TOVRString const& code,
                TOVRString const& areaDescription, double latitude, double longitude);
    // Projected data, present whatever the values; the texts are empty.
    TOVRCRSInfo(double eastings, double northings, double elevation, double azimuthAngle);
    ~TOVRCRSInfo() override;

    TOVRString GetCRSAuthority() const;
    TOVRString GetCRSName() const;
    TOVRString GetCRSCode() const;
    TOVRString GetCRSAreaDescription() const;

    // The stored values, whether their group is present or not.
    double GetLatitude() const;
    double GetLongitude() const;
    double GetNorthAngle() const;
    double GetElevationInMM() const;
    // False, outputs untouched, when there is no geographic data.
    bool GetLatLongData(double& latitude, double& longitude, double& elevationInMM,
                        double& northAngle) const;

    double GetEastings() const;
    double GetNorthings() const;
    double GetAzimuthAngle() const;
    double GetElevationInMMWithEastingNorthing() const;
    // False, outputs untouched, when there is no projected data.
    bool GetEastingsNorthingsData(double& eastings, double& northings, double& elevation,
                                  double& azimuthAngle) const;

private:
    TOVRString _name;
    TOVRString _code;
    TOVRString _authority;
    TOVRString _areaDescription;
    double _latitude;
    double _longitude;
    double _elevation;
    double _northAngle;
    bool _hasGeographicData;
    double _eastings;
    double _northings;
    double _projectedElevation;
    double _azimuthAngle;
    bool _hasProjectedData;
};

TOVR_DECLARE_HANDLE(TOVRCRSInfo);

#endif
