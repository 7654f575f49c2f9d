/*
 * Holds header data as a list of two-column tables, one of them selected, and prints the selected
 * one as text. Single rows are written through Set and AddSection, which meet in SetSelectedRow;
 * the bulk setters only build numbered keys and pass each row to Set. Reading goes by key or by
 * row index, and the report walks the rows by index. The coordinate reference system and the
 * preview image sit beside the tables and do not depend on the selection. A caller filling several
 * models therefore has to call SelectModel before writing the rows of each.
 */
#include "TOVRDocumentInformation.h"

#include "TOVRNumFormatter.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringAsciiCharUtil.h"

#include <cstdio>
#include <cstring>

// The texts are exact, the missing blanks of "SegLength", "UnitLess" and "Document NameID"
// included: translators and their logs compare them.
TOVRString const TOVRDocumentInformation::MODIFICATION_DATE(L"Modification Date");
TOVRString const TOVRDocumentInformation::FILE_NAME(L"File Name");
TOVRString const TOVRDocumentInformation::LAST_SAVED_PATH(L"Last Saved Path");
TOVRString const TOVRDocumentInformation::AUTHOR(L"Author");
TOVRString const TOVRDocumentInformation::ORGANIZATION(L"Organization");
TOVRString const TOVRDocumentInformation::SOURCE_SYSTEM(L"Source System");
TOVRString const TOVRDocumentInformation::VERSION(L"Version");
TOVRString const TOVRDocumentInformation::UNITS(L"Units");
TOVRString const TOVRDocumentInformation::COMMENT(L"Comment");
TOVRString const TOVRDocumentInformation::TOLERANCE(L"Tolerance");
TOVRString const TOVRDocumentInformation::DOCUMENT_TYPE(L"Document Type");
TOVRString const TOVRDocumentInformation::CONFIGURATIONS_COUNT(L"Configurations Count");
TOVRString const TOVRDocumentInformation::ACTIVE_CONFIGURATION_NAME(L"Active Configuration");
// A stem as well as a text: SetConfigs appends the number directly, giving "Configuration0". The
// ID, LOD, angular, chordal, segment length, view and view set texts are extended in the same way,
// so changing one changes a whole family of keys.
TOVRString const TOVRDocumentInformation::CONFIGURATION_NAME(L"Configuration");
TOVRString const TOVRDocumentInformation::CONFIGURATION_ID(L"Configuration ID");
TOVRString const TOVRDocumentInformation::FORMAT_TYPE(L"Format Type");
TOVRString const TOVRDocumentInformation::DOCUMENT_NAME_ID(L"Document NameID");
TOVRString const TOVRDocumentInformation::UNKNOWN_VERSION(L"Unknown Version");
TOVRString const TOVRDocumentInformation::LOD_COUNT(L"LOD Count");
TOVRString const TOVRDocumentInformation::CURRENT_LOD_ID(L"CURRENT_LOD ID");
TOVRString const TOVRDocumentInformation::LOD(L"LOD");
TOVRString const TOVRDocumentInformation::ANGULAR(L"Angular");
TOVRString const TOVRDocumentInformation::CHORDAL(L"Chordal");
TOVRString const TOVRDocumentInformation::SEG_LENGTH(L"SegLength");
TOVRString const TOVRDocumentInformation::UNITLESS(L"UnitLess");
TOVRString const TOVRDocumentInformation::FILE_VERSION_SUPPORTED(L"File Version Supported");
TOVRString const TOVRDocumentInformation::VIEWS_COUNT(L"Views Count");
TOVRString const TOVRDocumentInformation::ACTIVE_VIEW_NAME(L"Active View Name");
TOVRString const TOVRDocumentInformation::ACTIVE_VIEW_TYPE(L"Active View Type");
TOVRString const TOVRDocumentInformation::VIEW_NAME(L"VIEW Name");
TOVRString const TOVRDocumentInformation::VIEW_TYPE(L"VIEW Type");
TOVRString const TOVRDocumentInformation::VIEW_SETS_COUNT(L"VS Count");
TOVRString const TOVRDocumentInformation::VIEW_SET(L"VS");
TOVRString const TOVRDocumentInformation::VIEW_SET_NAME(L"VS N");
TOVRString const TOVRDocumentInformation::VIEW_SET_PUBLISH_FLAG(L"VS P");
TOVRString const TOVRDocumentInformation::VIEW_SET_VIEWS_COUNT(L"VS VC");

namespace {

// Column 0 holds the key and column 1 the value. Row fills them in that order and both row-reading
// forms of Get use the literal indexes 0 and 1, so a new layout has to change all of them
// together.
constexpr int kKeyColumn = 0;
constexpr int kColumnCount = 2;

TOVRTable EmptyModel() {
    return TOVRTable(kKeyColumn, kColumnCount);
}

TOVRDynamicArray<TOVRValue> Row(TOVRValue const& key, TOVRValue const& value) {
    TOVRDynamicArray<TOVRValue> row;
    row.add(key);
    row.add(value);
    return row;
}

// The numbers of the numbered keys, "%d" in the default code page.
TOVRString Decimal(int n) {
    // Sixteen bytes are enough for any 32-bit int: "-2147483648" takes 11 characters and the
    // terminator one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return TOVRString(text, nullptr);
}

// The text as US-ASCII, '*' for every character outside it.
char const* AsciiOrEmpty(TOVRStringAsciiCharUtil const& ascii) {
    // The text is not copied here, so the converter has to outlive the returned pointer; the
    // report keeps its converters as named locals for that reason. Null becomes "" because the
    // result goes on to strlen and to the formatter.
    char const* const text = ascii;
    return text != nullptr ? text : "";
}

} // namespace

TOVRDocumentInformation::TOVRDocumentInformation()
    : _selected(0), _previewImageType(TOVRImageTypeUnknown) {
    // Makes index 0 valid from the start, so rows can be set without a call to SelectModel.
    _models.add(EmptyModel());
}

TOVRDocumentInformation::~TOVRDocumentInformation() = default;

TOVRResult TOVRDocumentInformation::ResizeModels(int count) {
    if (count < 0) return TOVR_E_INVALID_ARGUMENT;
    // At most one of the two loops runs. Removing from the end leaves the indexes of the remaining
    // models unchanged. With three models and index 2 selected, a resize to 1 leaves nothing
    // selected; growing back to 3 makes index 2 usable again, but as an empty table.
    while (_models.size() > count)
        _models.removeAt(_models.size() - 1);
    while (_models.size() < count)
        _models.add(EmptyModel());
    return TOVR_S_SUCCESS;
}

int TOVRDocumentInformation::GetModelsCount() {
    return _models.size();
}

TOVRResult TOVRDocumentInformation::SelectModel(int index) {
    if (index < 0) return TOVR_E_INVALID_ARGUMENT;
    if (index >= _models.size()) {
        // Selecting index 3 with one model present appends three empty ones. The selection moves
        // only after the growth has succeeded, so a failure leaves the former model selected.
        TOVRResult const grown = ResizeModels(index + 1);
        if (!grown.IsSuccess()) return grown;
    }
    _selected = index;
    return TOVR_S_SUCCESS;
}

TOVRTable* TOVRDocumentInformation::Selected() {
    // Only the upper bound needs a test: the index starts at 0 and SelectModel refuses negative
    // ones. The pointer leads into the list, so it should not be kept across a change in the
    // number of models.
    return _selected < _models.size() ? &_models[_selected] : nullptr;
}

TOVRTable const* TOVRDocumentInformation::Selected() const {
    return _selected < _models.size() ? &_models[_selected] : nullptr;
}

TOVRResult TOVRDocumentInformation::Get(TOVRString const& key, TOVRValue& value) const {
    TOVRTable const* const model = Selected();
    if (model == nullptr) return TOVR_E_INVALID_ARGUMENT;
    TOVRDynamicArray<TOVRValue> row;
    // The key is wrapped as a text value, just as Set does it, so that lookup and storage compare
    // like with like.
    if (!model->GetRow(TOVRValue(key, TOVRValue::TypeString), row).IsSuccess())
        return TOVR_E_FAILURE;
    value = row[1];
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::Get(TOVRString const& key, TOVRString& text) const {
    TOVRValue value;
    TOVRResult const found = Get(key, value);
    if (!found.IsSuccess()) return found;
    // The result of the conversion is dropped on purpose of the contract: success here means that
    // the key was found, not that text was written.
    value.GetValue(text);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetSelectedRow(TOVRValue const& key, TOVRValue const& value) {
    TOVRTable* const model = Selected();
    if (model == nullptr) return TOVR_E_INVALID_ARGUMENT;
    return model->SetRow(Row(key, value));
}

TOVRResult TOVRDocumentInformation::Set(TOVRString const& key, TOVRValue const& value) {
    return SetSelectedRow(TOVRValue(key, TOVRValue::TypeString), value);
}

TOVRResult TOVRDocumentInformation::Set(TOVRString const& key, TOVRString const& value) {
    return SetSelectedRow(TOVRValue(key, TOVRValue::TypeString),
                          TOVRValue(value, TOVRValue::TypeString));
}

TOVRResult TOVRDocumentInformation::AddSection(TOVRString const& name) {
    // The default-constructed key is what marks the row as a section header; adding the same name
    // twice gives two rows.
    return SetSelectedRow(TOVRValue(), TOVRValue(name, TOVRValue::TypeString));
}

int TOVRDocumentInformation::GetCount() const {
    TOVRTable const* const model = Selected();
    return model != nullptr ? model->GetNumRows() : 0;
}

TOVRResult TOVRDocumentInformation::Get(int index, TOVRString& key, TOVRValue& value) const {
    TOVRTable const* const model = Selected();
    if (model == nullptr) return TOVR_E_INVALID_ARGUMENT;
    TOVRDynamicArray<TOVRValue> row;
    if (!model->GetRow(index, row).IsSuccess()) return TOVR_E_FAILURE;
    // The value is handed over before the key is converted. For a section header the conversion
    // fails, yet the caller still gets the section name, which the report depends on.
    value = row[1];
    TOVRResult result = TOVR_S_SUCCESS;
    result &= row[0].GetValue(key);
    return result;
}

TOVRResult TOVRDocumentInformation::SetConfigs(TOVRDynamicArray<TOVRString> names,
                                               TOVRDynamicArray<TOVRString> ids) {
    // Ids are all or nothing: three names with two ids store three names and no id. Rows from an
    // earlier, longer call are not removed, so going from three names to two leaves
    // "Configuration2" in place.
    bool const withIds = ids.size() == names.size();
    for (int i = 0; i < names.size(); ++i) {
        TOVRString const n = Decimal(i);
        Set(CONFIGURATION_NAME + n, names[i]);
        if (withIds) Set(CONFIGURATION_ID + n, ids[i]);
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetLODs(TOVRDynamicArray<TOVRString> const& names,
                                            TOVRDynamicArray<TOVRString> const& angular,
                                            TOVRDynamicArray<TOVRString> const& segmentLengths,
                                            TOVRDynamicArray<TOVRString> const& chordal) {
    TOVRNumFormatter const c("C");
    for (int i = 0; i < names.size(); ++i) {
        // Levels are numbered from 1, while configurations, views and view sets' views start at 0.
        // Each value array is checked on its own, so with two names and one chordal value
        // "Chordal1" is set and "Chordal2" is not.
        TOVRString const n = c.FormatInt(i + 1);
        Set(LOD + n, names[i]);
        if (i < angular.size()) Set(ANGULAR + n, angular[i]);
        if (i < segmentLengths.size()) Set(SEG_LENGTH + n, segmentLengths[i]);
        if (i < chordal.size()) Set(CHORDAL + n, chordal[i]);
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetCRSInfo(TOVRCRSInfoHandle const& crs) {
    _crsInfo = crs;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::GetCRSInfo(TOVRCRSInfoHandle& crs) {
    // Success is reported even when no system was ever set, so the caller has to look at the
    // handle itself.
    crs = _crsInfo;
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetViews(TOVRDynamicArray<TOVRString> const& types,
                                             TOVRDynamicArray<TOVRString> const& names) {
    // The report leaves out two rows per view after "Views Count", so it counts on that row
    // standing directly before these and on a type for each name. Two names with one type make
    // three rows, and a count of 2 would then hide one row that follows them.
    for (int i = 0; i < names.size(); ++i) {
        TOVRString const n = Decimal(i);
        Set(VIEW_NAME + n, names[i]);
        if (i < types.size()) Set(VIEW_TYPE + n, types[i]);
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetActiveView(TOVRString const& type, TOVRString const& name) {
    Set(ACTIVE_VIEW_NAME, name);
    Set(ACTIVE_VIEW_TYPE, type);
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::SetSetsInfo(int k, TOVRString const& name,
                                                TOVRValue const& publish,
                                                TOVRDynamicArray<TOVRString> views) {
    TOVRString const set = VIEW_SET + Decimal(k);
    // The list alternates name and type, name first, unlike the parameter order of SetViews. For k
    // = 2 and {"Front", "A", "Top", "B"} the count is 2, "VS2_0VIEW Name" is "Front" and
    // "VS2_1VIEW Type" is "B".
    int const pairs = views.size() / 2;
    Set(set + VIEW_SET_NAME, name);
    Set(set + VIEW_SET_PUBLISH_FLAG, publish);
    Set(set + VIEW_SET_VIEWS_COUNT, TOVRValue(pairs));
    TOVRString const underscore(L"_");
    for (int j = 0; j < pairs; ++j) {
        TOVRString const view = set + underscore + Decimal(j);
        Set(view + VIEW_NAME, views[2 * j]);
        Set(view + VIEW_TYPE, views[2 * j + 1]);
    }
    return TOVR_S_SUCCESS;
}

TOVRResult TOVRDocumentInformation::GetPreviewImage(char const*& data, unsigned int& size,
                                                    TOVRImageType& type) {
    // Set before the test, so a caller without an image reads 0 instead of an old size.
    size = static_cast<unsigned int>(_previewImage.size());
    if (_previewImage.empty()) return TOVR_E_FAILURE;
    data = _previewImage.data();
    type = _previewImageType;
    return TOVR_S_SUCCESS;
}

void TOVRDocumentInformation::SetPreviewImage(std::vector<char> const& bytes,
                                              TOVRImageType const& type) {
    // Returning before the type is stored keeps bytes and type a matching pair; an image cannot be
    // cleared this way.
    if (bytes.empty()) return;
    if (&bytes != &_previewImage) _previewImage = bytes;
    _previewImageType = type;
}

TOVRStreamFormatter& operator<<(TOVRStreamFormatter& f, TOVRDocumentInformation const& info) {
    // The formatter's format item holds at most 511 characters; a key that long needs no
    // padding anyway and is written as it is.
    constexpr std::size_t kLongestFormattedKey = 400;
    int const count = info.GetCount();
    // 64 bits: twice an int view count does not overflow, and a negative one never runs out.
    long long hidden = 0;
    for (int i = 0; i < count; ++i) {
        TOVRString key;
        TOVRValue value;
        TOVRResult const read = info.Get(i, key, value);
        // Hidden rows are dropped before the "Views Count" test, so a count among them starts no
        // new run.
        if (hidden != 0) {
            --hidden;
            continue;
        }
        // Only the rows after this one are hidden; the count itself is still printed. With a value
        // of 3 the next six rows are left out. A value that cannot be read as an int hides
        // nothing.
        if (key == TOVRDocumentInformation::VIEWS_COUNT) {
            int views = 0;
            if (value.GetValue(views).IsSuccess()) hidden = 2LL * views;
        }
        // A section header does not pass, since its key has no text form; its empty key and valid
        // value lead it to the other branch.
        if (read.IsSuccess()) {
            TOVRStringAsciiCharUtil const keyText(key, true, '*');
            char const* const ascii = AsciiOrEmpty(keyText);
            if (std::strlen(ascii) <= kLongestFormattedKey)
                f << f.format("%-24s : ", ascii);
            else
                f << ascii << " : ";
            // Stays empty when the value has no text form, and the line then ends after the
            // separator.
            TOVRString text;
            value.GetValue(text);
            TOVRStringAsciiCharUtil const valueText(text, true, '*');
            f << AsciiOrEmpty(valueText) << f.endline;
        } else if (key.length() == 0 && value.IsValid()) {
            f << value << f.endline;
        }
    }
    return f;
}
