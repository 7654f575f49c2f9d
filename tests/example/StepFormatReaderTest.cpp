// The example translator's format reader on the files that real writers and hostile sources
// give: the schemas they name, the strings and records they break, the early ends, and the
// memory that a file of many or long records may claim.
#include "StepFormatReader.h"
#include "StepTranslator.h"
#include "TOVRDocumentInformation.h"
#include "TOVREventRecorder.h"
#include "TOVRFile.h"
#include "TOVRFilePath.h"
#include "TOVRSanitized.h"
#include "TOVRTempDir.h"
#include "TOVRValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What one read gave: its result, its counts and what it said.
struct Read {
    // Starts as a failure, so a Read that was never filled cannot pass for a successful one.
    TOVRResult result = TOVR_E_FAILURE;
    long long records = 0;
    long long errorCount = 0;
    // Counts the references themselves, not the warnings about them. The warnings stop after ten
    // pairs and a total, so the two numbers differ in a file with many.
    long long dangling = 0;
    bool schemaSupported = false;
    std::vector<StepTypeCount> counts;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    TOVRDocumentInformation information;

    // Gives the text of one information entry in UTF-8. A missing key, a value that is not a
    // string and an empty conversion all give an empty string, so a comparison fails with a
    // readable message instead of stopping the test.
    std::string Text(TOVRString const& key) const {
        TOVRValue value;
        TOVRString text;
        if (!information.Get(key, value).IsSuccess() || !value.GetValue(text).IsSuccess())
            return std::string();
        int const size = text.getConvertToMBCSSize("UTF-8");
        if (size < 1) return std::string();
        std::string utf8(static_cast<std::size_t>(size), '\0');
        text.convertToMBCS(&utf8[0], size, "UTF-8", false, '\0');
        // The buffer was filled with zeros and is cut at the first one, so the result is right
        // whether or not the size reported for the conversion includes a terminator.
        utf8.resize(std::char_traits<char>::length(utf8.c_str()));
        return utf8;
    }
    // The name must match exactly, including its case. A type that the reader did not list counts
    // as 0, the same as one that never occurred.
    long long Count(std::string const& type) const {
        for (StepTypeCount const& count : counts)
            if (count.name == type) return count.count;
        return 0;
    }
};

// Sorts the recorded reports by the name of their event and drops events whose name holds neither
// word. The order of raising is kept in both lists, so tests may rely on errors[0] being the first
// error said.
void Collect(TOVREventRecorder const& events, Read& read) {
    for (std::size_t i = 0; i < events.Count(); ++i) {
        std::string const& name = events.Name(i);
        if (name.find("Error") != std::string::npos) read.errors.push_back(events.Report(i));
        if (name.find("Warning") != std::string::npos) read.warnings.push_back(events.Report(i));
    }
}

// Copies the figures out of the reader while it still exists. They are read through
// StepFormatReader itself, which is why callers keep a pointer of that type beside the handle.
void Fill(StepFormatReader const& format, Read& read) {
    read.records = format.RecordCount();
    read.errorCount = format.ErrorCount();
    read.dangling = format.DanglingReferences();
    read.schemaSupported = format.SchemaSupported();
    read.counts = format.Counts();
}

// Reads a file held in memory and returns what came of it. The recorder is made before the reader,
// so events raised from its construction on are caught. The handle holds the new reader until the
// function returns, so Fill may still use the raw pointer after StepRead. The reader is given a
// pointer and a size, and the caller's string outlives it.
Read ReadBytes(std::string const& bytes) {
    Read read;
    TOVREventRecorder events;
    auto* const format = new StepFormatReader(reinterpret_cast<unsigned char const*>(bytes.data()),
                                              static_cast<unsigned int>(bytes.size()));
    TOVRFormatReaderHandle const handle(format);
    read.result = StepRead(handle, read.information, false);
    Fill(*format, read);
    Collect(events, read);
    return read;
}

std::string Header(std::string const& schema = "AUTOMOTIVE_DESIGN") {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('A test part'),'2;1');\n"
           "FILE_NAME('part.stp','2026-12-01T10:15:00',('M. Lane'),('Morlane'),'','Test','');\n"
           "FILE_SCHEMA(('" +
           schema + "'));\nENDSEC;\n";
}

// A file of the data lines, with the header above (line 8 is the first data record).
std::string File(std::string const& data, std::string const& schema = "AUTOMOTIVE_DESIGN") {
    return Header(schema) + "DATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

bool Contains(std::string const& text, std::string const& part) {
    return text.find(part) != std::string::npos;
}

// Used for failure messages, so that a wrong number of errors or warnings also shows their texts.
std::string Joined(std::vector<std::string> const& lines) {
    std::string joined;
    for (std::string const& line : lines)
        joined += line + "\n";
    return joined;
}

// --- schemas ------------------------------------------------------------------------------------

struct SchemaCase {
    char const* label;
    char const* schema;
    char const* formatType; // null: not known
};

// GoogleTest finds this overload through the type of its argument and prints the label with a
// failing case. Without it the case would be shown as raw bytes.
void PrintTo(SchemaCase const& c, std::ostream* out) {
    *out << c.label;
}

class StepSchemas : public testing::TestWithParam<SchemaCase> {};

TEST_P(StepSchemas, KnownOnesGiveTheirFormatTypeAndUnknownOnesAreReadAllTheSame) {
    SchemaCase const& c = GetParam();
    Read const read = ReadBytes(File("#1=CARTESIAN_POINT('',(0.,0.,0.));\n", c.schema));
    // The records are counted whatever the schema.
    EXPECT_EQ(read.records, 1);
    EXPECT_EQ(read.Count("CARTESIAN_POINT"), 1);
    EXPECT_TRUE(read.errors.empty()) << Joined(read.errors);
    // A known schema gives full success and no warning. An unknown one lowers the result to
    // partial success, with the general name of the format and a single warning that quotes the
    // schema, but the record is still counted in both branches.
    if (c.formatType != nullptr) {
        EXPECT_TRUE(read.schemaSupported);
        EXPECT_EQ(read.Text(TOVRDocumentInformation::FORMAT_TYPE), c.formatType);
        EXPECT_EQ(read.Text(TOVRDocumentInformation::FILE_VERSION_SUPPORTED), "Yes");
        EXPECT_EQ(read.result, TOVR_S_SUCCESS);
        EXPECT_TRUE(read.warnings.empty()) << Joined(read.warnings);
    } else {
        EXPECT_FALSE(read.schemaSupported);
        EXPECT_EQ(read.Text(TOVRDocumentInformation::FORMAT_TYPE), "ISO 10303-21");
        EXPECT_EQ(read.Text(TOVRDocumentInformation::FILE_VERSION_SUPPORTED), "No");
        EXPECT_EQ(read.result, TOVR_S_PARTIAL_SUCCESS);
        ASSERT_EQ(read.warnings.size(), 1u) << Joined(read.warnings);
        EXPECT_TRUE(Contains(read.warnings[0], c.schema)) << read.warnings[0];
    }
}

// The cases fix how a schema name is matched. Case does not matter, and an object identifier in
// braces after the name is ignored, with or without a blank before it. A longer name is not
// accepted for its beginning alone: AUTOMOTIVE_DESIGN_CC2 is known, AUTOMOTIVE_DESIGN_CC9 is not.
// The IFC4X names in the table all report IFC4.
SchemaCase const kSchemaCases[] = {
    {"Ap203", "CONFIG_CONTROL_DESIGN", "STEP AP203"},
    {"Ap203SecondEdition",
     "AP203_CONFIGURATION_CONTROLLED_3D_DESIGN_OF_MECHANICAL_PARTS_AND_ASSEMBLIES_MIM_LF "
     "{ 1 0 10303 403 3 1 4}",
     "STEP AP203"},
    {"Ap214", "AUTOMOTIVE_DESIGN", "STEP AP214"},
    {"Ap214WithObjectId", "AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }", "STEP AP214"},
    {"Ap214Cc1WithObjectId", "AUTOMOTIVE_DESIGN_CC1 { 1 2 10303 214 -1 1 3  2}", "STEP AP214"},
    {"Ap214Cc2", "AUTOMOTIVE_DESIGN_CC2", "STEP AP214"},
    {"Ap214LowerCase", "automotive_design_cc2", "STEP AP214"},
    {"Ap214BraceWithoutBlank", "AUTOMOTIVE_DESIGN{1 0 10303 214 1 1 1 1}", "STEP AP214"},
    {"Ap242", "AP242_MANAGED_MODEL_BASED_3D_ENGINEERING", "STEP AP242"},
    {"Ap242MimLf", "AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF { 1 0 10303 442 1 1 4 }",
     "STEP AP242"},
    {"Ap209", "AP209_MULTIDISCIPLINARY_ANALYSIS_AND_DESIGN_MIM_LF", "STEP AP209"},
    {"Ap209FirstEdition", "STRUCTURAL_ANALYSIS_DESIGN", "STEP AP209"},
    {"Ap210", "AP210_ELECTRONIC_ASSEMBLY_INTERCONNECT_AND_PACKAGING_DESIGN_MIM_LF", "STEP AP210"},
    {"Ap238", "INTEGRATED_CNC_SCHEMA", "STEP AP238"},
    {"Ap239", "AP239_PRODUCT_LIFE_CYCLE_SUPPORT_MIM_LF", "STEP AP239"},
    {"Ifc2x2", "IFC2X2_FINAL", "IFC2X2"},
    {"Ifc2x3", "IFC2X3", "IFC2X3"},
    {"Ifc4", "IFC4", "IFC4"},
    {"Ifc4x1", "IFC4X1", "IFC4"},
    {"Ifc4x2", "IFC4X2", "IFC4"},
    {"Ifc4x3Add2", "IFC4X3_ADD2", "IFC4"},
    {"Ifc4x3Tc1", "ifc4x3_tc1", "IFC4"},
    {"Ifc4x3Rc4", "IFC4X3_RC4", "IFC4"},
    {"Unknown", "SHIP_STRUCTURES_SCHEMA", nullptr},
    {"KnownNameWithASuffix", "AUTOMOTIVE_DESIGN_CC9", nullptr},
};

// The labels become part of the test names, so a new case needs a label that is unique in its
// table and made of letters and digits. GoogleTest rejects duplicates and names with blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, StepSchemas, testing::ValuesIn(kSchemaCases),
                         [](testing::TestParamInfo<SchemaCase> const& info) {
                             return std::string(info.param.label);
                         });

TEST(StepFormatReader, FileWithoutSchemaIsReadAllTheSame) {
    std::string const text = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('x'),'2;1');\nENDSEC;\n"
                             "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n"
                             "END-ISO-10303-21;\n";
    Read const read = ReadBytes(text);
    EXPECT_EQ(read.records, 1);
    // A missing schema is treated like an unknown one: partial success and one warning, which here
    // names the record that was not found.
    EXPECT_EQ(read.result, TOVR_S_PARTIAL_SUCCESS);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_TRUE(Contains(read.warnings[0], "FILE_SCHEMA")) << read.warnings[0];
}

// --- strings and broken records -----------------------------------------------------------------

TEST(StepFormatReader, BrokenHeaderRecordCostsOneErrorAndTheRestIsRead) {
    std::string const text = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('A part'),'2;1');\n"
                             "FILE_POPULATION('x',(;\n"
                             "FILE_NAME('part.stp','',('M. Lane'),(''),'','','');\n"
                             "FILE_NAME('other.stp','',(''),(''),'','','');\n"
                             "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\nENDSEC;\n"
                             "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n"
                             "END-ISO-10303-21;\n";
    Read const read = ReadBytes(text);
    ASSERT_EQ(read.errors.size(), 1u) << Joined(read.errors);
    EXPECT_TRUE(Contains(read.errors[0], "Header record FILE_POPULATION:")) << read.errors[0];
    // Lines and columns count from 1. FILE_POPULATION fills columns 1 to 15, the parenthesis is at
    // 16, 'x' at 17 to 19, the comma at 20 and the inner parenthesis at 21, so the fault lies on
    // the semicolon at column 22.
    EXPECT_TRUE(Contains(read.errors[0], "(line 4, column 22)")) << read.errors[0];
    // The first FILE_NAME is the one read; the second is said once.
    EXPECT_EQ(read.Text(TOVRDocumentInformation::FILE_NAME), "part.stp");
    ASSERT_EQ(read.warnings.size(), 1u) << Joined(read.warnings);
    EXPECT_TRUE(Contains(read.warnings[0], "FILE_NAME")) << read.warnings[0];
    EXPECT_EQ(read.Text(TOVRDocumentInformation::FORMAT_TYPE), "STEP AP203");
    EXPECT_EQ(read.records, 1);
    // One broken header record is enough to make the file invalid, even though the other header
    // fields and the data record were read.
    EXPECT_EQ(read.result, TOVR_E_INVALID_FILE);
}

TEST(StepFormatReader, LoneApostrophesGiveOneWarningPerRecordAndLoseNothing) {
    std::string const data = "#1=APPLICATION_CONTEXT('design');\n"
                             "#2=PRODUCT('A\\S\\DaBbCc\\X2\\0C4\\X0\\'h','it's, isn't',"
                             "'',(#1));\n"
                             "#3=CARTESIAN_POINT('',(0.,0.,0.));\n"
                             "#4=PRODUCT('O'Neil','','',(#1));\n";
    Read const read = ReadBytes(File(data));
    EXPECT_EQ(read.records, 4);
    EXPECT_EQ(read.Count("PRODUCT"), 2);
    EXPECT_TRUE(read.errors.empty()) << Joined(read.errors);
    ASSERT_EQ(read.warnings.size(), 2u) << Joined(read.warnings);
    EXPECT_TRUE(Contains(read.warnings[0], "#2")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[0], "line 9")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[1], "#4")) << read.warnings[1];
    EXPECT_TRUE(Contains(read.warnings[1], "line 11")) << read.warnings[1];
    // These warnings leave the result at full success, unlike those for an unknown schema or a
    // dangling reference.
    EXPECT_EQ(read.result, TOVR_S_SUCCESS);
}

struct BrokenCase {
    char const* label;
    char const* record;   // record #2, on line 9
    char const* location; // where its error lies
};

void PrintTo(BrokenCase const& c, std::ostream* out) {
    *out << c.label;
}

class StepBrokenRecords : public testing::TestWithParam<BrokenCase> {};

TEST_P(StepBrokenRecords, CostOneErrorNamingTheRecordAndTheRecordsAfterAreRead) {
    BrokenCase const& c = GetParam();
    // The broken record stands between good ones, so the counts show where reading resumed. If
    // recovery skipped too far, #3 would be lost and DIRECTION would count 1 instead of 2.
    std::string const data = std::string("#1=CARTESIAN_POINT('',(0.,0.,0.));\n") + c.record +
                             "\n#3=DIRECTION('',(0.,0.,1.));\n#4=DIRECTION('',(1.,0.,0.));\n";
    Read const read = ReadBytes(File(data));
    EXPECT_EQ(read.Count("CARTESIAN_POINT"), 1);
    EXPECT_EQ(read.Count("DIRECTION"), 2);
    // Four records are in the data, and the broken one is not counted.
    EXPECT_EQ(read.records, 3);
    EXPECT_EQ(read.errorCount, 1);
    ASSERT_EQ(read.errors.size(), 1u) << Joined(read.errors);
    std::string const& error = read.errors[0];
    EXPECT_TRUE(Contains(error, "Record #2:")) << error;
    EXPECT_TRUE(Contains(error, c.location)) << error;
    EXPECT_EQ(read.result, TOVR_E_INVALID_FILE);
}

// Each location is the first place where the record can no longer be right. In Unbalanced the
// inner list closes at column 32, so the semicolon at 33 comes while the outer list is still open.
// In ManyBadBytes four bad bytes give one error, at the first of them. In
// NoCloseBeforeTheNextRecord the location is the equals sign after #3, at column 3 of the next
// line.
BrokenCase const kBrokenCases[] = {
    {"Unbalanced", "#2=CARTESIAN_POINT('',(0.,0.,0.);", "(line 9, column 33)"},
    {"JunkAfterTheList", "#2=DIRECTION('',(0.,0.,1.)) junk ) more ( junk;", "(line 9, column 29)"},
    {"CommasAfterTheList", "#2=DIRECTION('',(0.,1.,0.)),,,,,,,,,,,,,,,,,,,,,,,,;",
     "(line 9, column 28)"},
    {"NoEquals", "#2 CARTESIAN_POINT('',(0.,0.,0.));", "(line 9, column 4)"},
    {"NoEntityType", "#2=('',(0.,0.,0.));", "(line 9, column 5)"},
    {"ManyBadBytes", "#2=CARTESIAN_POINT('',(0.,\x01\x02\x03,\x04));", "(line 9, column 27)"},
    // The next record begins where this one should have ended: it is read as what it is.
    {"NoSemicolonBeforeTheNextRecord", "#2=CARTESIAN_POINT('',(0.,0.,0.))", "(line 10, column 1)"},
    {"NoCloseBeforeTheNextRecord", "#2=CARTESIAN_POINT('',(0.,0.,0.)", "(line 10, column 3)"},
};

INSTANTIATE_TEST_SUITE_P(Table, StepBrokenRecords, testing::ValuesIn(kBrokenCases),
                         [](testing::TestParamInfo<BrokenCase> const& info) {
                             return std::string(info.param.label);
                         });

TEST(StepFormatReader, ErrorBudgetCountsRecordsNotMessages) {
    // Each broken record holds several faults; the budget of twenty is spent record by record.
    std::string data;
    for (int id = 1; id <= 30; ++id)
        data += "#" + std::to_string(id) + "=DIRECTION('',(\x01,\x02,\x03)) x y;\n";
    data += "#31=DIRECTION('',(0.,0.,1.));\n";
    Read const read = ReadBytes(File(data));
    // Thirty records are broken, but the count stops at twenty. The closing message is reported as
    // an error without being counted, hence 21 texts for 20 errors.
    EXPECT_EQ(read.errorCount, 20);
    ASSERT_EQ(read.errors.size(), 21u) << Joined(read.errors);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Contains(read.errors[static_cast<std::size_t>(i)],
                             "Record #" + std::to_string(i + 1) + ":"))
            << read.errors[static_cast<std::size_t>(i)];
    EXPECT_TRUE(Contains(read.errors[20], "Too many errors")) << read.errors[20];
    // Record #31 is well formed and still not counted: reading ends once the budget is spent, so
    // nothing after the twentieth broken record is reached.
    EXPECT_EQ(read.records, 0);
    EXPECT_EQ(read.result, TOVR_E_INVALID_FILE);
}

// A fault of the lexer where ENDSEC's ';' should stand is one error, said once.
TEST(StepFormatReader, AFaultAfterEndsecIsSaidOnce) {
    // Both sections are tried. For HEADER the good ENDSEC is cut from the end of the header text
    // and replaced by one followed by a tilde; for DATA the faulty ENDSEC closes a section with
    // one good record.
    for (char const* section : {"DATA", "HEADER"}) {
        std::string text = Header();
        if (std::string(section) == "HEADER") {
            text = text.substr(0, text.rfind("ENDSEC;")) + "ENDSEC ~\nDATA;\n";
        } else {
            text += "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC ~\n";
        }
        text += "END-ISO-10303-21;\n";
        Read const read = ReadBytes(text);
        std::size_t said = 0;
        // 0x7E is the code of the tilde. Just the errors that mention it are counted, so another
        // error about the sections does not disturb the check.
        for (std::string const& error : read.errors)
            said += Contains(error, "0x7E") ? 1 : 0;
        EXPECT_EQ(said, 1u) << section << ": " << Joined(read.errors);
    }
}

// --- references ---------------------------------------------------------------------------------

TEST(StepFormatReader, ForwardReferencesResolveAndDanglingOnesAreNamedInFileOrder) {
    // Every reference points forward; those to #90 and beyond are never defined.
    std::string data;
    // Record #1 refers twice to #2, and so on up to #40, which refers to #41. None of these
    // targets is defined yet when it is named, so a reader that judged references on sight would
    // report 80 false ones.
    for (int id = 1; id <= 40; ++id)
        data += "#" + std::to_string(id) + "=LINE('',#" + std::to_string(id + 1) + ",#" +
                std::to_string(id + 1) + ");\n";
    data += "#41=CARTESIAN_POINT('',(0.,0.,0.));\n";
    data += "#42=PLANE('',#90);\n#43=PLANE('',#91);\n#44=EDGE_LOOP('',(#92,#92,#93));\n";
    for (int id = 45; id <= 52; ++id)
        data += "#" + std::to_string(id) + "=PLANE('',#" + std::to_string(id + 1000000) + ");\n";
    data += "#53=PLANE('',#2147483647);\n";
    Read const read = ReadBytes(File(data));
    EXPECT_EQ(read.records, 53);
    // Records #42 and #43 give one each, #44 gives three, #45 to #52 give eight and #53 gives one,
    // 14 in all. The first ten are named, ending with #49, and the eleventh warning gives the
    // total.
    EXPECT_EQ(read.dangling, 14);
    ASSERT_EQ(read.warnings.size(), 11u) << Joined(read.warnings);
    EXPECT_TRUE(Contains(read.warnings[0], "#42 refers to #90,")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[1], "#43 refers to #91,")) << read.warnings[1];
    // A record that refers twice to the same missing record is said twice.
    EXPECT_TRUE(Contains(read.warnings[2], "#44 refers to #92,")) << read.warnings[2];
    EXPECT_TRUE(Contains(read.warnings[3], "#44 refers to #92,")) << read.warnings[3];
    EXPECT_TRUE(Contains(read.warnings[4], "#44 refers to #93,")) << read.warnings[4];
    EXPECT_TRUE(Contains(read.warnings[9], "#49 refers to #1000049,")) << read.warnings[9];
    EXPECT_TRUE(Contains(read.warnings[10], "14 references in all")) << read.warnings[10];
    EXPECT_EQ(read.result, TOVR_S_PARTIAL_SUCCESS);
}

TEST(StepFormatReader, DanglingReferencesAreFoundInEverySectionAndAfterABrokenRecord) {
    // The second pass that names the pairs reads from the first record that may hold one to
    // the last, across sections, and through a record that the first pass recovered from.
    std::string const text = Header() +
                             "DATA;\n#1=PLANE('',#2);\n#2=AXIS2_PLACEMENT_3D('',#3,$,$);\n"
                             "#3=CARTESIAN_POINT('',(0.,0.,0.));\n#4=PLANE('',#70);\nENDSEC;\n"
                             "DATA;\n#5=PLANE('',#2)\n#6=PLANE('',#71);\n#7=PLANE('',#3);\n"
                             "#8=PLANE('',#72);\n#9=PLANE('',#2);\nENDSEC;\nEND-ISO-10303-21;\n";
    Read const read = ReadBytes(text);
    // Record #5 lacks its semicolon and is the one of nine not counted. Its neighbour #6 must
    // still be read as a record of its own, since its reference to #71 is one of the three
    // expected.
    EXPECT_EQ(read.records, 8);
    EXPECT_EQ(read.errorCount, 1);
    EXPECT_EQ(read.dangling, 3);
    // With three dangling references each pair is named and no total follows. References from the
    // second section back to #2 and #3 in the first must not appear among them.
    ASSERT_EQ(read.warnings.size(), 3u) << Joined(read.warnings);
    EXPECT_TRUE(Contains(read.warnings[0], "#4 refers to #70,")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[1], "#6 refers to #71,")) << read.warnings[1];
    EXPECT_TRUE(Contains(read.warnings[2], "#8 refers to #72,")) << read.warnings[2];
}

TEST(StepFormatReader, RecordsOfLargeIdsAreFoundByTheirReferences) {
    // The ids reach 2147483647, the largest signed 32-bit value, where adding one would overflow.
    // They are also far apart and out of order, so a lookup that used the id as an index would
    // need some two billion places for four records.
    std::string const data = "#2147483646=PLANE('',#2147483647);\n"
                             "#2147483647=AXIS2_PLACEMENT_3D('',#7,$,$);\n"
                             "#7=CARTESIAN_POINT('',(0.,0.,0.));\n"
                             "#1073741824=PLANE('',#2147483646);\n";
    Read const read = ReadBytes(File(data));
    EXPECT_EQ(read.records, 4);
    EXPECT_EQ(read.dangling, 0);
    EXPECT_TRUE(read.warnings.empty()) << Joined(read.warnings);
    EXPECT_EQ(read.result, TOVR_S_SUCCESS);
}

// --- header texts -------------------------------------------------------------------------------

TEST(StepFormatReader, HeaderBytesThatAreNotUtf8AreReplacedWithOneWarningPerField) {
    // Raw CP1251, as a Russian writer leaves it, beside a text in UTF-8.
    std::string const text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('\xc4\xe5\xf2\xe0\xeb\xfc'),'2;1');\n"
        "FILE_NAME('\xd0\xb4\xd0\xb0.stp','',('\xc8\xe2\xe0\xed\xee\xe2'),('Morlane'),'','',"
        "'');\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\n"
        "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nEND-ISO-10303-21;\n";
    Read const read = ReadBytes(text);
    // This is U+FFFD in UTF-8. The description and the author hold six bytes each that do not form
    // UTF-8, and each byte becomes one replacement character. The file name beside them is valid
    // UTF-8 and must come through unchanged.
    std::string const replacement = "\xEF\xBF\xBD";
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += replacement;
    EXPECT_EQ(read.Text(TOVRDocumentInformation::COMMENT), six);
    EXPECT_EQ(read.Text(TOVRDocumentInformation::AUTHOR), six);
    EXPECT_EQ(read.Text(TOVRDocumentInformation::FILE_NAME), "\xd0\xb4\xd0\xb0.stp");
    // One warning per field, not per byte: twelve bytes are replaced in two fields, and two
    // warnings result.
    ASSERT_EQ(read.warnings.size(), 2u) << Joined(read.warnings);
    EXPECT_TRUE(Contains(read.warnings[0], "FILE_DESCRIPTION description")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[0], "line 3")) << read.warnings[0];
    EXPECT_TRUE(Contains(read.warnings[1], "FILE_NAME author")) << read.warnings[1];
    EXPECT_EQ(read.records, 1);
    EXPECT_EQ(read.result, TOVR_S_SUCCESS);
}

// --- early ends ---------------------------------------------------------------------------------

struct EndCase {
    char const* label;
    char const* tail; // what follows the header
    char const* where;
};

void PrintTo(EndCase const& c, std::ostream* out) {
    *out << c.label;
}

class StepEarlyEnds : public testing::TestWithParam<EndCase> {};

TEST_P(StepEarlyEnds, AreSaidOnceAndFail) {
    EndCase const& c = GetParam();
    // The tail is added to the header directly, because File would supply the closing lines whose
    // absence is being tested.
    Read const read = ReadBytes(Header() + c.tail);
    ASSERT_EQ(read.errors.size(), 1u) << Joined(read.errors);
    EXPECT_TRUE(Contains(read.errors[0], "The file ends early")) << read.errors[0];
    EXPECT_TRUE(Contains(read.errors[0], c.where)) << read.errors[0];
    EXPECT_FALSE(read.result.IsSuccess());
}

// The expected text depends on how far the file got. Once an instance name such as #2 has been
// read, the end is inside that record; between records it is in the DATA section; after ENDSEC it
// is the closing END-ISO-10303-21 that is missed.
EndCase const kEndCases[] = {
    {"InsideATypeName", "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=FACE_OUTER_BOUN",
     "inside record #2"},
    {"InsideAList", "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,", "inside record #1"},
    {"AfterTheInstanceName", "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2", "inside record #2"},
    {"BetweenRecords", "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\n", "DATA section"},
    {"AfterTheSection", "DATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n", "END-ISO-10303-21"},
};

INSTANTIATE_TEST_SUITE_P(Table, StepEarlyEnds, testing::ValuesIn(kEndCases),
                         [](testing::TestParamInfo<EndCase> const& info) {
                             return std::string(info.param.label);
                         });

// A file in a temporary directory of its own, removed with the object.
class TemporaryFile {
public:
    std::string const& Path() const { return _path; }

private:
    // Must stay above the path: members are initialised in the order of their declaration, and the
    // path is built from the directory.
    tovrtest::TempDir _directory;
    std::string _path = _directory / "step-reader.stp";
};

TEST(StepFormatReader, FileThatShrinksWhileReadEndsOnceWithoutSpinning) {
    TemporaryFile file;
    {
        std::FILE* const out = std::fopen(file.Path().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::string const head = Header() + "DATA;\n";
        std::fwrite(head.data(), 1, head.size(), out);
        // At 35 bytes a record, 400000 of them make 14 MB. The file has to be large so that a good
        // part of it is still unread when it is cut.
        std::string const record = "#1=CARTESIAN_POINT('',(0.,0.,0.));\n";
        for (int i = 0; i < 400000; ++i)
            std::fwrite(record.data(), 1, record.size(), out);
        std::fclose(out);
    }
    Read read;
    TOVREventRecorder events;
    TOVRFileHandle const handle(
        new TOVRFile(TOVRFilePath(TOVRString(file.Path().c_str(), nullptr), false)));
    auto* const format = new StepFormatReader(handle);
    TOVRFormatReaderHandle const reader(format);
    // Opening here, before StepRead, places the cut between the header and the data. The first
    // 4096 bytes still hold the whole header and about a hundred records.
    ASSERT_EQ(format->Open(read.information), TOVR_S_SUCCESS);
    // Another process cuts the file after the header was read.
    ASSERT_EQ(truncate(file.Path().c_str(), 4096), 0);
    read.result = StepRead(reader, read.information, false);
    Fill(*format, read);
    Collect(events, read);
    std::size_t early = 0;
    for (std::string const& error : read.errors)
        early += Contains(error, "ends early") ? 1 : 0;
    EXPECT_EQ(early, 1u) << Joined(read.errors);
    // One error beside the early end is tolerated, for instance for the record that the cut
    // splits. A reader that kept retrying at the new end would go past this limit or never return.
    EXPECT_LE(read.errors.size(), 2u) << Joined(read.errors);
    EXPECT_FALSE(read.result.IsSuccess());
    EXPECT_LT(read.records, 400000);
}

// --- memory -------------------------------------------------------------------------------------

// The growth of the peak resident size, in MiB, of a child that writes the file and reads it.
template <class Write>
long PeakGrowthOfARead(Write write) {
    // The peak resident size of a process never falls, so an earlier test with a higher peak would
    // hide the growth. The read is therefore measured in a child, which leaves through _exit on
    // each path so that it does not go on to run the remaining tests.
    pid_t const child = fork();
    if (child == 0) {
        TemporaryFile file;
        std::FILE* const out = std::fopen(file.Path().c_str(), "wb");
        if (out == nullptr) _exit(255);
        write(out);
        std::fclose(out);
        // Taken after the file is written, so the memory used for writing it is already in the
        // first figure and the difference belongs to the read.
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        TOVRDocumentInformation information;
        TOVRFileHandle const handle(
            new TOVRFile(TOVRFilePath(TOVRString(file.Path().c_str(), nullptr), false)));
        TOVRFormatReaderHandle const reader(new StepFormatReader(handle));
        TOVRResult const result = StepRead(reader, information, false);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // Linux gives ru_maxrss in KiB, so dividing by 1024 makes it MiB.
        long const growth = (after.ru_maxrss - before.ru_maxrss) / 1024;
        // _exit runs no destructors, so the file is removed by hand.
        std::remove(file.Path().c_str());
        // An exit status carries eight bits, so the growth is capped at 250. The values above it
        // tell failures apart: 253 for a child that did not exit normally, 254 for a failed read
        // and 255 for a file that could not be created. All of them exceed the limits in the tests
        // below, so a failure cannot look like a small growth.
        _exit(result.IsSuccess() ? static_cast<int>(std::min(growth, 250L)) : 254);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 253;
}

TEST(StepFormatReader, HeaderOfManyRecordsKeepsOnlyWhatTheReportReads) {
    long const growth = PeakGrowthOfARead([](std::FILE* out) {
        std::string const head = Header();
        std::fwrite(head.data(), 1, head.size() - 7, out); // up to its ENDSEC
        std::string line;
        // A thousand records go on one line, and the line is written 6000 times, which makes six
        // million header records of four bytes.
        for (int i = 0; i < 1000; ++i)
            line += "A();";
        line += '\n';
        for (int i = 0; i < 6000; ++i) // 24 MB of header records
            std::fwrite(line.data(), 1, line.size(), out);
        std::string const tail = "ENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n"
                                 "END-ISO-10303-21;\n";
        std::fwrite(tail.data(), 1, tail.size(), out);
    });
    // Spread over six million records, 48 MiB is about eight bytes for each, so keeping even a
    // small object per record would break the limit.
    EXPECT_LT(growth, 48) << "MiB";
}

TEST(StepFormatReader, UnitRecordsKeepOnlyTheParametersAUnitNeeds) {
    long const growth = PeakGrowthOfARead([](std::FILE* out) {
        std::string const head = Header() + "DATA;\n";
        std::fwrite(head.data(), 1, head.size(), out);
        // The prefix and the unit name come first, and the 4094 strings after them mean nothing to
        // a unit. A reader that kept whole parameter lists would hold more than eight million
        // parameters, for which 48 MiB leaves about six bytes each.
        std::string parameters = ".MILLI.,.METRE.";
        for (int i = 0; i < 4094; ++i)
            parameters += ",'unit'";
        for (int id = 1; id <= 2000; ++id) { // 2000 records of 4096 parameters: 56 MB
            std::string const record = "#" + std::to_string(id) +
                                       "=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(" + parameters +
                                       "));\n";
            std::fwrite(record.data(), 1, record.size(), out);
        }
        std::string const tail = "ENDSEC;\nEND-ISO-10303-21;\n";
        std::fwrite(tail.data(), 1, tail.size(), out);
    });
    EXPECT_LT(growth, 48) << "MiB";
}

// Complex unit records of many parts, each part with nothing to keep but itself, are bounded
// too: what is kept counts the parts, and parts that no unit reads are not kept.
TEST(StepFormatReader, UnitRecordsOfManyPartsAreBoundedByTheirCount) {
    // Under the sanitizer the freed parts stay in its quarantine, and the peak is the same with or
    // without the bound: only the plain build can tell.
    if (tovrtest::kSanitized) GTEST_SKIP() << "the sanitizer's quarantine hides the bound";
    long const growth = PeakGrowthOfARead([](std::FILE* out) {
        std::string const head = Header() + "DATA;\n";
        std::fwrite(head.data(), 1, head.size(), out);
        std::string parts;
        // The two kinds test two rules. SI_UNIT is a part that a unit reads, so only a cap can
        // limit it; REPRESENTATION_ITEM is one that it does not read and that should not be kept.
        // Together they make 3.78 million parts.
        for (int i = 0; i < 32; ++i)
            parts += "SI_UNIT()";
        for (int i = 0; i < 31; ++i)
            parts += "REPRESENTATION_ITEM()";
        for (int id = 1; id <= 60000; ++id) { // 60000 records of 63 parts: 36 MB
            std::string const record = "#" + std::to_string(id) + "=(" + parts + ");\n";
            std::fwrite(record.data(), 1, record.size(), out);
        }
        std::string const tail = "ENDSEC;\nEND-ISO-10303-21;\n";
        std::fwrite(tail.data(), 1, tail.size(), out);
    });
    // The parts kept in all are capped; every part kept would take some 250 MiB here.
    EXPECT_LT(growth, 96) << "MiB";
}

TEST(StepFormatReader, UnitOfAFileIsStillFoundThroughItsContext) {
    // The kept parameters are enough for a conversion: an inch through its measure.
    std::string const data =
        "#1=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
        "#2=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#1);\n"
        "#3=(CONVERSION_BASED_UNIT('INCH',#2)LENGTH_UNIT()NAMED_UNIT(#4));\n"
        "#4=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
        "#5=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT((#3,#1))"
        "REPRESENTATION_CONTEXT('',''));\n";
    std::string const text = File(data);
    auto* const format = new StepFormatReader(reinterpret_cast<unsigned char const*>(text.data()),
                                              static_cast<unsigned int>(text.size()));
    TOVRFormatReaderHandle const handle(format);
    TOVRDocumentInformation information;
    EXPECT_EQ(StepRead(handle, information, false), TOVR_S_SUCCESS);
    // The unit is asked for after StepRead, while the handle still holds the reader. The small
    // tolerance allows for rounding in the product.
    EXPECT_NEAR(format->LengthUnitInMetres(), 0.0254, 1e-12);
}

} // namespace
