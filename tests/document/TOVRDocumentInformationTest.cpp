/*
 * Exercises TOVRDocumentInformation, which keeps a list of models, one of them selected, with key
 * and value rows and section headers that have no key. Helpers turn library strings and rows into
 * std::string, so a typical test fills an object and compares either Rows, which reads back
 * through the indexed Get, or Report, which takes the text written by the stream operator. Row
 * operations act on the selected model, so the order of SelectModel, ResizeModels and Set matters
 * in the model tests. Two subclasses override Set or Get to show that the bulk setters and the
 * report use the virtual operations.
 */
#include "TOVRDocumentInformation.h"
#include "TOVRStreamFormatter.h"
#include "TOVRStringOutputStream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Info = TOVRDocumentInformation;

TOVRString T(char const* text) {
    return TOVRString(text, nullptr);
}

std::string Narrow(TOVRString const& text) {
    int const size = text.getConvertToMBCSSize("UTF-8");
    if (size < 1) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    text.convertToMBCS(&out[0], size, "UTF-8", false, '\0');
    // The cut relies on a zero byte being in the buffer: with none, find would give npos and
    // resize would throw. The reported size therefore has to leave room for the terminator.
    out.resize(out.find('\0'));
    return out;
}

TOVRDynamicArray<TOVRString> Texts(std::vector<char const*> const& texts) {
    TOVRDynamicArray<TOVRString> array;
    for (char const* text : texts)
        array.add(T(text));
    return array;
}

// The rows of the selected model as key=value (a section header as [value]).
std::vector<std::string> Rows(Info const& info) {
    std::vector<std::string> rows;
    for (int i = 0; i < info.GetCount(); ++i) {
        TOVRString key;
        TOVRValue value;
        // A section header makes Get fail but still fills value, so the result is used to choose
        // the row's form and not to stop the loop. Key, value and text are new in each round, so
        // nothing from the previous row can show up in this one.
        TOVRResult const read = info.Get(i, key, value);
        TOVRString text;
        value.GetValue(text);
        rows.push_back(read.IsSuccess() ? Narrow(key) + "=" + Narrow(text)
                                        : "[" + Narrow(text) + "]");
    }
    return rows;
}

std::string Report(Info const& info) {
    TOVRStringOutputStream stream;
    {
        // The inner block ends the formatter before the contents are read, so output that it might
        // hold back until its destruction is part of the result.
        TOVRStreamFormatter f(&stream);
        f << info;
    }
    return stream.contents();
}

TEST(DocumentInformation, KeyNamesAreExact) {
    std::vector<std::pair<TOVRString const*, char const*>> const names = {
        {&Info::MODIFICATION_DATE, "Modification Date"},
        {&Info::FILE_NAME, "File Name"},
        {&Info::LAST_SAVED_PATH, "Last Saved Path"},
        {&Info::AUTHOR, "Author"},
        {&Info::ORGANIZATION, "Organization"},
        {&Info::SOURCE_SYSTEM, "Source System"},
        {&Info::VERSION, "Version"},
        {&Info::UNITS, "Units"},
        {&Info::COMMENT, "Comment"},
        {&Info::TOLERANCE, "Tolerance"},
        {&Info::DOCUMENT_TYPE, "Document Type"},
        {&Info::CONFIGURATIONS_COUNT, "Configurations Count"},
        {&Info::ACTIVE_CONFIGURATION_NAME, "Active Configuration"},
        {&Info::CONFIGURATION_NAME, "Configuration"},
        {&Info::CONFIGURATION_ID, "Configuration ID"},
        {&Info::FORMAT_TYPE, "Format Type"},
        {&Info::DOCUMENT_NAME_ID, "Document NameID"},
        {&Info::UNKNOWN_VERSION, "Unknown Version"},
        {&Info::LOD_COUNT, "LOD Count"},
        {&Info::CURRENT_LOD_ID, "CURRENT_LOD ID"},
        {&Info::LOD, "LOD"},
        {&Info::ANGULAR, "Angular"},
        {&Info::CHORDAL, "Chordal"},
        {&Info::SEG_LENGTH, "SegLength"},
        {&Info::UNITLESS, "UnitLess"},
        {&Info::FILE_VERSION_SUPPORTED, "File Version Supported"},
        {&Info::VIEWS_COUNT, "Views Count"},
        {&Info::ACTIVE_VIEW_NAME, "Active View Name"},
        {&Info::ACTIVE_VIEW_TYPE, "Active View Type"},
        {&Info::VIEW_NAME, "VIEW Name"},
        {&Info::VIEW_TYPE, "VIEW Type"},
        {&Info::VIEW_SETS_COUNT, "VS Count"},
        {&Info::VIEW_SET, "VS"},
        {&Info::VIEW_SET_NAME, "VS N"},
        {&Info::VIEW_SET_PUBLISH_FLAG, "VS P"},
        {&Info::VIEW_SET_VIEWS_COUNT, "VS VC"},
    };
    // Notices a row added to or dropped from the table, which the loop below would accept without
    // complaint.
    EXPECT_EQ(names.size(), 36u);
    for (auto const& name : names)
        EXPECT_EQ(Narrow(*name.first), name.second);
}

TEST(DocumentInformation, NewObjectHasOneEmptyModel) {
    Info info;
    // One model is there and selected from the start, which is why the other tests can call Set
    // without SelectModel.
    EXPECT_EQ(info.GetModelsCount(), 1);
    EXPECT_EQ(info.GetCount(), 0);
    EXPECT_EQ(Report(info), "");
}

TEST(DocumentInformation, SelectingBeyondTheListGrowsIt) {
    Info info;
    info.Set(Info::AUTHOR, T("me"));
    // Index 3 needs models 0 to 3, so the list grows from one to four and the newly selected model
    // has no rows.
    EXPECT_EQ(info.SelectModel(3), TOVR_S_SUCCESS);
    EXPECT_EQ(info.GetModelsCount(), 4);
    EXPECT_EQ(info.GetCount(), 0);
    // Selecting a lower index only moves the selection; the list stays at four models.
    EXPECT_EQ(info.SelectModel(1), TOVR_S_SUCCESS);
    EXPECT_EQ(info.GetModelsCount(), 4);
    EXPECT_EQ(info.SelectModel(-1), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(info.SelectModel(0), TOVR_S_SUCCESS);
    // The row written before the list grew is still in model 0.
    EXPECT_EQ(Rows(info), (std::vector<std::string>{"Author=me"}));
}

TEST(DocumentInformation, ResizingKeepsTheSelectedIndexAndRowOperationsRefuseAMissingModel) {
    Info info;
    EXPECT_EQ(info.ResizeModels(-1), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(info.GetModelsCount(), 1);
    // Grows the list to three models, so that the row below goes into model 2.
    ASSERT_EQ(info.SelectModel(2), TOVR_S_SUCCESS);
    info.Set(Info::AUTHOR, T("third"));
    // Only model 0 is left while the selected index is still 2. From here on the selection points
    // past the list: GetCount gives 0, the report is empty, and the setters and both forms of Get
    // refuse with an invalid argument.
    EXPECT_EQ(info.ResizeModels(1), TOVR_S_SUCCESS);
    EXPECT_EQ(info.GetModelsCount(), 1);
    EXPECT_EQ(info.GetCount(), 0);
    EXPECT_EQ(info.Set(Info::AUTHOR, T("x")), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(info.AddSection(T("s")), TOVR_E_INVALID_ARGUMENT);
    TOVRValue value;
    EXPECT_EQ(info.Get(Info::AUTHOR, value), TOVR_E_INVALID_ARGUMENT);
    TOVRString key;
    EXPECT_EQ(info.Get(0, key, value), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(Report(info), "");
    // The model that grows back is a new, empty one.
    ASSERT_EQ(info.SelectModel(2), TOVR_S_SUCCESS);
    // A count of 1 here would mean that the row "third" had outlived the shrinking.
    EXPECT_EQ(info.GetCount(), 0);
}

TEST(DocumentInformation, SettingAKeyAgainReplacesItsRowInPlace) {
    Info info;
    info.Set(Info::FILE_NAME, T("a.x"));
    info.Set(Info::AUTHOR, TOVRValue(T("me"), TOVRValue::TypeString));
    // The second Set for this key changes the type from string to integer as well as the value.
    // The row stays at index 0, so "File Name=3" still comes before the author.
    info.Set(Info::FILE_NAME, TOVRValue(3));
    EXPECT_EQ(Rows(info), (std::vector<std::string>{"File Name=3", "Author=me"}));
    TOVRValue value;
    ASSERT_EQ(info.Get(Info::FILE_NAME, value), TOVR_S_SUCCESS);
    EXPECT_TRUE(value == TOVRValue(3));
    // A missing key must fail without writing to the output string, so the string starts with a
    // text that would reveal a write.
    TOVRString text(L"untouched");
    EXPECT_EQ(info.Get(Info::COMMENT, text), TOVR_E_FAILURE);
    EXPECT_EQ(text, TOVRString(L"untouched"));
    EXPECT_EQ(info.Get(Info::AUTHOR, text), TOVR_S_SUCCESS);
    EXPECT_EQ(text, T("me"));
}

TEST(DocumentInformation, AValueWithoutATextFormStillReadsAsSuccess) {
    Info info;
    info.Set(Info::COMMENT, TOVRValue());
    TOVRString text(L"kept");
    // Success says that the key was found, not that text was written: a default value has no text
    // to give, and the caller's string keeps what it had. A caller that needs to tell the two
    // apart has to read the TOVRValue instead.
    EXPECT_EQ(info.Get(Info::COMMENT, text), TOVR_S_SUCCESS);
    EXPECT_EQ(text, TOVRString(L"kept"));
}

TEST(DocumentInformation, SectionHeadersAreAlwaysAppendedAndReadAsFailures) {
    Info info;
    info.AddSection(T("Views"));
    info.AddSection(T("Views"));
    // Unlike keys set through Set, equal headers are not merged, so two calls give two rows.
    ASSERT_EQ(info.GetCount(), 2);
    TOVRString key(L"untouched");
    TOVRValue value;
    EXPECT_EQ(info.Get(0, key, value), TOVR_E_INVALID_ARGUMENT);
    EXPECT_EQ(key, TOVRString(L"untouched"));
    // The header text arrives in value although the call reports an invalid argument and leaves
    // key alone. Rows depends on this to print headers.
    EXPECT_TRUE(value == TOVRValue(T("Views"), TOVRValue::TypeString));
    // With two rows the valid indexes are 0 and 1. An index outside them gives a different code
    // from a header, so a caller can tell the end of the rows from a section.
    EXPECT_EQ(info.Get(2, key, value), TOVR_E_FAILURE);
    EXPECT_EQ(info.Get(-1, key, value), TOVR_E_FAILURE);
}

TEST(DocumentInformation, ConfigurationIdsOnlyWithOneIdForEachName) {
    Info a;
    // One id for two names cannot be matched up, so the id list is dropped as a whole; even
    // configuration 0 gets no id row.
    a.SetConfigs(Texts({"A", "B"}), Texts({"10"}));
    EXPECT_EQ(Rows(a), (std::vector<std::string>{"Configuration0=A", "Configuration1=B"}));
    Info b;
    // With equal lengths the rows alternate, name then id, and the zero-based index is appended
    // directly to the key.
    b.SetConfigs(Texts({"A", "B"}), Texts({"10", "11"}));
    EXPECT_EQ(Rows(b), (std::vector<std::string>{"Configuration0=A", "Configuration ID0=10",
                                                 "Configuration1=B", "Configuration ID1=11"}));
    Info none;
    EXPECT_EQ(none.SetConfigs(Texts({}), Texts({})), TOVR_S_SUCCESS);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(DocumentInformation, LevelsOfDetailAreNumberedFromOne) {
    Info info;
    // The first list decides the number of levels; the others add a row only where they have an
    // element. Here the second list is empty and adds nothing, and the fourth has one entry, so
    // level 2 gets no Chordal row.
    info.SetLODs(Texts({"fine", "coarse"}), Texts({}), Texts({"s1", "s2"}), Texts({"c1"}));
    EXPECT_EQ(Rows(info), (std::vector<std::string>{"LOD1=fine", "SegLength1=s1", "Chordal1=c1",
                                                    "LOD2=coarse", "SegLength2=s2"}));
}

TEST(DocumentInformation, ViewsTakeTypesFirstAndNamesSecond) {
    Info info;
    // The argument order is the reverse of the row order: types come first in the call, but the
    // name row is written first. With three names and two types, view 2 gets a name row alone.
    info.SetViews(Texts({"T0", "T1"}), Texts({"N0", "N1", "N2"}));
    info.SetActiveView(T("Ortho"), T("Front"));
    EXPECT_EQ(Rows(info),
              (std::vector<std::string>{"VIEW Name0=N0", "VIEW Type0=T0", "VIEW Name1=N1",
                                        "VIEW Type1=T1", "VIEW Name2=N2", "Active View Name=Front",
                                        "Active View Type=Ortho"}));
}

TEST(DocumentInformation, AViewSetCountsItsPairsAndLeavesAnOddLastElementOut) {
    Info info;
    // Five elements make two pairs of name and type, so the count row says 2 and "odd" appears
    // nowhere. Keys are built from the set number and, for views, the pair index: "VS1" plus "VS
    // N", then "VS1_0" plus "VIEW Name".
    info.SetSetsInfo(1, T("Set"), TOVRValue(true), Texts({"a", "ta", "b", "tb", "odd"}));
    EXPECT_EQ(Rows(info), (std::vector<std::string>{"VS1VS N=Set", "VS1VS P=true", "VS1VS VC=2",
                                                    "VS1_0VIEW Name=a", "VS1_0VIEW Type=ta",
                                                    "VS1_1VIEW Name=b", "VS1_1VIEW Type=tb"}));
    TOVRValue count;
    ASSERT_EQ(info.Get(T("VS1VS VC"), count), TOVR_S_SUCCESS);
    // Comparing the TOVRValue and not its text shows that the count is stored as an integer; the
    // flag below is likewise stored as a boolean.
    EXPECT_TRUE(count == TOVRValue(2));
    TOVRValue flag;
    ASSERT_EQ(info.Get(T("VS1VS P"), flag), TOVR_S_SUCCESS);
    EXPECT_TRUE(flag == TOVRValue(true));
}

// Every row that a bulk setter writes goes through the virtual Set.
class RecordingInfo : public Info {
public:
    TOVRResult Set(TOVRString const& key, TOVRValue const& value) override {
        // The "#" marks the TOVRValue overload, so the expected list shows which of the two
        // overloads wrote a row.
        keys.push_back(Narrow(key) + "#");
        return Info::Set(key, value);
    }
    TOVRResult Set(TOVRString const& key, TOVRString const& value) override {
        keys.push_back(Narrow(key));
        return Info::Set(key, value);
    }
    std::vector<std::string> keys;
};

TEST(DocumentInformation, BulkSettersWriteThroughTheVirtualSet) {
    RecordingInfo info;
    info.SetSetsInfo(2, T("S"), TOVRValue(false), Texts({"v", "t"}));
    // The name is recorded once, as "VS2VS N" with no "VS2VS N#" after it, so the base string
    // overload does not pass through the virtual TOVRValue overload.
    EXPECT_EQ(info.keys, (std::vector<std::string>{"VS2VS N", "VS2VS P#", "VS2VS VC#",
                                                   "VS2_0VIEW Name", "VS2_0VIEW Type"}));
}

TEST(DocumentInformation, CoordinateSystemIsShared) {
    Info info;
    // The output handle starts with an object of its own, so finding it invalid after the call
    // shows that Get overwrote it with the unset handle and still reported success.
    TOVRCRSInfoHandle out(new TOVRCRSInfo(1, 2, 3, 4));
    EXPECT_EQ(info.GetCRSInfo(out), TOVR_S_SUCCESS);
    EXPECT_FALSE(out.IsValid());
    TOVRCRSInfoHandle const crs(new TOVRCRSInfo(5, 6, 7, 8));
    EXPECT_EQ(info.SetCRSInfo(crs), TOVR_S_SUCCESS);
    EXPECT_EQ(info.GetCRSInfo(out), TOVR_S_SUCCESS);
    EXPECT_TRUE(out == crs);
    // The three references are crs, the one kept by info, and out. A copied object would have
    // given fewer.
    EXPECT_EQ(crs->GetReferenceCount(), 3);
}

TEST(DocumentInformation, PreviewImage) {
    Info info;
    char const* data = "unchanged";
    unsigned int size = 99;
    TOVRImageType type = TOVRImageTypeGIF;
    // Without an image the call fails and sets only the size to 0; the data pointer and the type
    // keep the caller's values.
    EXPECT_EQ(info.GetPreviewImage(data, size, type), TOVR_E_FAILURE);
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(data, "unchanged");
    EXPECT_EQ(type, TOVRImageTypeGIF);

    std::vector<char> bytes = {'P', 'N', 'G'};
    info.SetPreviewImage(bytes, TOVRImageTypePNG);
    // Changing the source after the call must not change the stored image, so the setter has to
    // have copied the bytes.
    bytes[0] = 'x';
    // An empty vector does not clear or replace the image: the reads below still give "PNG" and
    // the PNG type.
    info.SetPreviewImage(std::vector<char>(), TOVRImageTypeBMP);
    ASSERT_EQ(info.GetPreviewImage(data, size, type), TOVR_S_SUCCESS);
    EXPECT_EQ(std::string(data, size), "PNG");
    EXPECT_EQ(type, TOVRImageTypePNG);
}

TEST(DocumentInformation, ReportPadsKeysAndHidesTheIndividualViews) {
    // The view count works as a number and as the text "2". In both cases the two views have a
    // name and a type row each, so the four rows after the count are left out and the report goes
    // on with the author.
    for (TOVRValue const& count : {TOVRValue(2), TOVRValue(T("2"), TOVRValue::TypeString)}) {
        Info info;
        info.Set(Info::FILE_NAME, T("a.x"));
        info.AddSection(T("Views"));
        info.Set(Info::VIEWS_COUNT, count);
        info.SetViews(Texts({"T0", "T1"}), Texts({"N0", "N1"}));
        info.Set(Info::AUTHOR, T("me"));
        EXPECT_EQ(Report(info), "File Name                : a.x\n"
                                "Views\n"
                                "Views Count              : 2\n"
                                "Author                   : me\n");
    }
}

TEST(DocumentInformation, ReportWritesLongKeysWholeAndNonAsciiAsStars) {
    Info info;
    // Keys are padded to 24 characters before " : ". This one is far longer and must come out
    // whole; the key with exactly 24 characters gets no padding.
    std::string const longKey(600, 'k');
    info.Set(T(longKey.c_str()), T("v"));
    info.Set(TOVRString(L"Aut\u00e9ur"), TOVRString(L"\u00e9t\u00e9"));
    info.Set(T("Twenty-four characters!!"), T("edge"));
    // A non-ASCII character becomes one star and counts as one column, so "Aut*ur" is padded by 18
    // like a plain key of six characters.
    EXPECT_EQ(Report(info), longKey + " : v\n" + "Aut*ur                   : *t*\n" +
                                "Twenty-four characters!! : edge\n");
}

TEST(DocumentInformation, ANegativeViewCountHidesEveryLaterRow) {
    Info info;
    info.Set(Info::AUTHOR, T("me"));
    // The count row itself is still printed, as is the row before it; the hiding starts with the
    // row that follows.
    info.Set(Info::VIEWS_COUNT, TOVRValue(-1));
    info.Set(Info::COMMENT, T("hidden"));
    info.Set(Info::UNITS, T("hidden too"));
    EXPECT_EQ(Report(info), "Author                   : me\n"
                            "Views Count              : -1\n");
}

TEST(DocumentInformation, AHiddenViewCountRowDoesNotCount) {
    Info info;
    // One view covers the next two rows. If the 5 in the second of them started a new count, the
    // author row would disappear too.
    info.Set(Info::VIEWS_COUNT, TOVRValue(1));
    info.Set(T("VIEW Name0"), T("a"));
    info.Set(T("VIEW Type0"), TOVRValue(5)); // hidden, not read as a count
    info.Set(Info::AUTHOR, T("me"));
    EXPECT_EQ(Report(info), "Views Count              : 1\n"
                            "Author                   : me\n");
}

// The report reads the rows through the virtual indexed Get.
class OneRowInfo : public Info {
public:
    // No row is ever stored in the object, so the reported line can only come from these two
    // overrides.
    int GetCount() const override { return 1; }
    TOVRResult Get(int, TOVRString& key, TOVRValue& value) const override {
        key = T("Derived");
        value = TOVRValue(1.5);
        return TOVR_S_SUCCESS;
    }
};

TEST(DocumentInformation, ReportGoesThroughTheVirtualOperations) {
    OneRowInfo info;
    EXPECT_EQ(Report(info), "Derived                  : 1.5\n");
}

} // namespace
