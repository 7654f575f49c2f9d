// TOVRDocumentInformation: what a translator learnt about a source file's header (file name,
// author, source system, units, configurations, levels of detail, views, a preview image, the
// coordinate reference system), one key/value table per model of the file. The end-of-read task
// event prints it.
#ifndef TOVRDOCUMENTINFORMATION_H
#define TOVRDOCUMENTINFORMATION_H

#include "TOVRBaseExport.h"
#include "TOVRCRSInfo.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"
#include "TOVRTable.h"
#include "TOVRValue.h"

#include <vector>

class TOVRStreamFormatter;

// The kind of a stored preview image; the document information stores it and gives it back
// without looking at it.
enum TOVRImageType : int {
    TOVRImageTypeUnknown = 0,
    TOVRImageTypeBMP = 1,
    TOVRImageTypePNG = 2,
    TOVRImageTypeJPEG = 3,
    TOVRImageTypeGIF = 4,
    TOVRImageTypeTIFF = 5,
    TOVRImageTypeEMF = 6,
    TOVRImageTypeWMF = 7
};

// Rows of a model keep the order of their first insertion: setting a key that is present
// replaces its row in place. Keys are text values; a section-header row has a key of the unknown
// type, which equals no key, so every section header is appended.
//
// The row operations work on the selected model. When ResizeModels has left the selected index
// beyond the list, they fail with TOVR_E_INVALID_ARGUMENT (GetCount gives 0 and the report writes
// nothing) until a model is selected again.
//
// The report, the end-of-read event and the bulk setters go through the virtual operations, so
// a derived class that overrides them changes what is written and printed.
class TOVRBASE_EXPORT TOVRDocumentInformation {
public:
    // One empty model, selected.
    TOVRDocumentInformation();
    virtual ~TOVRDocumentInformation();

    // TOVR_E_INVALID_ARGUMENT for a negative count. Tables go from the end or are appended
    // empty; the selected index stays as it is.
    TOVRResult ResizeModels(int count);
    virtual int GetModelsCount();
    // TOVR_E_INVALID_ARGUMENT for a negative index; an index beyond the list first grows it.
    virtual TOVRResult SelectModel(int index);

    // TOVR_E_FAILURE, value untouched, for a key that is not present.
    virtual TOVRResult Get(TOVRString const& key, TOVRValue& value) const;
    // The value's text form; a value without one leaves text unchanged, with success.
    virtual TOVRResult Get(TOVRString const& key, TOVRString& text) const;
    virtual TOVRResult Set(TOVRString const& key, TOVRValue const& value);
    virtual TOVRResult Set(TOVRString const& key, TOVRString const& value);
    virtual TOVRResult AddSection(TOVRString const& name);
    virtual int GetCount() const;
    // Row index: TOVR_E_FAILURE, both untouched, outside the rows. A section-header row gives
    // TOVR_E_INVALID_ARGUMENT with key untouched and the section name in value.
    virtual TOVRResult Get(int index, TOVRString& key, TOVRValue& value) const;

    // Numbered keys; every bulk setter reports success whatever its rows' results.
    // "Configuration0".. and, only with exactly as many ids as names, "Configuration ID0"..
    virtual TOVRResult SetConfigs(TOVRDynamicArray<TOVRString> names,
                                  TOVRDynamicArray<TOVRString> ids);
    // "LOD1", "Angular1", "SegLength1", "Chordal1", "LOD2"..., for each name; a value array
    // shorter than the names leaves its later keys out.
    virtual TOVRResult SetLODs(TOVRDynamicArray<TOVRString> const& names,
                               TOVRDynamicArray<TOVRString> const& angular,
                               TOVRDynamicArray<TOVRString> const& segmentLengths,
                               TOVRDynamicArray<TOVRString> const& chordal);
    virtual TOVRResult SetCRSInfo(TOVRCRSInfoHandle const& crs);
    virtual TOVRResult GetCRSInfo(TOVRCRSInfoHandle& crs);
    // Types first, names second: "VIEW Name0", "VIEW Type0"... for each name. "Views Count" is
    // the translator's to set.
    virtual TOVRResult SetViews(TOVRDynamicArray<TOVRString> const& types,
                                TOVRDynamicArray<TOVRString> const& names);
    // Type first, name second; sets "Active View Name", then "Active View Type".
    virtual TOVRResult SetActiveView(TOVRString const& type, TOVRString const& name);
    // View set k: "VSkVS N" (name), "VSkVS P" (the flag as it is), "VSkVS VC" (an int, the
    // number of name/type pairs in views) and "VSk_jVIEW Name", "VSk_jVIEW Type" for each pair;
    // an odd last element is left out.
    virtual TOVRResult SetSetsInfo(int k, TOVRString const& name, TOVRValue const& publish,
                                   TOVRDynamicArray<TOVRString> views);

    // size always receives the byte count. Without an image: TOVR_E_FAILURE, data and type
    // untouched. The bytes stay the object's, valid until the next image or destruction.
    TOVRResult GetPreviewImage(char const*& data, unsigned int& size, TOVRImageType& type);
    // An empty vector changes nothing.
    void SetPreviewImage(std::vector<char> const& bytes, TOVRImageType const& type);

    static TOVRString const MODIFICATION_DATE;
    static TOVRString const FILE_NAME;
    static TOVRString const LAST_SAVED_PATH;
    static TOVRString const AUTHOR;
    static TOVRString const ORGANIZATION;
    static TOVRString const SOURCE_SYSTEM;
    static TOVRString const VERSION;
    static TOVRString const UNITS;
    static TOVRString const COMMENT;
    static TOVRString const TOLERANCE;
    static TOVRString const DOCUMENT_TYPE;
    static TOVRString const CONFIGURATIONS_COUNT;
    static TOVRString const ACTIVE_CONFIGURATION_NAME;
    static TOVRString const CONFIGURATION_NAME;
    static TOVRString const CONFIGURATION_ID;
    static TOVRString const FORMAT_TYPE;
    static TOVRString const DOCUMENT_NAME_ID;
    static TOVRString const UNKNOWN_VERSION;
    static TOVRString const LOD_COUNT;
    static TOVRString const CURRENT_LOD_ID;
    static TOVRString const LOD;
    static TOVRString const ANGULAR;
    static TOVRString const CHORDAL;
    static TOVRString const SEG_LENGTH;
    static TOVRString const UNITLESS;
    static TOVRString const FILE_VERSION_SUPPORTED;
    static TOVRString const VIEWS_COUNT;
    static TOVRString const ACTIVE_VIEW_NAME;
    static TOVRString const ACTIVE_VIEW_TYPE;
    static TOVRString const VIEW_NAME;
    static TOVRString const VIEW_TYPE;
    static TOVRString const VIEW_SETS_COUNT;
    static TOVRString const VIEW_SET;
    static TOVRString const VIEW_SET_NAME;
    static TOVRString const VIEW_SET_PUBLISH_FLAG;
    static TOVRString const VIEW_SET_VIEWS_COUNT;

private:
    // The selected table, or null while the selected index lies beyond the list.
    TOVRTable* Selected();
    TOVRTable const* Selected() const;
    // Sets the row in the selected model; neither form of Set calls the other, so that a derived
    // class sees each row once.
    TOVRResult SetSelectedRow(TOVRValue const& key, TOVRValue const& value);

    int _selected;
    TOVRDynamicArray<TOVRTable> _models;
    std::vector<char> _previewImage;
    TOVRCRSInfoHandle _crsInfo;
    TOVRImageType _previewImageType;
};

// The selected model, one line a row: the key as US-ASCII ('*' for other characters), padded to
// 24 columns and never cut, " : ", the value's text the same way; a section-header row writes
// its bare value. After a "Views Count" row of value v the next 2v rows are left out (every later
// row for a negative v).
TOVRBASE_EXPORT TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f,
                                                TOVRDocumentInformation const& info);

#endif
