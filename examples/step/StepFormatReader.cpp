#include "StepFormatReader.h"

#include "StepLexer.h"
#include "StepStrings.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVREntityReader.h"
#include "TOVRError.h"
#include "TOVRHashMap.h"
#include "TOVRSectionReader.h"
#include "TOVRUnitValue.h"
#include "TOVRWarning.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

namespace {

// After this many errors a file is taken as beyond repair: reading stops.
constexpr int kMaxErrors = 20;
// References to missing records reported one by one; the rest are counted.
constexpr int kMaxDanglingWarnings = 10;
// Nesting of parameter lists deeper than any schema needs.
constexpr int kMaxDepth = 512;
// Parameters kept of one record, and parts of one complex instance: far more than any record
// that is read for its parameters has.
constexpr std::size_t kMaxKeptParameters = 4096;
constexpr std::size_t kMaxParts = 64;
// Ids up to this have a bit each (32 MiB at most); larger ones are listed.
constexpr int kMaxDenseId = 1 << 28;

// A parameter as the few records that this reader interprets need it: a token, or a list (kind
// LeftParen) of parameters. A typed parameter such as LENGTH_MEASURE(25.4) is its keyword
// followed by a list.
struct StepValue {
    StepToken kind = StepToken::LeftParen;
    std::string text;
    int id = 0;
    std::vector<StepValue> items;
};

// One part of a record: its entity type and parameters.
struct StepPart {
    std::string type;
    StepValue parameters;
};

enum class HeaderKind { Description, Name, Schema, Other };

// The schemas the reader knows, by the name FILE_SCHEMA gives (letter case ignored), with the
// format type reported for them.
struct KnownSchema {
    char const* name;
    char const* formatType;
};
KnownSchema const kSchemas[] = {
    {"CONFIG_CONTROL_DESIGN", "STEP AP203"},
    {"AP203_CONFIGURATION_CONTROLLED_3D_DESIGN_OF_MECHANICAL_PARTS_AND_ASSEMBLIES_MIM_LF",
     "STEP AP203"},
    {"AUTOMOTIVE_DESIGN", "STEP AP214"},
    {"AUTOMOTIVE_DESIGN_CC2", "STEP AP214"},
    {"AP214_AUTOMOTIVE_DESIGN_MIM_LF", "STEP AP214"},
    {"AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF", "STEP AP242"},
    {"AP242_MANAGED_MODEL_BASED_3D_ENGINEERING", "STEP AP242"},
    {"IFC2X3", "IFC2X3"},
    {"IFC4", "IFC4"},
    {"IFC4X1", "IFC4"},
    {"IFC4X2", "IFC4"},
    {"IFC4X3", "IFC4"},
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

// The entity types whose records the unit stage reads.
char const* const kUnitTypes[] = {"SI_UNIT",
                                  "CONVERSION_BASED_UNIT",
                                  "LENGTH_MEASURE_WITH_UNIT",
                                  "MEASURE_WITH_UNIT",
                                  "GLOBAL_UNIT_ASSIGNED_CONTEXT",
                                  "IFCSIUNIT",
                                  "IFCCONVERSIONBASEDUNIT",
                                  "IFCMEASUREWITHUNIT",
                                  "IFCUNITASSIGNMENT"};

bool IsUnitType(std::string const& type) {
    for (char const* name : kUnitTypes)
        if (type == name) return true;
    return false;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// One entry of the counts: its name owned here, so that the map's key stays valid.
struct TypeEntry {
    std::string name;
    long long count = 0;
};

} // namespace

struct StepReadState {
    TOVRDefaultTxtBuffer* buffer = nullptr; // owned by the format reader's handle
    std::unique_ptr<StepLexer> lexer;
    TOVRDocumentInformation* information = nullptr;
    TOVRResult result = TOVR_S_SUCCESS;
    int errors = 0;
    bool stopped = false; // too many errors, or an error nothing can be read after

    // The header records, indexed by Open, and what their readers found.
    struct HeaderRecord {
        unsigned long long offset;
        long long line;
        std::string name;
    };
    std::vector<HeaderRecord> headerRecords;
    std::vector<std::string> schemas;
    bool schemaSeen = false;
    bool schemaSupported = false;
    TOVRSectionReaderHandle headerSection;
    TOVRSectionReaderHandle fileInfoSection;
    std::vector<std::unique_ptr<TOVREntityReader>> entities;

    // Where the data sections go on from: after the header, then after each ENDSEC.
    unsigned long long resumeOffset = 0;
    long long resumeLine = 1;
    bool dataDone = false;
    int dataSectionCount = 0;
    std::vector<TOVRSectionReaderHandle> dataSections;
    TOVREntityReader* instance = nullptr; // the one reader the data records share

    // Counts: names to their entries, in a map keyed by the entries' own texts.
    TOVRHashMap<char const*, int> typeIndex{64};
    std::deque<TypeEntry> types;
    long long records = 0;
    // The ids defined: a bit per id up to kMaxDenseId, the rest listed. A reference to a record
    // read already is settled at once; the others wait, as (from, to), for Resolve.
    std::vector<std::uint64_t> seen;
    std::vector<int> sparse;
    std::vector<std::pair<int, int>> pending;
    int duplicates = 0;
    bool Seen(int id) const {
        std::size_t const word = static_cast<std::size_t>(id) / 64;
        return word < seen.size() && (seen[word] & (1ull << (id % 64))) != 0;
    }
    void Define(int id);
    std::map<int, std::vector<StepPart>> unitRecords;
    TOVRUnit lengthUnit = static_cast<TOVRUnit>(0);
    double lengthUnitInMetres = 0.0;

    void Fold(TOVRResult const& r) { result &= r; }
    // The lexer's next token, kept as the last one read.
    StepToken Next() { return last = lexer->Next(); }
    StepToken last = StepToken::End;

    // A failure for the file; after kMaxErrors of them reading stops.
    void Failed() {
        Fold(TOVR_E_INVALID_FILE);
        if (++errors == kMaxErrors && !stopped) {
            TOVRError::Printf("Too many errors: the rest of the file is not read");
            stopped = true;
        }
    }
    // An error event naming the line.
    void Error(char const* what, long long line) {
        TOVRError::Printf("%s (line %lld)", what, line);
        Failed();
    }
    // A section that something other than its ENDSEC ends: nothing after it is read.
    void NotEnded(char const* what, char const* section, long long begun) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "%s inside the %s section begun at line %lld: ENDSEC; is missing", what,
                      section, begun);
        Error(message, lexer->TokenLine());
        stopped = true;
    }
    void LexerError() {
        TOVRError::Printf("%s at line %lld", lexer->Text().c_str(), lexer->ErrorLine());
        if (lexer->Fatal()) stopped = true;
        Failed();
    }

    void Count(std::string const& name) {
        ++records;
        int index = 0;
        if (typeIndex.Get(name.c_str(), index)) {
            ++types[static_cast<std::size_t>(index)].count;
            return;
        }
        types.push_back(TypeEntry{name, 1});
        typeIndex.Add(types.back().name.c_str(), static_cast<int>(types.size() - 1));
    }

    // Reads the parameter list whose '(' was just read, up to its ')'. Every instance name not
    // read yet waits as a reference of from (none for a from below 0, the header's); with
    // capture, the parameters are kept too. False, with
    // the error reported, when the list does not close: the lexer then stands on the token
    // that broke it (a ';' is left for the caller).
    bool ReadParameters(int from, StepValue* capture);
    // Passes over the rest of a broken record, up to and with its ';'.
    void SkipRecord();
    // Reads one record after its "#id": "= NAME(...);" or "= (A(...) B(...));".
    TOVRResult ReadInstance(int id);
    // The header record at the lexer: NAME(...); false when broken.
    bool ReadHeaderRecord(StepPart& part);

    void ReadDescription(StepPart const& part);
    void ReadName(StepPart const& part);
    void ReadSchema(StepPart const& part);
    void SetText(TOVRString const& key, StepValue const& value, char const* separator);

    void ResolveReferences();
    void ResolveUnits();
    bool UnitSize(int id, int depth, double& metres, std::string& name);
};

namespace {

// The texts of a string or of a list of strings, decoded, joined with separator.
TOVRString JoinedText(StepValue const& value, char const* separator) {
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
    return DecodeStepString(joined);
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

// A header record: an entity reader that parses its record again from its offset when the
// driver reads it.
class StepHeaderRecord : public TOVREntityReader {
public:
    StepHeaderRecord(TOVRBufferHandle const& buffer, StepReadState& state, std::size_t index)
        : TOVREntityReader(buffer), _state(state), _index(index) {}

    TOVRResult ReadEntity() override {
        StepReadState::HeaderRecord const& record = _state.headerRecords[_index];
        _state.lexer->Seek(record.offset, record.line);
        StepPart part;
        if (!_state.ReadHeaderRecord(part)) return TOVR_E_INVALID_FILE;
        if (part.type == "FILE_DESCRIPTION") _state.ReadDescription(part);
        if (part.type == "FILE_NAME") _state.ReadName(part);
        if (part.type == "FILE_SCHEMA") _state.ReadSchema(part);
        return TOVR_S_SUCCESS;
    }
    TOVRString GetEntityType() const override {
        return TOVRString(_state.headerRecords[_index].name.c_str(), "US-ASCII");
    }

private:
    StepReadState& _state;
    std::size_t _index;
};

// The file-information section's one entity: the schema check.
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
            std::string name = Upper(schema.substr(0, schema.find_first_of(" {")));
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
        if (!_state.schemaSeen)
            TOVRError::Printf("The header has no FILE_SCHEMA: the data is not read");
        else
            TOVRError::Printf("Schema not supported: %s; the data is not read",
                              listed.empty() ? "(none)" : listed.c_str());
        return TOVR_E_VERSION_NOT_SUPPORTED;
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

// A DATA section, read as it streams past: GetNextKey reads on to the next "#id", or to the
// section's ENDSEC, with one reader for every record. The list stays empty, so the drivers'
// entity lists give no data readers.
class StepDataSection : public TOVRSectionReader {
public:
    StepDataSection(TOVRBufferHandle const& buffer, StepReadState& state, long long line)
        : TOVRSectionReader(buffer), _state(state), _line(line) {}

    TOVREntityReader* GetNextKey() override {
        StepLexer& lexer = *_state.lexer;
        while (!_ended && !_state.stopped) {
            StepToken const token = _state.Next();
            if (token == StepToken::InstanceName) {
                static_cast<StepInstance*>(_state.instance)->SetId(lexer.Id());
                return _state.instance;
            }
            if (token == StepToken::Keyword && lexer.Text() == "ENDSEC") {
                if (_state.Next() != StepToken::Semicolon)
                    _state.Error("ENDSEC without its ';'", lexer.TokenLine());
                End();
            } else if (token == StepToken::End) {
                _state.NotEnded("The file ends", "DATA", _line);
            } else if (token == StepToken::Keyword &&
                       (lexer.Text() == "END-ISO-10303-21" || lexer.Text() == "DATA")) {
                _state.NotEnded(lexer.Text().c_str(), "DATA", _line);
            } else if (token == StepToken::Error) {
                _state.LexerError();
                if (!_state.stopped) _state.SkipRecord();
            } else {
                _state.Error("A record does not begin with an instance name #", lexer.TokenLine());
                _state.SkipRecord();
            }
        }
        return nullptr;
    }

private:
    void End() {
        _ended = true;
        _state.resumeOffset = _state.lexer->Position();
        _state.resumeLine = _state.lexer->Line();
    }

    StepReadState& _state;
    long long _line;
    bool _ended = false;
};

} // namespace

// --- parameters ---------------------------------------------------------------------------------

bool StepReadState::ReadParameters(int from, StepValue* capture) {
    StepLexer& lex = *lexer;
    long long const line = lex.TokenLine();
    // The open lists being captured; without capture, only their depth.
    std::vector<StepValue*> open;
    if (capture != nullptr) open.push_back(capture);
    std::size_t kept = 0;
    // The numbers' texts only where the parameters are kept.
    lex.KeepNumbers(capture != nullptr);
    struct KeepAgain {
        StepLexer& lexer;
        ~KeepAgain() { lexer.KeepNumbers(true); }
    } const keepAgain{lex};
    int depth = 1;
    // A typed parameter, LENGTH_MEASURE(25.4), is one parameter: its keyword holds the list.
    bool afterKeyword = false;
    for (;;) {
        StepToken const token = Next();
        bool const typed = afterKeyword;
        afterKeyword = token == StepToken::Keyword;
        switch (token) {
        case StepToken::LeftParen:
            if (++depth > kMaxDepth) {
                Error("Parameter lists nested too deeply", lex.TokenLine());
                return false;
            }
            if (capture != nullptr) {
                if (!typed) open.back()->items.emplace_back();
                open.push_back(&open.back()->items.back());
            }
            if (capture != nullptr && ++kept > kMaxKeptParameters) {
                capture = nullptr;
                lex.KeepNumbers(false);
            }
            continue;
        case StepToken::Comma:
            continue;
        case StepToken::RightParen:
            if (capture != nullptr) open.pop_back();
            if (--depth == 0) return true;
            continue;
        case StepToken::InstanceName:
            if (from >= 0 && !Seen(lex.Id())) pending.emplace_back(from, lex.Id());
            break;
        case StepToken::Semicolon:
        case StepToken::End: {
            char what[96];
            std::snprintf(what, sizeof what,
                          "Unbalanced parentheses in the record begun at line %lld", line);
            Error(what, lex.TokenLine());
            return false;
        }
        case StepToken::Error:
            LexerError();
            return false;
        case StepToken::Equals:
            Error("'=' inside a parameter list", lex.TokenLine());
            return false;
        default:
            break;
        }
        if (capture != nullptr && ++kept > kMaxKeptParameters) {
            capture = nullptr;
            lex.KeepNumbers(false);
        }
        if (capture != nullptr) {
            StepValue item;
            item.kind = token;
            item.text = lex.Text();
            item.id = token == StepToken::InstanceName ? lex.Id() : 0;
            open.back()->items.push_back(std::move(item));
        }
    }
}

void StepReadState::SkipRecord() {
    // A failed read may stand on the ';' that ended the record already, or at the end.
    while (!stopped && last != StepToken::Semicolon && last != StepToken::End) {
        if (Next() == StepToken::Error) LexerError();
    }
}

TOVRResult StepReadState::ReadInstance(int id) {
    char what[128];
    // A message of its own unless the failing step reported already.
    auto fail = [&](char const* message) {
        if (message != nullptr) {
            std::snprintf(what, sizeof what, "Record #%d: %s", id, message);
            Error(what, lexer->TokenLine());
        }
        SkipRecord();
        return TOVRResult(TOVR_E_INVALID_FILE);
    };
    if (Next() != StepToken::Equals) return fail("'=' expected after the instance name");
    std::string name;
    std::vector<StepPart> parts;
    StepToken token = Next();
    if (token == StepToken::Keyword) {
        name = lexer->Text();
        if (IsUnitType(name)) parts.push_back(StepPart{name, StepValue()});
        if (Next() != StepToken::LeftParen) return fail("'(' expected after the entity type");
        if (!ReadParameters(id, parts.empty() ? nullptr : &parts.back().parameters))
            return fail(nullptr);
    } else if (token == StepToken::LeftParen) {
        // A complex instance: its parts, each a type with its parameters, in file order.
        for (token = Next(); token == StepToken::Keyword; token = Next()) {
            if (parts.size() == kMaxParts) return fail("too many parts in the complex instance");
            if (!name.empty()) name += '+';
            name += lexer->Text();
            // Every part is listed by its type; only the unit stage's parts keep parameters.
            parts.push_back(StepPart{lexer->Text(), StepValue()});
            bool const keep = IsUnitType(parts.back().type);
            if (Next() != StepToken::LeftParen) return fail("'(' expected after the entity type");
            if (!ReadParameters(id, keep ? &parts.back().parameters : nullptr))
                return fail(nullptr);
        }
        if (token == StepToken::Error) {
            LexerError();
            return fail(nullptr);
        }
        if (token != StepToken::RightParen || parts.empty())
            return fail("entity type expected in the complex instance");
    } else if (token == StepToken::Error) {
        LexerError();
        return fail(nullptr);
    } else {
        return fail("entity type expected after '='");
    }
    if (Next() != StepToken::Semicolon) {
        if (last == StepToken::Error) {
            LexerError();
            return fail(nullptr);
        }
        return fail("';' expected at the end of the record");
    }
    Count(name);
    Define(id);
    bool units = false;
    for (StepPart const& part : parts)
        units = units || IsUnitType(part.type);
    if (units) unitRecords[id] = std::move(parts);
    return TOVR_S_SUCCESS;
}

// --- header -------------------------------------------------------------------------------------

bool StepReadState::ReadHeaderRecord(StepPart& part) {
    StepToken const token = Next();
    if (token == StepToken::Error) {
        LexerError();
        return false;
    }
    if (token != StepToken::Keyword) {
        Error("A header record does not begin with its entity type", lexer->TokenLine());
        return false;
    }
    part.type = lexer->Text();
    if (Next() != StepToken::LeftParen) {
        Error("'(' expected after the entity type", lexer->TokenLine());
        return false;
    }
    if (!ReadParameters(-1, &part.parameters)) return false;
    if (Next() != StepToken::Semicolon) {
        Error("';' expected at the end of the header record", lexer->TokenLine());
        return false;
    }
    return true;
}

void StepReadState::SetText(TOVRString const& key, StepValue const& value, char const* separator) {
    TOVRString const text = JoinedText(value, separator);
    if (text.length() > 0) information->Set(key, text);
}

void StepReadState::ReadDescription(StepPart const& part) {
    // FILE_DESCRIPTION(description, implementation_level)
    if (StepValue const* value = Parameter(part, 0))
        SetText(TOVRDocumentInformation::COMMENT, *value, "; ");
    if (StepValue const* value = Parameter(part, 1))
        SetText(TOVRDocumentInformation::VERSION, *value, "");
}

void StepReadState::ReadName(StepPart const& part) {
    // FILE_NAME(name, time_stamp, author, organization, preprocessor_version,
    // originating_system, authorization)
    TOVRString const* const keys[] = {&TOVRDocumentInformation::FILE_NAME,
                                      &TOVRDocumentInformation::MODIFICATION_DATE,
                                      &TOVRDocumentInformation::AUTHOR,
                                      &TOVRDocumentInformation::ORGANIZATION,
                                      nullptr,
                                      &TOVRDocumentInformation::SOURCE_SYSTEM};
    for (std::size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
        StepValue const* const value = Parameter(part, i);
        if (keys[i] != nullptr && value != nullptr) SetText(*keys[i], *value, ", ");
    }
}

void StepReadState::ReadSchema(StepPart const& part) {
    // FILE_SCHEMA((schema_identifiers))
    schemaSeen = true;
    StepValue const* const list = Parameter(part, 0);
    if (list == nullptr) return;
    for (StepValue const& item : list->items)
        if (item.kind == StepToken::String) schemas.push_back(item.text);
}

// --- resolving ----------------------------------------------------------------------------------

void StepReadState::Define(int id) {
    bool duplicate = false;
    if (id <= kMaxDenseId) {
        std::size_t const word = static_cast<std::size_t>(id) / 64;
        if (word >= seen.size()) seen.resize(std::max(word + 1, seen.size() * 2), 0);
        duplicate = Seen(id);
        seen[word] |= 1ull << (id % 64);
    } else {
        sparse.push_back(id);
    }
    if (duplicate && ++duplicates <= kMaxDanglingWarnings)
        TOVRWarning::Printf("#%d is defined more than once", id);
}

void StepReadState::ResolveReferences() {
    std::sort(sparse.begin(), sparse.end());
    for (std::size_t i = 1; i < sparse.size(); ++i)
        if (sparse[i] == sparse[i - 1] && ++duplicates <= kMaxDanglingWarnings)
            TOVRWarning::Printf("#%d is defined more than once", sparse[i]);
    long long dangling = 0;
    for (auto const& [from, to] : pending) {
        if (Seen(to) || std::binary_search(sparse.begin(), sparse.end(), to)) continue;
        if (++dangling <= kMaxDanglingWarnings)
            TOVRWarning::Printf("#%d refers to #%d, which is not in the file", from, to);
    }
    if (dangling > kMaxDanglingWarnings)
        TOVRWarning::Printf("%lld references in all point to records that are not in the file",
                            dangling);
    if (dangling > 0 || duplicates > 0) Fold(TOVR_S_PARTIAL_SUCCESS);
    std::vector<std::pair<int, int>>().swap(pending);
}

namespace {

StepPart const* FindPart(std::vector<StepPart> const& parts, char const* type) {
    for (StepPart const& part : parts)
        if (part.type == type) return &part;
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
    if (StepPart const* si = FindPart(parts, "SI_UNIT")) {
        // (LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(prefix, name)); a measure's unit needs no
        // LENGTH_UNIT of its own to have a size.
        if (!IsEnumeration(Parameter(*si, 1), "METRE")) return false;
        return PrefixFactor(Parameter(*si, 0), metres);
    }
    if (StepPart const* conversion = FindPart(parts, "CONVERSION_BASED_UNIT")) {
        if (FindPart(parts, "LENGTH_UNIT") == nullptr) return false;
        if (StepValue const* label = Parameter(*conversion, 0)) name = label->text;
        return converted(Parameter(*conversion, 1));
    }
    if (StepPart const* si = FindPart(parts, "IFCSIUNIT")) {
        // IFCSIUNIT(dimensions, unit type, prefix, name)
        if (!IsEnumeration(Parameter(*si, 3), "METRE")) return false;
        return PrefixFactor(Parameter(*si, 2), metres);
    }
    if (StepPart const* conversion = FindPart(parts, "IFCCONVERSIONBASEDUNIT")) {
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
        for (char const* assigning : {"GLOBAL_UNIT_ASSIGNED_CONTEXT", "IFCUNITASSIGNMENT"}) {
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
        StepPart const* const ifcUnit = FindPart(parts, "IFCSIUNIT");
        bool const length =
            FindPart(parts, "LENGTH_UNIT") != nullptr ||
            (ifcUnit != nullptr && IsEnumeration(Parameter(*ifcUnit, 1), "LENGTHUNIT")) ||
            FindPart(parts, "IFCCONVERSIONBASEDUNIT") != nullptr;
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
    state.information = &information;
    if (!state.buffer->IsValid().IsSuccess()) {
        state.Fold(TOVR_E_FILE_OPEN);
        return TOVR_E_FILE_OPEN;
    }
    state.lexer = std::make_unique<StepLexer>(*state.buffer, state.buffer->GetFileSize());
    StepLexer& lexer = *state.lexer;
    if (state.Next() != StepToken::Keyword || lexer.Text() != "ISO-10303-21" ||
        state.Next() != StepToken::Semicolon) {
        TOVRError::Printf("The file does not begin with ISO-10303-21;: it is no ISO 10303-21 "
                          "exchange file");
        state.Fold(TOVR_E_FORMAT_NOT_SUPPORTED);
        return TOVR_E_FORMAT_NOT_SUPPORTED;
    }
    if (state.Next() != StepToken::Keyword || lexer.Text() != "HEADER" ||
        state.Next() != StepToken::Semicolon) {
        state.Error("HEADER; expected after ISO-10303-21;", lexer.TokenLine());
        return state.result;
    }
    long long const headerLine = lexer.TokenLine();
    for (;;) {
        StepToken const token = state.Next();
        if (token == StepToken::Keyword && lexer.Text() == "ENDSEC") {
            if (state.Next() != StepToken::Semicolon) {
                state.Error("ENDSEC without its ';'", lexer.TokenLine());
                return state.result;
            }
            break;
        }
        if (token == StepToken::End) {
            state.NotEnded("The file ends", "HEADER", headerLine);
            return state.result;
        }
        if (token == StepToken::Error) {
            state.LexerError();
            return state.result;
        }
        if (token != StepToken::Keyword) {
            state.Error("A header record does not begin with its entity type", lexer.TokenLine());
            return state.result;
        }
        StepReadState::HeaderRecord record{lexer.TokenOffset(), lexer.TokenLine(), lexer.Text()};
        if (state.Next() != StepToken::LeftParen) {
            state.Error("'(' expected after the entity type", lexer.TokenLine());
            return state.result;
        }
        if (!state.ReadParameters(-1, nullptr)) return state.result;
        if (state.Next() != StepToken::Semicolon) {
            state.Error("';' expected at the end of the header record", lexer.TokenLine());
            return state.result;
        }
        state.headerRecords.push_back(record);
    }
    state.resumeOffset = lexer.Position();
    state.resumeLine = lexer.Line();

    auto* const header = new StepListSection(_buffer);
    state.headerSection = header;
    for (std::size_t i = 0; i < state.headerRecords.size(); ++i) {
        state.entities.push_back(std::make_unique<StepHeaderRecord>(_buffer, state, i));
        header->Add(state.entities.back().get());
    }
    auto* const fileInfo = new StepListSection(_buffer);
    state.fileInfoSection = fileInfo;
    state.entities.push_back(std::make_unique<StepSchemaCheck>(_buffer, state));
    fileInfo->Add(state.entities.back().get());
    state.entities.push_back(std::make_unique<StepInstance>(_buffer, state));
    state.instance = state.entities.back().get();
    _headerSections.add(header);
    _fileInfoSections.add(fileInfo);
    return TOVR_S_SUCCESS;
}

TOVRSectionReader* StepFormatReader::GetNextDataSection() {
    StepReadState& state = *_state;
    if (_buffer == nullptr || state.lexer == nullptr || state.dataDone || state.stopped)
        return nullptr;
    StepLexer& lexer = *state.lexer;
    lexer.Seek(state.resumeOffset, state.resumeLine);
    StepToken token = state.Next();
    if (token == StepToken::Keyword && lexer.Text() == "DATA") {
        long long const line = lexer.TokenLine();
        token = state.Next();
        // DATA('name', ('schema')); names a section in files of the third edition.
        if (token == StepToken::LeftParen) {
            if (!state.ReadParameters(-1, nullptr)) return nullptr;
            token = state.Next();
        }
        if (token != StepToken::Semicolon) {
            state.Error("DATA without its ';'", lexer.TokenLine());
            state.dataDone = true;
            return nullptr;
        }
        ++state.dataSectionCount;
        auto* const section = new StepDataSection(_buffer, state, line);
        state.dataSections.emplace_back(section);
        _dataSections.add(section);
        return TOVRFormatReader::GetNextDataSection();
    }
    state.dataDone = true;
    if (token == StepToken::Keyword && lexer.Text() == "END-ISO-10303-21") {
        if (state.Next() != StepToken::Semicolon)
            state.Error("END-ISO-10303-21 without its ';'", lexer.TokenLine());
        if (state.dataSectionCount == 0)
            state.Error("The file has no DATA section", lexer.TokenLine());
    } else if (token == StepToken::End) {
        state.Error("The file ends without END-ISO-10303-21;", lexer.TokenLine());
    } else if (token == StepToken::Error) {
        state.LexerError();
    } else {
        state.Error("DATA; or END-ISO-10303-21; expected", lexer.TokenLine());
    }
    return nullptr;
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
    counts.reserve(_state->types.size());
    for (TypeEntry const& entry : _state->types)
        counts.push_back(StepTypeCount{entry.name, entry.count});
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
