/*
 * Describes a position in one of two forms, geographic or projected, chosen by the constructor and
 * fixed from then on, as there are no setters. Each form has a flag that guards its grouped
 * getter. The single getters check no flag, so for the form that was not given they return its
 * filler values.
 */
#include "TOVRCRSInfo.h"

namespace {

// A coordinate can really be -1, so comparing with it proves nothing; the bool of the grouped
// getters tells whether a form was given.
constexpr double kNotGiven = -1.0;
constexpr double kMillimetresPerUnit = 1000.0;

} // namespace

TOVRCRSInfo::TOVRCRSInfo(TOVRString const& authority, TOVRString const& name,
                         TOVRString const& code, TOVRString const& areaDescription, double latitude,
                         double longitude, double elevation, double northAngle)
    : _name(name), _code(code), _authority(authority), _areaDescription(areaDescription),
      _latitude(latitude), _longitude(longitude), _elevation(elevation), _northAngle(northAngle),
      _hasGeographicData(true), _eastings(kNotGiven), _northings(kNotGiven),
      _projectedElevation(0.0), _azimuthAngle(0.0), _hasProjectedData(false) {}

// The elevation and north angle left out here become 0.0, and GetLatLongData later reports them
// with true, just as if they had been passed.
TOVRCRSInfo::TOVRCRSInfo(TOVRString const& authority, TOVRString const& name,
                         TOVRString const& code, TOVRString const& areaDescription, double latitude,
                         double longitude)
    : TOVRCRSInfo(authority, name, code, areaDescription, latitude, longitude, 0.0, 0.0) {}

// The four texts stay empty in this form, so the authority, name, code and area getters return
// empty strings.
TOVRCRSInfo::TOVRCRSInfo(double eastings, double northings, double elevation, double azimuthAngle)
    : _latitude(kNotGiven), _longitude(kNotGiven), _elevation(0.0), _northAngle(0.0),
      _hasGeographicData(false), _eastings(eastings), _northings(northings),
      _projectedElevation(elevation), _azimuthAngle(azimuthAngle), _hasProjectedData(true) {}

TOVRCRSInfo::~TOVRCRSInfo() = default;

TOVRString TOVRCRSInfo::GetCRSAuthority() const {
    return _authority;
}

TOVRString TOVRCRSInfo::GetCRSName() const {
    return _name;
}

TOVRString TOVRCRSInfo::GetCRSCode() const {
    return _code;
}

TOVRString TOVRCRSInfo::GetCRSAreaDescription() const {
    return _areaDescription;
}

double TOVRCRSInfo::GetLatitude() const {
    return _latitude;
}

double TOVRCRSInfo::GetLongitude() const {
    return _longitude;
}

double TOVRCRSInfo::GetNorthAngle() const {
    return _northAngle;
}

double TOVRCRSInfo::GetElevationInMM() const {
    // The value is held as it was passed and scaled on each read: 12.5 given to the constructor
    // comes back as 12500.
    return _elevation * kMillimetresPerUnit;
}

bool TOVRCRSInfo::GetLatLongData(double& latitude, double& longitude, double& elevationInMM,
                                 double& northAngle) const {
    // On false none of the four arguments is written, so the caller's earlier values remain.
    if (!_hasGeographicData) return false;
    latitude = _latitude;
    longitude = _longitude;
    elevationInMM = GetElevationInMM();
    northAngle = _northAngle;
    return true;
}

double TOVRCRSInfo::GetEastings() const {
    return _eastings;
}

double TOVRCRSInfo::GetNorthings() const {
    return _northings;
}

double TOVRCRSInfo::GetAzimuthAngle() const {
    return _azimuthAngle;
}

double TOVRCRSInfo::GetElevationInMMWithEastingNorthing() const {
    // Comes back exactly as passed, without the factor of 1000 that GetElevationInMM applies: 3000
    // in gives 3000 out.
    return _projectedElevation;
}

bool TOVRCRSInfo::GetEastingsNorthingsData(double& eastings, double& northings, double& elevation,
                                           double& azimuthAngle) const {
    // A geographic object stops here with the arguments untouched, so its -1 fillers do not get
    // out this way.
    if (!_hasProjectedData) return false;
    eastings = _eastings;
    northings = _northings;
    elevation = _projectedElevation;
    azimuthAngle = _azimuthAngle;
    return true;
}
