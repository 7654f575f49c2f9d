// TOVRPMIUtils: classifies product and manufacturing information (datums, dimensions, tolerances,
// notes, welds, views, captures) from its type and subtype names, and numbers the annotations of
// one translation per category ("DATUM_3") with a map from the translator's key to the id.
#ifndef TOVRPMIUTILS_H
#define TOVRPMIUTILS_H

#include "TOVRBaseExport.h"
#include "TOVRHashMap.h"
#include "TOVRResult.h"
#include "TOVRString.h"

// The categories, in the order of the counters; each one's name is the prefix of its ids.
enum TOVRPMICategory : int {
    TOVRPMI_DATUM = 0,
    TOVRPMI_DATUMTARGET = 1,
    TOVRPMI_DIMENSION = 2,
    TOVRPMI_VISUDIMENSION = 3,
    TOVRPMI_GDT = 4,
    TOVRPMI_ROUGHNESS = 5,
    TOVRPMI_LABEL = 6,
    TOVRPMI_FLAGNOTE = 7,
    TOVRPMI_NOA = 8,
    TOVRPMI_WELD = 9,
    TOVRPMI_VIEW = 10,
    TOVRPMI_CAPTURE = 11,
    TOVRPMI_UNKNOWNPMI = 12,
};

// The names are those of the source system ("XCAD_KTB_...") or the library's own ("TOVR_...",
// "TOVRPMIType..."), compared exactly (letter case counts). No pair satisfies two predicates.
// An instance belongs to one translation and one thread at a time; the predicates are pure.
class TOVRBASE_EXPORT TOVRPMIUtils {
public:
    TOVRPMIUtils();
    ~TOVRPMIUtils();
    // A copy would share the id map (the hash map's copies share their storage) while counting
    // on its own: the numbering of a translation belongs to one instance.
    TOVRPMIUtils(TOVRPMIUtils const&) = delete;
    TOVRPMIUtils& operator=(TOVRPMIUtils const&) = delete;

    // The next id of the pair's category: its prefix, "_" and the category's count, from 1. A
    // note (text) takes the prefix "LABEL"; a pair of no category "UNKNOWNPMI". Always success;
    // the map is not touched.
    TOVRResult CreateMechanicalPMIId(TOVRString const& type, TOVRString const& subtype,
                                     TOVRString& id);
    // Enters the pair unless key is there already: the first id stays. Always success.
    TOVRResult UpdateMechanicalPMIIdMap(TOVRString const& key, TOVRString const& id);
    // TOVR_E_FAILURE, id untouched, for a key never entered.
    TOVRResult GetMechanicalPMIId(TOVRString const& key, TOVRString& id);

    static bool IsDatum(TOVRString const& type, TOVRString const& subtype);
    static bool IsDatumTarget(TOVRString const& type, TOVRString const& subtype);
    static bool IsDimension(TOVRString const& type, TOVRString const& subtype);
    static bool IsVisuDimension(TOVRString const& type, TOVRString const& subtype);
    static bool IsGDT(TOVRString const& type, TOVRString const& subtype);
    static bool IsRoughness(TOVRString const& type, TOVRString const& subtype);
    static bool IsNote(TOVRString const& type, TOVRString const& subtype);
    static bool IsFlagNote(TOVRString const& type, TOVRString const& subtype);
    static bool IsNOA(TOVRString const& type, TOVRString const& subtype);
    static bool IsWeld(TOVRString const& type, TOVRString const& subtype);
    static bool IsView(TOVRString const& type, TOVRString const& subtype);
    static bool IsCapture(TOVRString const& type, TOVRString const& subtype);

private:
    static TOVRPMICategory Classify(TOVRString const& type, TOVRString const& subtype);

    int _counters[TOVRPMI_UNKNOWNPMI + 1];
    TOVRHashMap<TOVRString, TOVRString> _ids;
};

#endif
