/*
 * Runs one set of tests over both the reader and the writer, since the two drivers walk a format's
 * header, file information and data sections by the same rules. A Side type supplies the mock
 * classes and the calls for one of them. The fixture builds a format from a table row, the driver
 * takes it through a handle, and the mocks write their names to a shared log while returning the
 * results they were given. Tests then compare the log, the returned codes and the cursors, which
 * together show the order of the walk and where it stopped.
 */
#include "TOVRReader.h"

#include "FrameworkTestSupport.h"
#include "TOVRWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tovrtest::CallLog;

namespace {

// Short names keep the table rows readable; the results are compared as long.
constexpr long S = TOVR_S_SUCCESS;
constexpr long EE = TOVR_E_ERROR_ENCOUNTERED;
constexpr long VNS = TOVR_E_VERSION_NOT_SUPPORTED;

// One section of a layout: its list ('H' header, 'I' file information, 'D' data), its name and
// its entities with the results they give.
struct SectionSpec {
    char list;
    char const* name;
    // The order here is the order in which the entities are expected to run, and an empty list
    // makes a section without entities.
    std::vector<std::pair<char const*, long>> entities;
};

// A layout, driven header, then file information, then data: the call log (the passes separated
// by '|') and the three results.
struct DriverCase {
    // The name labels failures, since one test body loops over the whole table. When buffer is
    // false the format gets no buffer, and its sections are then not offered.
    char const* name;
    std::vector<SectionSpec> sections;
    bool buffer;
    char const* log;
    long header;
    long fileInfo;
    long data;
};

// Builds formats for either side and owns the mock sections and entities, while a format gets
// plain pointers to them. As fixture members they outlive a driver that is local to a test body.
template <class Side>
class Driver : public ::testing::Test {
protected:
    using MockSection = typename Side::MockSection;

    // A format holding the layout; the driver owns it through its handle.
    typename Side::MockFormat* Build(DriverCase const& c, TOVRResult hookResult = TOVR_E_FAILURE) {
        // Returned as a raw pointer that nobody owns yet, so the caller must put it into a
        // FormatHandle. The hook result is what the mocks' hooks answer.
        auto* const format = new typename Side::MockFormat(_log, hookResult);
        if (c.buffer) format->SetBuffer(tovrtest::SomeBuffer());
        for (SectionSpec const& spec : c.sections) {
            // Held through unique_ptr so that the addresses given to the format stay valid when
            // the vector grows. Repeated calls in one test append, so indices into these vectors
            // start with the first layout built.
            _sections.push_back(std::make_unique<MockSection>(spec.name, _log, hookResult));
            MockSection* const section = _sections.back().get();
            for (auto const& [name, result] : spec.entities) {
                _entities.push_back(
                    std::make_unique<typename Side::MockEntity>(name, result, _log));
                section->Add(_entities.back().get());
            }
            if (spec.list == 'H') format->AddHeader(section);
            if (spec.list == 'I') format->AddFileInfo(section);
            if (spec.list == 'D') format->AddData(section);
        }
        return format;
    }

    // Declared before the mocks, and therefore destroyed after them, because they were given this
    // log.
    CallLog _log;
    std::vector<std::unique_ptr<MockSection>> _sections;
    std::vector<std::unique_ptr<typename Side::MockEntity>> _entities;
};

TYPED_TEST_SUITE(Driver, tovrtest::Sides);

// A pass returns the result of its last step, not the worst one: in the first row a1 succeeds but
// a2 decides the header result, and in a later row a failing D1 is hidden by a successful D2. An
// empty section counts as a step, so one at the end turns the data result into
// TOVR_E_EMPTY_SECTION. Pre is logged once at the start of the data pass, even when there is no
// section to read.
DriverCase const kCases[] = {
    {"OneReadFromStartToEnd",
     {{'H', "H", {{"a1", S}, {"a2", EE}}},
      {'I', "I", {{"i1", S}}},
      {'D', "D1", {{"d1", S}, {"d2", S}}},
      {'D', "D2", {{"d3", TOVR_S_PARTIAL_SUCCESS}}}},
     true,
     "a1 a2 | i1 | Pre D1.pre d1 d2 D1.post D2.pre d3 D2.post",
     EE,
     S,
     TOVR_S_PARTIAL_SUCCESS},
    {"NoBufferOffersNoSection",
     {{'H', "H", {{"a1", S}}}, {'I', "I", {{"i1", S}}}, {'D', "D", {{"d1", S}}}},
     false,
     "| | Pre",
     TOVR_E_NO_HEADER_SECTION,
     TOVR_E_NO_FILE_INFO_SECTION,
     TOVR_E_NO_DATA_SECTION},
    {"NoSections",
     {},
     true,
     "| | Pre",
     TOVR_E_NO_HEADER_SECTION,
     TOVR_E_NO_FILE_INFO_SECTION,
     TOVR_E_NO_DATA_SECTION},
    {"EmptySections",
     {{'H', "H", {}}, {'I', "I", {}}, {'D', "D", {}}},
     true,
     "| | Pre D.pre D.post",
     TOVR_E_EMPTY_SECTION,
     TOVR_E_EMPTY_SECTION,
     TOVR_E_EMPTY_SECTION},
    // Only the file information stops at an unsupported version: the header reads on.
    {"HeaderReadsOnOverUnsupportedVersions",
     {{'H', "H1", {{"a1", VNS}, {"a2", VNS}}}, {'H', "H2", {{"a3", VNS}}}},
     true,
     "a1 a2 a3 | | Pre",
     VNS,
     TOVR_E_NO_FILE_INFO_SECTION,
     TOVR_E_NO_DATA_SECTION},
    {"FileInfoStopsAtAnUnsupportedVersion",
     {{'I', "I1", {{"i1", S}, {"i2", VNS}, {"i3", S}}}, {'I', "I2", {{"x", S}}}},
     true,
     "| i1 i2 | Pre",
     TOVR_E_NO_HEADER_SECTION,
     VNS,
     TOVR_E_NO_DATA_SECTION},
    {"FileInfoStopsAfterALastEntity",
     {{'I', "I1", {{"i1", S}, {"i2", VNS}}}, {'I', "I2", {{"x", S}}}, {'I', "I3", {{"y", S}}}},
     true,
     "| i1 i2 | Pre",
     TOVR_E_NO_HEADER_SECTION,
     VNS,
     TOVR_E_NO_DATA_SECTION},
    // The last section's unsupported version is still returned.
    {"FileInfoEndingOnAnUnsupportedVersion",
     {{'I', "I1", {{"i1", S}}}, {'I', "I2", {{"i2", VNS}}}},
     true,
     "| i1 i2 | Pre",
     TOVR_E_NO_HEADER_SECTION,
     VNS,
     TOVR_E_NO_DATA_SECTION},
    // A failing data section neither stops the next one nor reaches the caller; its hooks still
    // run around it.
    {"FirstDataSectionFailsSecondSucceeds",
     {{'D', "D1", {{"d1", EE}}}, {'D', "D2", {{"d2", S}}}},
     true,
     "| | Pre D1.pre d1 D1.post D2.pre d2 D2.post",
     TOVR_E_NO_HEADER_SECTION,
     TOVR_E_NO_FILE_INFO_SECTION,
     S},
    {"LastDataSectionEmpty",
     {{'D', "D1", {{"d1", S}}}, {'D', "D2", {}}},
     true,
     "| | Pre D1.pre d1 D1.post D2.pre D2.post",
     TOVR_E_NO_HEADER_SECTION,
     TOVR_E_NO_FILE_INFO_SECTION,
     TOVR_E_EMPTY_SECTION},
    // No test for an unsupported version among the data.
    {"DataReadsOnOverUnsupportedVersions",
     {{'D', "D1", {{"d1", VNS}, {"d2", VNS}}}},
     true,
     "| | Pre D1.pre d1 d2 D1.post",
     TOVR_E_NO_HEADER_SECTION,
     TOVR_E_NO_FILE_INFO_SECTION,
     VNS},
};

TYPED_TEST(Driver, WalksTheSectionsInOrderAndReturnsTheLastResults) {
    for (DriverCase const& c : kCases) {
        // The log is shared by the rows, so it is emptied before each one. The this-> is needed
        // because the fixture is a template base, whose members are not found by their plain
        // names.
        this->_log.Clear();
        typename TypeParam::Driver driver(typename TypeParam::FormatHandle(this->Build(c)));
        long const header = TypeParam::Header(driver);
        // The separator is added between the calls, so an entity run in the wrong pass would show
        // on the wrong side of it.
        this->_log.Add("|");
        long const fileInfo = TypeParam::FileInfo(driver);
        this->_log.Add("|");
        long const data = TypeParam::Data(driver);
        EXPECT_EQ(this->_log.Text(), c.log) << c.name;
        EXPECT_EQ(header, c.header) << c.name;
        EXPECT_EQ(fileInfo, c.fileInfo) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
}

TYPED_TEST(Driver, TheStopLeavesEachCursorOneFetchFurther) {
    DriverCase const c{
        "stop", {{'I', "I1", {{"i1", S}, {"i2", VNS}, {"i3", S}}}, {'I', "I2", {{"x", S}}}},
        true,   "",
        0,      0,
        0};
    auto* const format = this->Build(c);
    typename TypeParam::Driver driver{typename TypeParam::FormatHandle(format)};
    EXPECT_EQ(TypeParam::FileInfo(driver), VNS);
    // Both cursors are one past the point of the stop. I2 was already fetched when I1 ended the
    // pass, and i3 was fetched after i2 but never run, which gives 2 and 3. The cursor of I2 is
    // still 0, so none of its entities was touched.
    EXPECT_EQ(format->FileInfoCursor(), 2);
    EXPECT_EQ(this->_sections[0]->Cursor(), 3);
    EXPECT_EQ(this->_sections[1]->Cursor(), 0);
}

TYPED_TEST(Driver, ASecondPassFindsItsListWalked) {
    DriverCase const c{
        "again", {{'H', "H", {{"a1", S}}}, {'I', "I", {{"i1", S}}}, {'D', "D", {{"d1", S}}}},
        true,    "",
        0,       0,
        0};
    // One driver is used for both rounds on purpose: the cursors belong to the format and its
    // sections and are not set back at the end of a pass.
    typename TypeParam::Driver driver{typename TypeParam::FormatHandle(this->Build(c))};
    TypeParam::Header(driver);
    TypeParam::FileInfo(driver);
    TypeParam::Data(driver);
    this->_log.Clear();
    EXPECT_EQ(TypeParam::Header(driver), TOVR_E_NO_HEADER_SECTION);
    EXPECT_EQ(TypeParam::FileInfo(driver), TOVR_E_NO_FILE_INFO_SECTION);
    EXPECT_EQ(TypeParam::Data(driver), TOVR_E_NO_DATA_SECTION);
    // The data pass still calls the format's hook before it finds that no section is left.
    EXPECT_EQ(this->_log.Text(), "Pre");
}

TYPED_TEST(Driver, PreProcessReceivesTheFormatTheDriverHolds) {
    DriverCase const c{"pointer", {{'D', "D", {{"d1", S}}}}, true, "", 0, 0, 0};
    auto* const format = this->Build(c);
    typename TypeParam::Driver driver{typename TypeParam::FormatHandle(format)};
    TypeParam::Data(driver);
    // The cast to the base type makes both sides the same pointer type, so the test compares the
    // identity of the object and not its content.
    EXPECT_EQ(this->_sections[0]->SeenFormat(), static_cast<typename TypeParam::Format*>(format));
}

TYPED_TEST(Driver, ForwardsResolveAndRelease) {
    DriverCase const c{"hooks", {}, true, "", 0, 0, 0};
    typename TypeParam::Driver driver{
        typename TypeParam::FormatHandle(this->Build(c, TOVR_E_ERROR_ENCOUNTERED))};
    // The hook's error reaches the caller unchanged on both sides; only the release below differs
    // between them.
    EXPECT_EQ(driver.Resolve(), EE);
    long const released = TypeParam::Release(driver);
    EXPECT_EQ(this->_log.Text(), "Resolve Release");
    // The reader passes its format's answer on; the writer answers success whatever it was.
    EXPECT_EQ(released, (std::is_same_v<TypeParam, tovrtest::ReaderSide> ? EE : S));
}

TYPED_TEST(Driver, ReleaseOverTheBaseHook) {
    // Uses the plain format class instead of a mock, so the answers come from the hooks of the
    // base class.
    typename TypeParam::Driver driver{
        typename TypeParam::FormatHandle(new typename TypeParam::Format(TOVRFileHandle()))};
    EXPECT_EQ(TypeParam::Release(driver),
              (std::is_same_v<TypeParam, tovrtest::ReaderSide> ? TOVR_E_NOT_IMPLEMENTED : S));
    EXPECT_EQ(driver.Resolve(), TOVR_E_NOT_IMPLEMENTED);
}

TYPED_TEST(Driver, WithoutAFormatEveryOperationSaysSo) {
    // The braces matter: with parentheses this line would declare a function and not a driver.
    typename TypeParam::Driver driver{typename TypeParam::FormatHandle()};
    EXPECT_EQ(driver.GetReferenceCount(), 0);
    EXPECT_EQ(TypeParam::Header(driver), TOVR_E_NO_FORMAT_HANDLER);
    EXPECT_EQ(TypeParam::FileInfo(driver), TOVR_E_NO_FORMAT_HANDLER);
    EXPECT_EQ(TypeParam::Data(driver), TOVR_E_NO_FORMAT_HANDLER);
    EXPECT_EQ(driver.Resolve(), TOVR_E_NO_FORMAT_HANDLER);
    // A failure like the others, for the writer too.
    EXPECT_EQ(TypeParam::Release(driver), TOVR_E_NO_FORMAT_HANDLER);
    // The list getters have no status to return, so without a format they give empty lists.
    EXPECT_EQ(driver.GetHeaderEntityList().size(), 0);
    EXPECT_EQ(driver.GetFileInfoEntityList().size(), 0);
    EXPECT_EQ(driver.GetDataEntityList().size(), 0);
}

TYPED_TEST(Driver, ListsAreTheFormatsAndTheDriverKeepsItAlive) {
    DriverCase const c{
        "lists", {{'H', "H", {{"a1", S}, {"a2", S}}}, {'D', "D", {{"d1", S}}}}, true, "", 0, 0, 0};
    auto* const format = this->Build(c);
    auto driver =
        std::make_unique<typename TypeParam::Driver>(typename TypeParam::FormatHandle(format));
    // The temporary handle is gone by now, so the one reference left is the driver's own.
    EXPECT_EQ(format->GetReferenceCount(), 1);
    // The list counts entities, not sections: the single header section holds two.
    EXPECT_EQ(driver->GetHeaderEntityList().size(), 2);
    EXPECT_EQ(driver->GetFileInfoEntityList().size(), 0);
    ASSERT_EQ(driver->GetDataEntityList().size(), 1);
    // Build stores entities in the order of the layout, so a1 and a2 take indices 0 and 1 and d1
    // is at 2.
    EXPECT_EQ(driver->GetDataEntityList()[0], this->_entities[2].get());
    // Asking for the lists read nothing.
    EXPECT_EQ(this->_log.Text(), "");
}

} // namespace
