#include "StepFormatReader.h"

#include "StepLexer.h"
#include "StepStrings.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVREntityReader.h"
#include "TOVRError.h"
#include "TOVRSectionReader.h"
#include "TOVRUnitValue.h"
#include "TOVRWarning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>

namespace {

// After this many broken records a file is taken as beyond repair: reading stops.
constexpr int kMaxErrors = 20;
// References to missing records reported one by one; the rest are counted.
constexpr int kMaxDanglingWarnings = 10;
// Nesting of parameter lists deeper than any schema needs.
constexpr int kMaxDepth = 512;
constexpr std::size_t kMaxParts = 64;
// What a header record keeps for the report: items and bytes of text.
constexpr std::size_t kMaxHeaderItems = 4096;
constexpr std::size_t kMaxHeaderText = std::size_t{1} << 20;
// What a unit record keeps: the first parameters that its kind is read for, the items of an
// assignment's list, a label's first bytes, and the records and items in all. A file of many or
// long unit records holds no more than this, whatever it spends on parameters nothing reads.
constexpr std::size_t kMaxUnitItems = 1024;
constexpr std::size_t kMaxUnitText = 256;
constexpr std::size_t kMaxUnitRecords = std::size_t{1} << 17;
constexpr std::size_t kMaxUnitItemsInAll = std::size_t{1} << 19;

// A parameter as the few records that this reader interprets need it: a token, or a list (kind
// LeftParen) of parameters. A typed parameter such as LENGTH_MEASURE(25.4) is its keyword
// followed by a list.
struct StepValue {
    StepToken kind = StepToken::LeftParen;
    std::string text;
    int id = 0;
    std::vector<StepValue> items;
};

// The entity types that the unit stage reads, and LENGTH_UNIT, which it only looks for.
enum class PartKind : std::uint8_t {
    Other,
    LengthUnit,
    SiUnit,
    ConversionBasedUnit,
    LengthMeasureWithUnit,
    MeasureWithUnit,
    GlobalUnitAssignedContext,
    IfcSiUnit,
    IfcConversionBasedUnit,
    IfcMeasureWithUnit,
    IfcUnitAssignment
};

struct NamedKind {
    char const* name;
    PartKind kind;
};
NamedKind const kUnitTypes[] = {
    {"LENGTH_UNIT", PartKind::LengthUnit},
    {"SI_UNIT", PartKind::SiUnit},
    {"CONVERSION_BASED_UNIT", PartKind::ConversionBasedUnit},
    {"LENGTH_MEASURE_WITH_UNIT", PartKind::LengthMeasureWithUnit},
    {"MEASURE_WITH_UNIT", PartKind::MeasureWithUnit},
    {"GLOBAL_UNIT_ASSIGNED_CONTEXT", PartKind::GlobalUnitAssignedContext},
    {"IFCSIUNIT", PartKind::IfcSiUnit},
    {"IFCCONVERSIONBASEDUNIT", PartKind::IfcConversionBasedUnit},
    {"IFCMEASUREWITHUNIT", PartKind::IfcMeasureWithUnit},
    {"IFCUNITASSIGNMENT", PartKind::IfcUnitAssignment}};

PartKind KindOf(std::string const& type) {
    for (NamedKind const& named : kUnitTypes)
        if (type == named.name) return named.kind;
    return PartKind::Other;
}

// Whether a part of this kind keeps its parameters.
bool Keeps(PartKind kind) {
    return kind > PartKind::LengthUnit;
}

// The parameters that the unit stage reads of a part of this kind.
std::size_t ParametersRead(PartKind kind) {
    switch (kind) {
    case PartKind::GlobalUnitAssignedContext:
    case PartKind::IfcUnitAssignment:
        return 1; // its list of units
    case PartKind::IfcSiUnit:
    case PartKind::IfcConversionBasedUnit:
        return 4;
    default:
        return 2;
    }
}

// One part of a record: its entity type and parameters.
struct StepPart {
    std::string type;
    PartKind kind = PartKind::Other;
    StepValue parameters;
};

// The schemas the reader knows, by the name FILE_SCHEMA gives (letter case ignored, the object
// identifier in braces left out), with the format type reported for them.
struct KnownSchema {
    char const* name;
    char const* formatType;
};
KnownSchema const kSchemas[] = {
    {"CONFIG_CONTROL_DESIGN", "STEP AP203"},
    {"AP203_CONFIGURATION_CONTROLLED_3D_DESIGN_OF_MECHANICAL_PARTS_AND_ASSEMBLIES_MIM_LF",
     "STEP AP203"},
    {"AP203_CONFIGURATION_CONTROLLED_3D_DESIGN_OF_MECHANICAL_PARTS_AND_ASSEMBLIES_MIM",
     "STEP AP203"},
    {"AUTOMOTIVE_DESIGN", "STEP AP214"},
    {"AUTOMOTIVE_DESIGN_CC1", "STEP AP214"},
    {"AUTOMOTIVE_DESIGN_CC2", "STEP AP214"},
    {"AP214_AUTOMOTIVE_DESIGN_MIM_LF", "STEP AP214"},
    {"AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF", "STEP AP242"},
    {"AP242_MANAGED_MODEL_BASED_3D_ENGINEERING", "STEP AP242"},
    {"AP209_MULTIDISCIPLINARY_ANALYSIS_AND_DESIGN_MIM_LF", "STEP AP209"},
    {"STRUCTURAL_ANALYSIS_DESIGN", "STEP AP209"},
    {"AP210_ELECTRONIC_ASSEMBLY_INTERCONNECT_AND_PACKAGING_DESIGN_MIM_LF", "STEP AP210"},
    {"INTEGRATED_CNC_SCHEMA", "STEP AP238"},
    {"AP238_STEP_NC_MIM_LF", "STEP AP238"},
    {"AP238_STEP_NC_MIM", "STEP AP238"},
    {"AP239_PRODUCT_LIFE_CYCLE_SUPPORT_MIM_LF", "STEP AP239"},
    {"AP239_PRODUCT_LIFE_CYCLE_SUPPORT_MIM", "STEP AP239"},
    {"IFC2X2_FINAL", "IFC2X2"},
    {"IFC2X3", "IFC2X3"},
    {"IFC2X3_TC1", "IFC2X3"},
    {"IFC4", "IFC4"},
    {"IFC4_ADD1", "IFC4"},
    {"IFC4_ADD2", "IFC4"},
    {"IFC4_ADD2_TC1", "IFC4"},
    {"IFC4X1", "IFC4"},
    {"IFC4X2", "IFC4"},
    {"IFC4X3", "IFC4"},
    {"IFC4X3_RC1", "IFC4"},
    {"IFC4X3_RC2", "IFC4"},
    {"IFC4X3_RC3", "IFC4"},
    {"IFC4X3_RC4", "IFC4"},
    {"IFC4X3_TC1", "IFC4"},
    {"IFC4X3_ADD1", "IFC4"},
    {"IFC4X3_ADD2", "IFC4"},
};

// The SI prefixes of SI_UNIT and IFCSIUNIT.
struct Prefix {
    char const* name;
    double factor;
};
Prefix const kPrefixes[] = {{"EXA", 1e18},  {"PETA", 1e15},  {"TERA", 1e12},   {"GIGA", 1e9},
                            {"MEGA", 1e6},  {"KILO", 1e3},   {"HECTO", 1e2},   {"DECA", 1e1},
                            {"DECI", 1e-1}, {"CENTI", 1e-2}, {"MILLI", 1e-3},  {"MICRO", 1e-6},
                            {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18}};

// A text against a word of the format: the length first, so that most texts need no compare.
template <std::size_t N>
bool Equals(std::string const& text, char const (&word)[N]) {
    return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The entity types met, each once: a record's type is looked up in one probe of an open table,
// which also gives what the unit stage makes of it.
class TypeTable {
public:
    struct Entry {
        std::string name;
        long long count;
        PartKind kind;
    };

    std::uint32_t Intern(std::string const& name) {
        if (_slots.empty()) _slots.resize(256);
        std::uint64_t const hash = Hash(name);
        std::size_t const mask = _slots.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            Slot const& slot = _slots[i];
            if (slot.index == 0) break;
            if (slot.hash == hash && Same(_entries[slot.index - 1].name, name))
                return slot.index - 1;
        }
        _entries.push_back(Entry{name, 0, KindOf(name)});
        _hashes.push_back(hash);
        std::uint32_t const index = static_cast<std::uint32_t>(_entries.size() - 1);
        if (_entries.size() * 2 > _slots.size()) {
            _slots.assign(_slots.size() * 2, Slot{});
            for (std::uint32_t i = 0; i < _entries.size(); ++i)
                Place(i);
        } else {
            Place(index);
        }
        return index;
    }
    Entry& operator[](std::uint32_t index) { return _entries[index]; }
    std::vector<Entry> const& Entries() const { return _entries; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t index = 0; // the entry's index + 1; 0 for a free slot
    };

    // A compare of the words inline: with equal hashes, the texts are all but always equal.
    static bool Same(std::string const& a, std::string const& b) {
        std::size_t const size = a.size();
        if (size != b.size()) return false;
        if (size < 8) return std::memcmp(a.data(), b.data(), size) == 0;
        std::uint64_t x;
        std::uint64_t y;
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a.data() + size - 8, 8);
        std::memcpy(&y, b.data() + size - 8, 8);
        return x == y;
    }
    // The first and the last eight bytes with the length, as two products that overlap; the
    // bytes between, of a name longer than sixteen, join in a chain of their own, so that no
    // set of names can be made to share their hashes.
    static std::uint64_t Hash(std::string const& name) {
        char const* const bytes = name.data();
        std::size_t const size = name.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::uint64_t middle = 0;
        if (size >= 8) {
            std::memcpy(&head, bytes, 8);
            std::memcpy(&tail, bytes + size - 8, 8);
            for (std::size_t i = 8; i + 8 < size; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                middle = (middle << 27 | middle >> 37) + word * 0xFF51AFD7ED558CCDull;
            }
        } else {
            for (std::size_t k = 0; k < size; ++k)
                head = head << 8 | static_cast<unsigned char>(bytes[k]);
        }
        std::uint64_t const hash =
            (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ (middle + size);
        return hash ^ hash >> 29;
    }
    void Place(std::uint32_t index) {
        std::size_t const mask = _slots.size() - 1;
        std::size_t i = static_cast<std::size_t>(_hashes[index]) & mask;
        while (_slots[i].index != 0)
            i = (i + 1) & mask;
        _slots[i] = Slot{_hashes[index], index + 1};
    }

    std::vector<Entry> _entries;
    std::vector<std::uint64_t> _hashes;
    std::vector<Slot> _slots;
};

// Two bits for every instance id: defined, and referred to before it was defined. Pages of 64
// ids are made as ids appear, so a file costs a few bits for each id it uses, whichever way its
// references point. The pairs of a dangling reference are found again by a second pass when
// there are any; a page keeps the first and the last record that referred to one of its ids
// before its definition, so that the second pass reads only the part of the file where those
// pairs can lie.
class IdMarks {
public:
    // True when the id was defined already.
    bool Define(int id) {
        Page& page = Get(id);
        std::uint64_t const bit = Bit(id);
        bool const was = (page.defined & bit) != 0;
        page.defined |= bit;
        return was;
    }
    // A reference from the record that begins at offset.
    void Refer(int id, unsigned long long offset) {
        Page& page = Get(id);
        std::uint64_t const bit = Bit(id);
        if ((page.defined & bit) != 0) return;
        page.referred |= bit;
        page.first = std::min(page.first, offset);
        page.last = std::max(page.last, offset);
    }
    bool Defined(int id) const {
        Page const* const page = Find(id);
        return page != nullptr && (page->defined & Bit(id)) != 0;
    }
    // Whether some id was referred to and never defined; if so, the offsets of the first and
    // the last record that may refer to one.
    bool Dangling(unsigned long long& first, unsigned long long& last) const {
        bool any = false;
        first = ~0ull;
        last = 0;
        for (std::size_t i = 0; i < _count; ++i) {
            Page const& page = At(static_cast<std::uint32_t>(i));
            if ((page.referred & ~page.defined) == 0) continue;
            any = true;
            first = std::min(first, page.first);
            last = std::max(last, page.last);
        }
        return any;
    }

private:
    struct Page {
        std::uint64_t defined = 0;
        std::uint64_t referred = 0;
        unsigned long long first = ~0ull;
        unsigned long long last = 0;
    };
    static constexpr unsigned kPageShift = 6;
    // Small chunks: ids far apart (a hostile file naming one id in every range) cost a chunk each.
    static constexpr unsigned kChunkShift = 8;
    static constexpr std::size_t kChunkSlots = std::size_t{1} << kChunkShift;
    static constexpr std::size_t kChunks = (std::size_t{1} << (31 - kPageShift)) / kChunkSlots;
    static constexpr std::size_t kBlockPages = 4096;

    static std::uint64_t Bit(int id) {
        return std::uint64_t{1} << (static_cast<unsigned>(id) & 63);
    }
    Page& At(std::uint32_t index) { return _blocks[index / kBlockPages][index % kBlockPages]; }
    Page const& At(std::uint32_t index) const {
        return _blocks[index / kBlockPages][index % kBlockPages];
    }
    Page const* Find(int id) const {
        std::uint32_t const page = static_cast<std::uint32_t>(id) >> kPageShift;
        if (_chunks.empty()) return nullptr;
        std::uint32_t const* const chunk = _chunks[page >> kChunkShift].get();
        if (chunk == nullptr) return nullptr;
        std::uint32_t const slot = chunk[page & (kChunkSlots - 1)];
        return slot == 0 ? nullptr : &At(slot - 1);
    }
    Page& Get(int id) {
        std::uint32_t const page = static_cast<std::uint32_t>(id) >> kPageShift;
        if (page == _lastPage) return *_last;
        if (_chunks.empty()) _chunks.resize(kChunks);
        std::unique_ptr<std::uint32_t[]>& chunk = _chunks[page >> kChunkShift];
        if (chunk == nullptr) chunk.reset(new std::uint32_t[kChunkSlots]());
        std::uint32_t& slot = chunk[page & (kChunkSlots - 1)];
        if (slot == 0) {
            if (_count == _blocks.size() * kBlockPages) _blocks.emplace_back(new Page[kBlockPages]);
            slot = static_cast<std::uint32_t>(++_count);
        }
        _lastPage = page;
        _last = &At(slot - 1);
        return *_last;
    }

    std::vector<std::unique_ptr<std::uint32_t[]>> _chunks;
    std::vector<std::unique_ptr<Page[]>> _blocks;
    std::size_t _count = 0;
    std::uint32_t _lastPage = ~std::uint32_t{0};
    Page* _last = nullptr;
};

// What a parameter list keeps of what it reads, within its limits.
struct Capture {
    StepValue* root;
    std::size_t maxTop;     // items of the list itself
    std::size_t maxItems;   // items at every depth
    std::size_t maxText;    // bytes of one item's text
    std::size_t* textLeft;  // bytes of text for the whole record, or null
    std::size_t* itemsLeft; // items for every record of its kind, or null
    std::size_t items = 0;
    bool cut = false; // something beyond the limits was left out
};

// A token read again after the reader looked past it (a record that began where a broken one
// should have ended).
struct SavedToken {
    StepToken kind;
    std::string text;
    int id;
    unsigned long long offset;
    long long line;
    long long column;
};

enum class HeaderKind { Description, Name, Schema, Other };

HeaderKind HeaderKindOf(std::string const& type) {
    if (Equals(type, "FILE_DESCRIPTION")) return HeaderKind::Description;
    if (Equals(type, "FILE_NAME")) return HeaderKind::Name;
    if (Equals(type, "FILE_SCHEMA")) return HeaderKind::Schema;
    return HeaderKind::Other;
}

} // namespace

struct StepReadState {
    TOVRDefaultTxtBuffer* buffer = nullptr; // owned by the format reader's handle
    std::unique_ptr<StepLexer> lexer;
    TOVRDocumentInformation* information = nullptr;
    TOVRResult result = TOVR_S_SUCCESS;
    int errors = 0;
    bool stopped = false; // too many errors, or an error nothing can be read after
    bool opened = false;
    TOVRResult openResult = TOVR_E_NOT_INITIALIZED;
    bool endedEarly = false; // said once
    // The second pass that finds the pairs of the dangling references: it says nothing else.
    bool replaying = false;
    long long dangling = 0;

    // The record being read: its id (-1 for a header record, -2 outside any record), its header
    // type, and whether its one error was said.
    int recordId = -2;
    unsigned long long recordOffset = 0; // where its "#id" begins
    std::string recordType;
    bool recordFailed = false;
    long long strayLine = 0;

    // The header records that the report reads: the first of each kind, with their parameters.
    StepPart headerParts[3];
    long long headerLines[3] = {0, 0, 0};
    bool headerSeen[3] = {false, false, false};
    bool headerRepeatTold[3] = {false, false, false};
    std::vector<std::string> schemas;
    bool schemaSupported = false;
    TOVRSectionReaderHandle headerSection;
    TOVRSectionReaderHandle fileInfoSection;
    TOVRSectionReaderHandle dataSection;
    std::vector<std::unique_ptr<TOVREntityReader>> entities;

    // The data sections, as the file streams past.
    bool dataDone = false;
    bool sectionOpen = false;
    long long sectionLine = 0;
    int dataSectionCount = 0;
    TOVREntityReader* instance = nullptr; // the one reader the data records share

    TypeTable types;
    TypeTable partTypes; // the parts of complex instances
    long long records = 0;
    IdMarks ids;
    int duplicates = 0;
    std::map<int, std::vector<StepPart>> unitRecords;
    bool unitLimitTold = false;
    std::size_t unitItemsLeft = kMaxUnitItemsInAll;
    TOVRUnit lengthUnit = static_cast<TOVRUnit>(0);
    double lengthUnitInMetres = 0.0;

    void Fold(TOVRResult const& r) { result &= r; }

    // --- tokens ---------------------------------------------------------------------------------
    std::vector<SavedToken> pushed; // read again last first
    bool anyPushed = false;         // the one test of every token
    void PushBack(SavedToken token) {
        pushed.push_back(std::move(token));
        anyPushed = true;
    }
    SavedToken current{};
    bool fromPushed = false;
    StepToken last = StepToken::End;

    StepToken Next() {
        if (anyPushed) {
            current = std::move(pushed.back());
            pushed.pop_back();
            anyPushed = !pushed.empty();
            fromPushed = true;
            return last = current.kind;
        }
        fromPushed = false;
        return last = lexer->Next();
    }
    std::string const& Text() const { return fromPushed ? current.text : lexer->Text(); }
    int Id() const { return fromPushed ? current.id : lexer->Id(); }
    long long Line() const { return fromPushed ? current.line : lexer->TokenLine(); }
    long long Column() const { return fromPushed ? current.column : lexer->TokenColumn(); }
    SavedToken Save() const {
        return SavedToken{last,   Text(),  Id(), fromPushed ? current.offset : lexer->TokenOffset(),
                          Line(), Column()};
    }
    template <std::size_t N>
    bool IsKeyword(char const (&word)[N]) const {
        return last == StepToken::Keyword && Equals(Text(), word);
    }

    // --- errors ---------------------------------------------------------------------------------
    void BeginRecord(int id) {
        recordId = id;
        recordFailed = false;
        strayLine = 0;
    }
    // One error of the file: it costs one of the budget, after which reading stops.
    void Counted() {
        Fold(TOVR_E_INVALID_FILE);
        if (++errors == kMaxErrors && !stopped) {
            if (!replaying) TOVRError::Printf("Too many errors: the rest of the file is not read");
            stopped = true;
        }
    }
    // What names the record in a message.
    std::string Subject() const {
        char subject[64];
        if (recordId >= 0)
            std::snprintf(subject, sizeof subject, "Record #%d: ", recordId);
        else if (recordId == -1)
            std::snprintf(subject, sizeof subject, "Header record %.40s: ", recordType.c_str());
        else
            subject[0] = '\0';
        return subject;
    }
    // The one error of the record being read, where it lies; later ones of the same record are
    // not said, and do not count again.
    void Fail(char const* what, long long line, long long column) {
        if (recordFailed) return;
        recordFailed = true;
        if (!replaying)
            TOVRError::Printf("%s%s (line %lld, column %lld)", Subject().c_str(), what, line,
                              column);
        Counted();
    }
    void Fail(char const* what) { Fail(what, Line(), Column()); }
    // The next token is of the kind, or the error is said: the lexer's own, the end of the data,
    // or what.
    bool Expect(StepToken kind, char const* what) {
        if (Next() == kind) return true;
        Unexpected(what);
        return false;
    }
    // The error of the token just read, which is not the one that the record needs.
    void Unexpected(char const* what) {
        if (last == StepToken::Error)
            LexerError();
        else if (last == StepToken::End)
            EndsEarly(nullptr);
        else
            Fail(what);
    }
    void LexerError() {
        if (lexer->Fatal()) stopped = true;
        if (lexer->EndedEarly()) {
            EndsEarly(nullptr);
            return;
        }
        Fail(Text().c_str(), lexer->ErrorLine(), lexer->ErrorColumn());
    }
    // An error of its own, outside any record.
    void Error(char const* what) {
        BeginRecord(-2);
        Fail(what);
    }
    // The data stop before the file's end: said once, whatever else follows from it.
    void EndsEarly(char const* where) {
        stopped = true;
        if (endedEarly) return;
        endedEarly = true;
        recordFailed = true;
        std::string message;
        if (lexer->EndedEarly())
            message = "The file ends early: it is shorter than when it was opened";
        else
            message = "The file ends early";
        if (recordId >= 0) {
            char record[64];
            std::snprintf(record, sizeof record, ", inside record #%d", recordId);
            message += record;
        } else if (recordId == -1) {
            message += ", inside header record " + recordType;
        }
        if (where != nullptr) message += where;
        if (!replaying)
            TOVRError::Printf("%s (line %lld, column %lld)", message.c_str(), Line(), Column());
        Counted();
    }
    // A section that something other than its ENDSEC ends: nothing after it is read.
    void NotEnded(char const* what, char const* section, long long begun) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "%.40s inside the %s section begun at line %lld: ENDSEC; is missing", what,
                      section, begun);
        Error(message);
        stopped = true;
    }
    // Passes over the rest of a broken record, from the token that broke it up to its ';'. A
    // record that begins where this one should have ended ("#12 =", a section's end) is read
    // again as what it is, so that one fault costs one record.
    void Recover();

    // --- records --------------------------------------------------------------------------------
    // Reads the parameter list whose '(' was just read, up to its ')'. Every instance name that
    // a record refers to is marked (from below 0: the header's, which refer to nothing); with
    // capture, the parameters are kept within its limits. False, with the error said, when the
    // list does not close: the reader then stands on the token that broke it.
    bool ReadParameters(int from, Capture* capture);
    bool ReadKeptParameters(int from, Capture& capture);
    // The list broken by the token just read: its error said, and the record that it shows to
    // begin (the instance name before "=") left to be read again. Always false.
    bool ParameterFault(bool named, SavedToken name);
    void Refer(int from, int to);
    // Reads one record after its "#id": "= NAME(...);" or "= (A(...) B(...));".
    TOVRResult ReadInstance(int id);
    bool OpenDataSection();
    bool NextRecord(int& id);
    void StrayWarning();

    void ReadHeader(long long headerLine);
    void ReadDescription(StepPart const& part, long long line);
    void ReadName(StepPart const& part, long long line);
    void ReadSchema(StepPart const& part);
    void SetText(TOVRString const& key, StepValue const& value, char const* separator,
                 char const* record, char const* field, long long line);

    void ResolveReferences();
    void FindDanglingPairs(unsigned long long first, unsigned long long last);
    void ResolveUnits();
    bool UnitSize(int id, int depth, double& metres, std::string& name);
};

namespace {

// The texts of a string or of a list of strings, decoded, joined with separator.
TOVRString JoinedText(StepValue const& value, char const* separator, bool& repaired) {
    std::string joined;
    auto add = [&](StepValue const& item) {
        if (item.kind != StepToken::String || item.text.empty()) return;
        if (!joined.empty()) joined += separator;
        joined += item.text;
    };
    if (value.kind == StepToken::LeftParen) {
        for (StepValue const& item : value.items)
            add(item);
    } else {
        add(value);
    }
    return DecodeStepString(joined, &repaired);
}

StepValue const* Parameter(StepPart const& part, std::size_t i) {
    return i < part.parameters.items.size() ? &part.parameters.items[i] : nullptr;
}

// The number of the first number found in a value (a typed parameter's list included).
bool FirstNumber(StepValue const& value, double& number) {
    if (value.kind == StepToken::Real || value.kind == StepToken::Integer) {
        number = std::strtod(value.text.c_str(), nullptr);
        return true;
    }
    for (StepValue const& item : value.items)
        if (FirstNumber(item, number)) return true;
    return false;
}

// A header record that the report reads: its parameters were kept as the header was read.
class StepHeaderRecord : public TOVREntityReader {
public:
    StepHeaderRecord(TOVRBufferHandle const& buffer, StepReadState& state, HeaderKind kind)
        : TOVREntityReader(buffer), _state(state), _kind(kind) {}

    TOVRResult ReadEntity() override {
        std::size_t const i = static_cast<std::size_t>(_kind);
        StepPart const& part = _state.headerParts[i];
        if (_kind == HeaderKind::Description) _state.ReadDescription(part, _state.headerLines[i]);
        if (_kind == HeaderKind::Name) _state.ReadName(part, _state.headerLines[i]);
        if (_kind == HeaderKind::Schema) _state.ReadSchema(part);
        return TOVR_S_SUCCESS;
    }
    TOVRString GetEntityType() const override {
        return TOVRString(_state.headerParts[static_cast<std::size_t>(_kind)].type.c_str(),
                          "US-ASCII");
    }

private:
    StepReadState& _state;
    HeaderKind _kind;
};

// The file-information section's one entity: the schema check. A schema that it does not know
// is no reason to leave the data unread: whoever reads the file wants to know what it holds.
class StepSchemaCheck : public TOVREntityReader {
public:
    StepSchemaCheck(TOVRBufferHandle const& buffer, StepReadState& state)
        : TOVREntityReader(buffer), _state(state) {}

    TOVRResult ReadEntity() override {
        TOVRDocumentInformation& info = *_state.information;
        std::string listed;
        for (std::string const& schema : _state.schemas) {
            listed += (listed.empty() ? "" : ", ") + schema;
            // "AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }": the name before its object id.
            std::size_t const begin = schema.find_first_not_of(" \t");
            if (begin == std::string::npos) continue;
            std::size_t const end = schema.find_first_of(" \t{", begin);
            std::string const name = Upper(schema.substr(begin, end - begin));
            for (KnownSchema const& known : kSchemas) {
                if (name != known.name || _state.schemaSupported) continue;
                _state.schemaSupported = true;
                info.Set(TOVRDocumentInformation::FORMAT_TYPE,
                         TOVRString(known.formatType, "US-ASCII"));
            }
        }
        info.Set(TOVRDocumentInformation::FILE_VERSION_SUPPORTED,
                 TOVRString(_state.schemaSupported ? "Yes" : "No", "US-ASCII"));
        if (_state.schemaSupported) return TOVR_S_SUCCESS;
        info.Set(TOVRDocumentInformation::FORMAT_TYPE, TOVRString("ISO 10303-21", "US-ASCII"));
        if (!_state.headerSeen[static_cast<std::size_t>(HeaderKind::Schema)])
            TOVRWarning::Printf("The header has no FILE_SCHEMA: the records are read all the same");
        else
            TOVRWarning::Printf("Schema not supported: %s; the records are read all the same",
                                listed.empty() ? "(none)" : listed.c_str());
        return TOVR_S_PARTIAL_SUCCESS;
    }
    TOVRString GetEntityType() const override { return TOVRString("FILE_SCHEMA", "US-ASCII"); }

private:
    StepReadState& _state;
};

// The reader of every data record: the section gives it each "#id" in turn.
class StepInstance : public TOVREntityReader {
public:
    StepInstance(TOVRBufferHandle const& buffer, StepReadState& state)
        : TOVREntityReader(buffer), _state(state) {}

    void SetId(int id) { _entityId = id; }
    TOVRResult ReadEntity() override { return _state.ReadInstance(_entityId); }

private:
    StepReadState& _state;
};

// A header section: its records, listed up front.
class StepListSection : public TOVRSectionReader {
public:
    explicit StepListSection(TOVRBufferHandle const& buffer) : TOVRSectionReader(buffer) {}
    void Add(TOVREntityReader* entity) { _entityReaders.add(entity); }
    void Clear() { _entityReaders.clear(); }
};

// The DATA sections, one after the other, read as they stream past: GetNextKey reads on to the
// next "#id", or to the section's ENDSEC, with one reader for every record. The list stays
// empty, so the drivers' entity lists give no data readers.
class StepDataSection : public TOVRSectionReader {
public:
    StepDataSection(TOVRBufferHandle const& buffer, StepReadState& state)
        : TOVRSectionReader(buffer), _state(state) {}

    TOVREntityReader* GetNextKey() override {
        int id = 0;
        if (_state.instance == nullptr || !_state.NextRecord(id)) return nullptr;
        static_cast<StepInstance*>(_state.instance)->SetId(id);
        return _state.instance;
    }

private:
    StepReadState& _state;
};

} // namespace

// --- parameters ---------------------------------------------------------------------------------

void StepReadState::Refer(int from, int to) {
    if (from < 0) return;
    if (!replaying) {
        ids.Refer(to, recordOffset);
        return;
    }
    // The second pass: a reference to an id that the whole file never defined.
    if (ids.Defined(to)) return;
    if (++dangling <= kMaxDanglingWarnings)
        TOVRWarning::Printf("#%d refers to #%d, which is not in the file", from, to);
}

bool StepReadState::ParameterFault(bool named, SavedToken name) {
    switch (last) {
    case StepToken::Semicolon:
        Fail("unbalanced parentheses: the record ends inside its parameter list");
        break;
    case StepToken::End:
        EndsEarly(nullptr);
        break;
    case StepToken::Error:
        LexerError();
        break;
    default:
        if (!named) {
            Fail("'=' inside a parameter list");
            break;
        }
        // "#12 =": the next record begins where this one should have closed. The instance
        // name was marked as a reference: it is the next record's own, whose definition
        // follows at once.
        SavedToken equals = Save();
        Fail("the record does not end before the next one begins");
        PushBack(std::move(equals));
        PushBack(std::move(name));
        break;
    }
    return false;
}

bool StepReadState::ReadParameters(int from, Capture* capture) {
    if (capture != nullptr) return ReadKeptParameters(from, *capture);
    // Most lists are only passed over: their depth, their references and what may break them.
    lexer->KeepNumbers(false);
    struct KeepAgain {
        StepLexer& lexer;
        ~KeepAgain() { lexer.KeepNumbers(true); }
    } const keepAgain{*lexer};
    int depth = 1;
    bool afterName = false;
    int nameId = 0;
    unsigned long long nameOffset = 0;
    long long nameLine = 0;
    long long nameColumn = 0;
    for (;;) {
        StepToken const token = Next();
        switch (token) {
        case StepToken::LeftParen:
            afterName = false;
            if (++depth > kMaxDepth) {
                Fail("parameter lists nested too deeply");
                return false;
            }
            continue;
        case StepToken::RightParen:
            afterName = false;
            if (--depth == 0) return true;
            continue;
        case StepToken::InstanceName:
            nameId = Id();
            Refer(from, nameId);
            afterName = true;
            nameOffset = fromPushed ? current.offset : lexer->TokenOffset();
            nameLine = Line();
            nameColumn = Column();
            continue;
        case StepToken::String:
            afterName = false;
            if (lexer->StrayApostrophes() > 0 && strayLine == 0 && !fromPushed)
                strayLine = lexer->StrayLine();
            continue;
        case StepToken::Semicolon:
        case StepToken::End:
        case StepToken::Error:
        case StepToken::Equals:
            return ParameterFault(afterName, SavedToken{StepToken::InstanceName, std::string(),
                                                        nameId, nameOffset, nameLine, nameColumn});
        default:
            afterName = false;
            continue;
        }
    }
}

bool StepReadState::ReadKeptParameters(int from, Capture& kept) {
    Capture* capture = &kept;
    // The open lists being captured.
    std::vector<StepValue*> open;
    open.push_back(capture->root);
    // The numbers' texts only where the parameters are kept.
    lexer->KeepNumbers(true);
    struct KeepAgain {
        StepLexer& lexer;
        ~KeepAgain() { lexer.KeepNumbers(true); }
    } const keepAgain{*lexer};
    auto stop = [&](bool cut) {
        if (cut) capture->cut = true;
        capture = nullptr;
        lexer->KeepNumbers(false);
    };
    // One more item within the limits of the record and of its kind.
    auto take = [&]() {
        if (++capture->items > capture->maxItems ||
            (capture->itemsLeft != nullptr && *capture->itemsLeft == 0))
            return false;
        if (capture->itemsLeft != nullptr) --*capture->itemsLeft;
        return true;
    };
    int depth = 1;
    // A typed parameter, LENGTH_MEASURE(25.4), is one parameter: its keyword holds the list.
    bool afterKeyword = false;
    // The instance name just read, which "=" makes the start of a record.
    bool afterName = false;
    SavedToken nameBefore{StepToken::InstanceName, std::string(), 0, 0, 0, 0};
    for (;;) {
        StepToken const token = Next();
        bool const typed = afterKeyword;
        afterKeyword = token == StepToken::Keyword;
        bool const named = afterName;
        afterName = token == StepToken::InstanceName;
        switch (token) {
        case StepToken::LeftParen:
            if (++depth > kMaxDepth) {
                Fail("parameter lists nested too deeply");
                return false;
            }
            if (capture != nullptr) {
                if (!typed) {
                    if (open.size() == 1 && open.back()->items.size() >= capture->maxTop)
                        stop(false);
                    else if (!take())
                        stop(true);
                }
                if (capture != nullptr) {
                    if (!typed) open.back()->items.emplace_back();
                    open.push_back(&open.back()->items.back());
                }
            }
            continue;
        case StepToken::Comma:
            continue;
        case StepToken::RightParen:
            if (capture != nullptr) open.pop_back();
            if (--depth == 0) return true;
            continue;
        case StepToken::InstanceName:
            Refer(from, Id());
            break;
        case StepToken::String:
            if (lexer->StrayApostrophes() > 0 && strayLine == 0 && !fromPushed)
                strayLine = lexer->StrayLine();
            break;
        case StepToken::Semicolon:
        case StepToken::End:
        case StepToken::Error:
        case StepToken::Equals:
            return ParameterFault(named, std::move(nameBefore));
        default:
            break;
        }
        if (token == StepToken::InstanceName) {
            nameBefore.id = Id();
            nameBefore.offset = fromPushed ? current.offset : lexer->TokenOffset();
            nameBefore.line = Line();
            nameBefore.column = Column();
        }
        if (capture == nullptr) continue;
        if (open.size() == 1 && open.back()->items.size() >= capture->maxTop) {
            stop(false);
            continue;
        }
        if (!take()) {
            stop(true);
            continue;
        }
        StepValue item;
        item.kind = token;
        if (token != StepToken::Dollar && token != StepToken::Star &&
            token != StepToken::InstanceName) {
            std::string const& text = Text();
            std::size_t keep = std::min(text.size(), capture->maxText);
            if (capture->textLeft != nullptr) {
                if (keep > *capture->textLeft) {
                    keep = *capture->textLeft;
                    capture->cut = true;
                }
                *capture->textLeft -= keep;
            }
            if (keep < text.size()) capture->cut = true;
            item.text.assign(text, 0, keep);
        }
        item.id = token == StepToken::InstanceName ? Id() : 0;
        open.back()->items.push_back(std::move(item));
    }
}

void StepReadState::Recover() {
    StepToken token = last;
    while (!stopped) {
        bool again = false;
        switch (token) {
        case StepToken::Semicolon:
            return;
        case StepToken::End:
            EndsEarly(nullptr);
            return;
        case StepToken::Error:
            // The record's one error was said already; a fatal one ends the data.
            if (lexer->Fatal()) {
                if (lexer->EndedEarly()) EndsEarly(nullptr);
                stopped = true;
                return;
            }
            break;
        case StepToken::InstanceName: {
            SavedToken name = Save();
            token = Next();
            if (token == StepToken::Equals) {
                PushBack(Save());
                PushBack(std::move(name));
                return;
            }
            again = true;
            break;
        }
        case StepToken::Keyword:
            if (IsKeyword("ENDSEC") || IsKeyword("END-ISO-10303-21")) {
                SavedToken keyword = Save();
                token = Next();
                if (token == StepToken::Semicolon) {
                    PushBack(Save());
                    PushBack(std::move(keyword));
                    return;
                }
                again = true;
            }
            break;
        default:
            break;
        }
        if (!again) token = Next();
    }
}

void StepReadState::StrayWarning() {
    if (strayLine == 0 || replaying) return;
    TOVRWarning::Printf("%sa lone apostrophe inside a string is kept as a character of it "
                        "(line %lld)",
                        Subject().c_str(), strayLine);
    strayLine = 0;
}

TOVRResult StepReadState::ReadInstance(int id) {
    BeginRecord(id);
    // A message of its own unless the failing step said one already.
    auto broken = [&](char const* message) {
        if (message != nullptr) Fail(message);
        Recover();
        strayLine = 0;
        return TOVRResult(TOVR_E_INVALID_FILE);
    };
    if (!Expect(StepToken::Equals, "'=' expected after the instance name")) return broken(nullptr);
    bool const keep = !replaying;
    std::uint32_t type = 0;
    std::string name;
    std::vector<StepPart> parts;
    bool units = false;
    // Only what the unit stage reads is kept: a unit's first parameters, within bounds.
    auto captureFor = [&](StepPart& part, Capture& capture) -> Capture* {
        if (!Keeps(part.kind) || unitRecords.size() >= kMaxUnitRecords || unitItemsLeft == 0) {
            if (Keeps(part.kind) && !unitLimitTold && keep) {
                unitLimitTold = true;
                TOVRWarning::Printf("Too many unit records: the units of record #%d and after "
                                    "are not looked at",
                                    id);
            }
            return nullptr;
        }
        units = true;
        // Every part kept counts as an item, also one whose list is empty.
        --unitItemsLeft;
        capture = Capture{&part.parameters, ParametersRead(part.kind),
                          kMaxUnitItems,    kMaxUnitText,
                          nullptr,          &unitItemsLeft};
        return &capture;
    };
    StepToken token = Next();
    if (token == StepToken::Keyword) {
        Capture capture{};
        Capture* target = nullptr;
        if (keep) {
            type = types.Intern(Text());
            PartKind const kind = types[type].kind;
            if (kind != PartKind::Other) {
                parts.push_back(StepPart{std::string(), kind, StepValue()});
                target = captureFor(parts.back(), capture);
            }
        }
        if (!Expect(StepToken::LeftParen, "'(' expected after the entity type") ||
            !ReadParameters(id, target))
            return broken(nullptr);
    } else if (token == StepToken::LeftParen) {
        // A complex instance: its parts, each a type with its parameters, in file order.
        std::size_t count = 0;
        for (token = Next(); token == StepToken::Keyword; token = Next()) {
            if (++count > kMaxParts) return broken("too many parts in the complex instance");
            Capture capture{};
            Capture* target = nullptr;
            if (keep) {
                if (!name.empty()) name += '+';
                name += Text();
                // The first part (the one a measure's record is read by) and the unit stage's
                // parts are kept, without their type names, which no unit reads; only the unit
                // stage's parts keep parameters.
                PartKind const kind = partTypes[partTypes.Intern(Text())].kind;
                if (parts.empty() || kind != PartKind::Other) {
                    parts.push_back(StepPart{std::string(), kind, StepValue()});
                    target = captureFor(parts.back(), capture);
                }
            }
            if (!Expect(StepToken::LeftParen, "'(' expected after the entity type") ||
                !ReadParameters(id, target))
                return broken(nullptr);
        }
        if (token != StepToken::RightParen || count == 0) {
            Unexpected("entity type expected in the complex instance");
            return broken(nullptr);
        }
        if (keep) type = types.Intern(name);
    } else {
        Unexpected("entity type expected after '='");
        return broken(nullptr);
    }
    if (!Expect(StepToken::Semicolon, "';' expected at the end of the record"))
        return broken(nullptr);
    if (!keep) return TOVR_S_SUCCESS;
    ++types[type].count;
    ++records;
    if (ids.Define(id) && ++duplicates <= kMaxDanglingWarnings)
        TOVRWarning::Printf("#%d is defined more than once", id);
    StrayWarning();
    if (units) unitRecords[id] = std::move(parts);
    return TOVR_S_SUCCESS;
}

// --- sections -----------------------------------------------------------------------------------

bool StepReadState::OpenDataSection() {
    if (dataDone || stopped) return false;
    BeginRecord(-2);
    StepToken token = Next();
    if (IsKeyword("DATA")) {
        long long const line = Line();
        token = Next();
        // DATA('name', ('schema')); names a section in files of the third edition.
        if (token == StepToken::LeftParen) {
            if (!ReadParameters(-1, nullptr)) {
                dataDone = true;
                return false;
            }
            token = Next();
        }
        if (token != StepToken::Semicolon) {
            Unexpected("DATA without its ';'");
            dataDone = true;
            return false;
        }
        ++dataSectionCount;
        sectionOpen = true;
        sectionLine = line;
        return true;
    }
    dataDone = true;
    if (IsKeyword("END-ISO-10303-21")) {
        Expect(StepToken::Semicolon, "END-ISO-10303-21 without its ';'");
        if (dataSectionCount == 0) Error("The file has no DATA section");
    } else if (token == StepToken::End) {
        EndsEarly(": END-ISO-10303-21; is missing");
    } else {
        Unexpected("DATA; or END-ISO-10303-21; expected");
    }
    return false;
}

bool StepReadState::NextRecord(int& id) {
    while (sectionOpen && !stopped) {
        BeginRecord(-2);
        StepToken const token = Next();
        if (token == StepToken::InstanceName) {
            id = Id();
            recordOffset = fromPushed ? current.offset : lexer->TokenOffset();
            return true;
        }
        if (IsKeyword("ENDSEC")) {
            // A lexer error in the ';' place is said by Expect already: not pushed back to be
            // said again.
            if (!Expect(StepToken::Semicolon, "ENDSEC without its ';'") && last != StepToken::End &&
                last != StepToken::Error)
                PushBack(Save());
            sectionOpen = false;
        } else if (token == StepToken::End) {
            char where[96];
            std::snprintf(where, sizeof where,
                          ", inside the DATA section begun at line %lld: ENDSEC; is missing",
                          sectionLine);
            EndsEarly(where);
        } else if (IsKeyword("END-ISO-10303-21") || IsKeyword("DATA")) {
            NotEnded(Text().c_str(), "DATA", sectionLine);
        } else if (token == StepToken::Error) {
            LexerError();
            Recover();
        } else {
            Fail("a record does not begin with an instance name #");
            Recover();
        }
    }
    return false;
}

// --- header -------------------------------------------------------------------------------------

void StepReadState::ReadHeader(long long headerLine) {
    std::size_t textLeft = kMaxHeaderText;
    for (;;) {
        BeginRecord(-2);
        StepToken const token = Next();
        if (IsKeyword("ENDSEC")) {
            // A lexer error in the ';' place is said by Expect already: not pushed back to be
            // said again.
            if (!Expect(StepToken::Semicolon, "ENDSEC without its ';'") && last != StepToken::End &&
                last != StepToken::Error)
                PushBack(Save());
            return;
        }
        if (token == StepToken::End) {
            char where[96];
            std::snprintf(where, sizeof where,
                          ", inside the HEADER section begun at line %lld: ENDSEC; is missing",
                          headerLine);
            EndsEarly(where);
            return;
        }
        if (IsKeyword("DATA") || IsKeyword("END-ISO-10303-21")) {
            NotEnded(Text().c_str(), "HEADER", headerLine);
            return;
        }
        if (token == StepToken::Error) {
            LexerError();
            Recover();
        } else if (token != StepToken::Keyword) {
            Fail("a header record does not begin with its entity type");
            Recover();
        } else {
            BeginRecord(-1);
            recordType = Text();
            HeaderKind const kind = HeaderKindOf(Text());
            std::size_t const k = static_cast<std::size_t>(kind);
            long long const line = Line();
            // Only the first of each record that the report reads keeps its parameters; every
            // other header record is passed over, its text unkept.
            bool const wanted = kind != HeaderKind::Other && !headerSeen[k];
            StepPart part;
            if (wanted) part.type = Text();
            textLeft = kMaxHeaderText;
            Capture capture{&part.parameters,          kMaxHeaderItems, kMaxHeaderItems,
                            StepLexer::kMaxStringText, &textLeft,       nullptr};
            bool const read =
                Expect(StepToken::LeftParen, "'(' expected after the entity type") &&
                ReadParameters(-1, wanted ? &capture : nullptr) &&
                Expect(StepToken::Semicolon, "';' expected at the end of the header record");
            if (!read) {
                Recover();
            } else if (kind != HeaderKind::Other) {
                if (wanted) {
                    headerSeen[k] = true;
                    headerLines[k] = line;
                    headerParts[k] = std::move(part);
                    if (capture.cut)
                        TOVRWarning::Printf("Header record %s: its texts are cut to %zu items "
                                            "and %zu bytes (line %lld)",
                                            headerParts[k].type.c_str(), kMaxHeaderItems,
                                            kMaxHeaderText, line);
                } else if (!headerRepeatTold[k]) {
                    headerRepeatTold[k] = true;
                    TOVRWarning::Printf("Header record %s is there more than once: the first is "
                                        "read (line %lld)",
                                        headerParts[k].type.c_str(), line);
                }
            }
            StrayWarning();
        }
        if (stopped) return;
    }
}

void StepReadState::SetText(TOVRString const& key, StepValue const& value, char const* separator,
                            char const* record, char const* field, long long line) {
    bool repaired = false;
    TOVRString const text = JoinedText(value, separator, repaired);
    if (repaired)
        TOVRWarning::Printf("%s %s holds bytes that are not UTF-8 (line %lld): they are shown as "
                            "U+FFFD",
                            record, field, line);
    if (text.length() > 0) information->Set(key, text);
}

void StepReadState::ReadDescription(StepPart const& part, long long line) {
    // FILE_DESCRIPTION(description, implementation_level)
    if (StepValue const* value = Parameter(part, 0))
        SetText(TOVRDocumentInformation::COMMENT, *value, "; ", "FILE_DESCRIPTION", "description",
                line);
    if (StepValue const* value = Parameter(part, 1))
        SetText(TOVRDocumentInformation::VERSION, *value, "", "FILE_DESCRIPTION",
                "implementation_level", line);
}

void StepReadState::ReadName(StepPart const& part, long long line) {
    // FILE_NAME(name, time_stamp, author, organization, preprocessor_version,
    // originating_system, authorization)
    struct Field {
        TOVRString const* key;
        char const* name;
    };
    Field const fields[] = {{&TOVRDocumentInformation::FILE_NAME, "name"},
                            {&TOVRDocumentInformation::MODIFICATION_DATE, "time_stamp"},
                            {&TOVRDocumentInformation::AUTHOR, "author"},
                            {&TOVRDocumentInformation::ORGANIZATION, "organization"},
                            {nullptr, "preprocessor_version"},
                            {&TOVRDocumentInformation::SOURCE_SYSTEM, "originating_system"}};
    for (std::size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
        StepValue const* const value = Parameter(part, i);
        if (fields[i].key != nullptr && value != nullptr)
            SetText(*fields[i].key, *value, ", ", "FILE_NAME", fields[i].name, line);
    }
}

void StepReadState::ReadSchema(StepPart const& part) {
    // FILE_SCHEMA((schema_identifiers))
    StepValue const* const list = Parameter(part, 0);
    if (list == nullptr) return;
    for (StepValue const& item : list->items)
        if (item.kind == StepToken::String) schemas.push_back(item.text);
}

// --- resolving ----------------------------------------------------------------------------------

void StepReadState::ResolveReferences() {
    unsigned long long first = 0;
    unsigned long long last = 0;
    if (ids.Dangling(first, last)) FindDanglingPairs(first, last);
    if (dangling > kMaxDanglingWarnings)
        TOVRWarning::Printf("%lld references in all point to records that are not in the file",
                            dangling);
    if (dangling > 0 || duplicates > 0) Fold(TOVR_S_PARTIAL_SUCCESS);
}

void StepReadState::FindDanglingPairs(unsigned long long first, unsigned long long last) {
    // The records from the first to the last that may refer to a missing one are read once
    // more, in the same steps and no further than the first pass read, saying nothing but the
    // references to ids that the file never defines, in file order. Each begins with its
    // "#id", where the first pass found a record too, so that its tokens are the same.
    unsigned long long const end = lexer->Position();
    int const savedErrors = errors;
    bool const savedStopped = stopped;
    bool const savedEnded = endedEarly;
    TOVRResult const savedResult = result;
    replaying = true;
    errors = 0;
    stopped = false;
    endedEarly = false;
    dataDone = false;
    sectionOpen = true;
    pushed.clear();
    anyPushed = false;
    fromPushed = false;
    lexer = std::make_unique<StepLexer>(*buffer, end);
    lexer->Seek(first, 1, 1);
    bool past = false;
    do {
        int id = 0;
        while (!past && NextRecord(id)) {
            past = recordOffset > last;
            if (!past) ReadInstance(id);
        }
    } while (!past && OpenDataSection());
    replaying = false;
    errors = savedErrors;
    stopped = savedStopped;
    endedEarly = savedEnded;
    result = savedResult;
}

namespace {

StepPart const* FindPart(std::vector<StepPart> const& parts, PartKind kind) {
    for (StepPart const& part : parts)
        if (part.kind == kind) return &part;
    return nullptr;
}

bool IsEnumeration(StepValue const* value, char const* name) {
    return value != nullptr && value->kind == StepToken::Enumeration && value->text == name;
}

// The factor of an SI prefix: 1 for none ($).
bool PrefixFactor(StepValue const* value, double& factor) {
    factor = 1.0;
    if (value == nullptr || value->kind == StepToken::Dollar) return true;
    if (value->kind != StepToken::Enumeration) return false;
    for (Prefix const& prefix : kPrefixes) {
        if (value->text != prefix.name) continue;
        factor = prefix.factor;
        return true;
    }
    return false;
}

} // namespace

bool StepReadState::UnitSize(int id, int depth, double& metres, std::string& name) {
    auto const found = unitRecords.find(id);
    if (found == unitRecords.end() || depth > 8) return false;
    std::vector<StepPart> const& parts = found->second;
    // The size of a conversion: its value times the size of its unit.
    auto converted = [&](StepValue const* measure) {
        if (measure == nullptr || measure->kind != StepToken::InstanceName) return false;
        auto const record = unitRecords.find(measure->id);
        if (record == unitRecords.end() || record->second.empty()) return false;
        StepPart const& with = record->second.front();
        double value = 0.0;
        double unit = 0.0;
        std::string ignored;
        StepValue const* const component = Parameter(with, 0);
        StepValue const* const unitRef = Parameter(with, 1);
        if (component == nullptr || !FirstNumber(*component, value) || unitRef == nullptr ||
            unitRef->kind != StepToken::InstanceName ||
            !UnitSize(unitRef->id, depth + 1, unit, ignored))
            return false;
        metres = value * unit;
        return true;
    };
    if (StepPart const* si = FindPart(parts, PartKind::SiUnit)) {
        // (LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(prefix, name)); a measure's unit needs no
        // LENGTH_UNIT of its own to have a size.
        if (!IsEnumeration(Parameter(*si, 1), "METRE")) return false;
        return PrefixFactor(Parameter(*si, 0), metres);
    }
    if (StepPart const* conversion = FindPart(parts, PartKind::ConversionBasedUnit)) {
        if (FindPart(parts, PartKind::LengthUnit) == nullptr) return false;
        if (StepValue const* label = Parameter(*conversion, 0)) name = label->text;
        return converted(Parameter(*conversion, 1));
    }
    if (StepPart const* si = FindPart(parts, PartKind::IfcSiUnit)) {
        // IFCSIUNIT(dimensions, unit type, prefix, name)
        if (!IsEnumeration(Parameter(*si, 3), "METRE")) return false;
        return PrefixFactor(Parameter(*si, 2), metres);
    }
    if (StepPart const* conversion = FindPart(parts, PartKind::IfcConversionBasedUnit)) {
        // IFCCONVERSIONBASEDUNIT(dimensions, unit type, name, conversion factor)
        if (!IsEnumeration(Parameter(*conversion, 1), "LENGTHUNIT")) return false;
        if (StepValue const* label = Parameter(*conversion, 2)) name = label->text;
        return converted(Parameter(*conversion, 3));
    }
    return false;
}

void StepReadState::ResolveUnits() {
    // The units that contexts assign, in file order; else every unit of the file.
    std::vector<int> candidates;
    for (auto const& [id, parts] : unitRecords) {
        for (PartKind const assigning :
             {PartKind::GlobalUnitAssignedContext, PartKind::IfcUnitAssignment}) {
            StepPart const* const part = FindPart(parts, assigning);
            StepValue const* const list = part != nullptr ? Parameter(*part, 0) : nullptr;
            if (list == nullptr) continue;
            for (StepValue const& unit : list->items)
                if (unit.kind == StepToken::InstanceName) candidates.push_back(unit.id);
        }
    }
    if (candidates.empty())
        for (auto const& record : unitRecords)
            candidates.push_back(record.first);
    for (int const id : candidates) {
        auto const record = unitRecords.find(id);
        if (record == unitRecords.end()) continue;
        std::vector<StepPart> const& parts = record->second;
        StepPart const* const ifcUnit = FindPart(parts, PartKind::IfcSiUnit);
        bool const length =
            FindPart(parts, PartKind::LengthUnit) != nullptr ||
            (ifcUnit != nullptr && IsEnumeration(Parameter(*ifcUnit, 1), "LENGTHUNIT")) ||
            FindPart(parts, PartKind::IfcConversionBasedUnit) != nullptr;
        double metres = 0.0;
        std::string name;
        if (!length || !UnitSize(id, 0, metres, name) || !(metres > 0.0)) continue;
        lengthUnitInMetres = metres;
        // A size that matches no unit gives the unknown unit (0), reported as such.
        TOVRUnit unit = static_cast<TOVRUnit>(0);
        if (!GetUnitFromMeterScaleFactor(metres, unit).IsSuccess()) unit = static_cast<TOVRUnit>(0);
        if (unit == 0)
            TOVRWarning::Printf("The length unit #%d %s(%g m) is none of the known units", id,
                                name.empty() ? "" : ("'" + name + "' ").c_str(), metres);
        lengthUnit = unit;
        TOVRUnitValue::SetReadUnit(unit);
        set_internal_unit(false);
        TOVRString text;
        TOVRUnitValue::GetUnitAsString(unit, text);
        information->Set(TOVRDocumentInformation::UNITS, text);
        return;
    }
}

// --- the format reader --------------------------------------------------------------------------

StepFormatReader::StepFormatReader(TOVRFileHandle const& file)
    : TOVRFormatReader(file), _state(std::make_unique<StepReadState>()) {
    _state->buffer = new TOVRDefaultTxtBuffer(file, false);
    _buffer = _state->buffer;
}

StepFormatReader::StepFormatReader(unsigned char const* data, unsigned int size)
    : TOVRFormatReader(TOVRFileHandle()), _state(std::make_unique<StepReadState>()) {
    _state->buffer = new TOVRDefaultTxtBuffer(data, size);
    _buffer = _state->buffer;
}

StepFormatReader::~StepFormatReader() = default;

TOVRResult StepFormatReader::Open(TOVRDocumentInformation& information) {
    StepReadState& state = *_state;
    // Opened once: a second call answers what the first found, and the sections stay as they
    // are (the drivers hold plain pointers to them).
    if (state.opened) return state.openResult;
    state.opened = true;
    state.openResult = OpenOnce(information);
    return state.openResult;
}

TOVRResult StepFormatReader::OpenOnce(TOVRDocumentInformation& information) {
    StepReadState& state = *_state;
    state.information = &information;
    if (!state.buffer->IsValid().IsSuccess()) {
        state.Fold(TOVR_E_FILE_OPEN);
        return TOVR_E_FILE_OPEN;
    }
    state.lexer = std::make_unique<StepLexer>(*state.buffer, state.buffer->GetFileSize());
    if (state.Next() != StepToken::Keyword || state.Text() != "ISO-10303-21" ||
        state.Next() != StepToken::Semicolon) {
        TOVRError::Printf("The file does not begin with ISO-10303-21;: it is no ISO 10303-21 "
                          "exchange file");
        state.Fold(TOVR_E_FORMAT_NOT_SUPPORTED);
        return TOVR_E_FORMAT_NOT_SUPPORTED;
    }
    if (state.Next() != StepToken::Keyword || state.Text() != "HEADER" ||
        state.Next() != StepToken::Semicolon) {
        state.Error("HEADER; expected after ISO-10303-21;");
        return state.result;
    }
    state.ReadHeader(state.Line());
    if (state.stopped) return state.result;

    auto* const header = new StepListSection(_buffer);
    state.headerSection = header;
    for (HeaderKind const kind : {HeaderKind::Description, HeaderKind::Name, HeaderKind::Schema}) {
        if (!state.headerSeen[static_cast<std::size_t>(kind)]) continue;
        state.entities.push_back(std::make_unique<StepHeaderRecord>(_buffer, state, kind));
        header->Add(state.entities.back().get());
    }
    auto* const fileInfo = new StepListSection(_buffer);
    state.fileInfoSection = fileInfo;
    state.entities.push_back(std::make_unique<StepSchemaCheck>(_buffer, state));
    fileInfo->Add(state.entities.back().get());
    state.entities.push_back(std::make_unique<StepInstance>(_buffer, state));
    state.instance = state.entities.back().get();
    auto* const data = new StepDataSection(_buffer, state);
    state.dataSection = data;
    _headerSections.add(header);
    _fileInfoSections.add(fileInfo);
    _dataSections.add(data);
    return TOVR_S_SUCCESS;
}

TOVRSectionReader* StepFormatReader::GetNextDataSection() {
    StepReadState& state = *_state;
    // One section reader serves every DATA section in turn: a file of many sections costs no
    // more than one of them.
    if (_buffer == nullptr || state.lexer == nullptr || state.dataSection == nullptr ||
        !state.OpenDataSection())
        return nullptr;
    return state.dataSection;
}

TOVRResult StepFormatReader::PreprocessData() {
    // The records are read as they stream past: nothing to index first.
    return TOVR_S_SUCCESS;
}

TOVRResult StepFormatReader::Resolve() {
    if (_state->lexer == nullptr) return TOVR_E_NOT_INITIALIZED;
    _state->ResolveReferences();
    _state->ResolveUnits();
    return TOVR_S_SUCCESS;
}

TOVRResult StepFormatReader::ReleaseEntityReaders() {
    // The sections forget the readers before they go.
    for (TOVRSectionReaderHandle const& section : {_state->headerSection, _state->fileInfoSection})
        if (section != nullptr)
            static_cast<StepListSection*>(static_cast<TOVRSectionReader*>(section))->Clear();
    _state->instance = nullptr;
    _state->entities.clear();
    return TOVR_S_SUCCESS;
}

void StepFormatReader::Fold(TOVRResult const& result) {
    _state->Fold(result);
}

TOVRResult StepFormatReader::Result() const {
    return _state->result;
}

bool StepFormatReader::SchemaSupported() const {
    return _state->schemaSupported;
}

long long StepFormatReader::RecordCount() const {
    return _state->records;
}

std::vector<StepTypeCount> StepFormatReader::Counts() const {
    std::vector<StepTypeCount> counts;
    // A type met only in a broken record has no record to count.
    for (TypeTable::Entry const& entry : _state->types.Entries())
        if (entry.count > 0) counts.push_back(StepTypeCount{entry.name, entry.count});
    std::sort(counts.begin(), counts.end(),
              [](StepTypeCount const& a, StepTypeCount const& b) { return a.name < b.name; });
    return counts;
}

TOVRUnit StepFormatReader::LengthUnit() const {
    return _state->lengthUnit;
}

double StepFormatReader::LengthUnitInMetres() const {
    return _state->lengthUnitInMetres;
}

long long StepFormatReader::ErrorCount() const {
    return _state->errors;
}

long long StepFormatReader::DanglingReferences() const {
    return _state->dangling;
}
