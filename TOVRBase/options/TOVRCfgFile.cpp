/*
 * Reads configuration text made of "[section]" headings and "key=value" lines, and answers typed
 * queries on it. ReadLines splits the lines and files them through createSection and AddKey; the
 * getters go through Find, which reaches the section by a hash index and the key by a scan in file
 * order, and then convert the narrow value text. Bad lines and refused values go into one shared
 * error list, which also decides the result of Load. The file owns its sections and a section owns
 * its keys, so the pointers handed out die with them.
 */
#include "TOVRCfgFile.h"

#include "Gk_StringParser.h"
#include "TOVRFilePath.h"
#include "TOVROptionsText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace {

// A fixed set, so that trimming does not depend on the process locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool HasNonAscii(char const* text) {
    // The cast matters where char is signed: there the byte 0xE9 is negative and would never reach
    // 0x80.
    for (; *text != '\0'; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return true;
    return false;
}

// "true" and "TRUE" alike, whatever the process locale says about letters.
bool EqualsIgnoringAsciiCase(char const* text, char const* word) {
    // Only text is folded to lower case, so word must be passed in lower case.
    for (; *text != '\0' && *word != '\0'; ++text, ++word) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    // Both must end together: "tru" and "true1" are not "true".
    return *text == *word;
}

// getline allocates its buffer with malloc, so it has to be released with free, not delete.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

} // namespace

// Keys.

TOVRCfgFileKey::TOVRCfgFileKey(char const* name) : _size(0), _valueCount(0) {
    // A null name becomes the empty name. The key starts with no value at all, and AppendValue
    // adds them behind the name's terminator.
    std::string_view const text(name != nullptr ? name : "");
    _size = text.size() + 1;
    _text.reset(new char[_size]);
    std::memcpy(_text.get(), text.data(), text.size());
    _text[text.size()] = '\0';
}

// Name and values share one block, each ended by a NUL. Name "a" with values "1,2" takes 1 + 3 + 2
// = 6 bytes: a, NUL, 1, NUL, 2, NUL, and the value count ends at 2.
TOVRCfgFileKey::TOVRCfgFileKey(std::string_view name, std::string_view values)
    : _size(name.size() + values.size() + 2), _valueCount(1) {
    _text.reset(new char[_size]);
    char* const text = _text.get();
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    char* const first = text + name.size() + 1;
    std::memcpy(first, values.data(), values.size());
    first[values.size()] = '\0';
    // Every ',' ends a value: the values stand in the block as read, each comma made a NUL.
    char* const end = first + values.size();
    // Empty values count: "1,,2" gives three values with an empty one in the middle, and "1,"
    // gives two. After a comma in last place the remaining length is 0 and the search stops.
    for (char* at = first;; ++at) {
        at = static_cast<char*>(std::memchr(at, ',', static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        *at = '\0';
        ++_valueCount;
    }
}

TOVRCfgFileKey::~TOVRCfgFileKey() = default;

// The new block is filled before it replaces the old one, so a failed allocation leaves the key as
// it was. The value is not split here: an appended "1,2" stays one value.
void TOVRCfgFileKey::Append(std::string_view value) {
    std::size_t const size = _size + value.size() + 1;
    std::unique_ptr<char[]> text(new char[size]);
    std::memcpy(text.get(), _text.get(), _size);
    std::memcpy(text.get() + _size, value.data(), value.size());
    text[size - 1] = '\0';
    _text = std::move(text);
    _size = size;
    ++_valueCount;
    // The table of starts was sized for the old count, so it must be built anew before the new
    // value can be looked up.
    _valueStarts.reset();
}

void TOVRCfgFileKey::AppendValue(char const* value) {
    Append(value != nullptr ? value : "");
}

TOVRString TOVRCfgFileKey::GetName() const {
    // The name is decoded on the first call and kept, so even this const method writes to the key.
    if (!_name) _name = std::make_unique<TOVRString>(_text.get());
    return *_name;
}

// The result points into the key's block and is valid until the next value is appended. Value 0
// directly follows the name and needs no table; a higher index builds the table of starts once.
// For the name "k" with the values "1" and "22" the starts are 2 and 4.
char const* TOVRCfgFileKey::GetNarrowValue(int index) const {
    if (index < 0 || index >= _valueCount) return nullptr;
    std::size_t const first = std::strlen(_text.get()) + 1;
    if (index == 0) return _text.get() + first;
    if (!_valueStarts) {
        std::unique_ptr<std::size_t[]> starts(
            new std::size_t[static_cast<std::size_t>(_valueCount)]);
        std::size_t at = first;
        for (int i = 0; i < _valueCount; ++i) {
            starts[static_cast<std::size_t>(i)] = at;
            at += std::strlen(_text.get() + at) + 1;
        }
        _valueStarts = std::move(starts);
    }
    return _text.get() + _valueStarts[static_cast<std::size_t>(index)];
}

TOVRString TOVRCfgFileKey::GetValue(int index) const {
    char const* const value = GetNarrowValue(index);
    return value != nullptr ? TOVRString(value) : TOVRString();
}

TOVRString TOVRCfgFileKey::GetAllValues() const {
    TOVRString all;
    // The commas taken out on reading are put back, so an appended value that holds a comma itself
    // cannot be told apart in the result.
    for (int i = 0; i < GetNumValues(); ++i) {
        if (i > 0) all += TOVRString(L",");
        all += GetValue(i);
    }
    return all;
}

// Sections.

TOVRCfgFileSection::TOVRCfgFileSection(char const* name) : _name(name != nullptr ? name : "") {}

TOVRCfgFileSection::~TOVRCfgFileSection() {
    for (TOVRCfgFileKey* key : _keys)
        delete key;
}

TOVRCfgFileKey* TOVRCfgFileSection::createKey(char const* name) {
    auto key = std::make_unique<TOVRCfgFileKey>(name);
    // The unique_ptr still owns the key here, so a failing push_back frees it. Names are not
    // checked for duplicates: a repeated name gives a second key, and findKey returns the earlier
    // one.
    _keys.push_back(key.get());
    return key.release();
}

TOVRCfgFileKey* TOVRCfgFileSection::AddKey(std::string_view name, std::string_view values) {
    std::unique_ptr<TOVRCfgFileKey> key(new TOVRCfgFileKey(name, values));
    _keys.push_back(key.get());
    return key.release();
}

TOVRCfgFileKey* TOVRCfgFileSection::findKey(char const* name) const {
    if (name == nullptr) return nullptr;
    // Equal bytes are equal texts. Texts of ASCII bytes differ where their bytes do; any other
    // byte is compared as the text it decodes to.
    bool const wantedAscii = !HasNonAscii(name);
    TOVRString wanted;
    bool decoded = false;
    for (TOVRCfgFileKey* key : _keys) {
        char const* const narrow = key->GetNarrowName();
        if (std::strcmp(narrow, name) == 0) return key;
        if (wantedAscii && !HasNonAscii(narrow)) continue;
        // The wanted name is decoded at most once per call, and not at all while byte comparison
        // settles the matter.
        if (!decoded) {
            wanted = TOVRString(name);
            decoded = true;
        }
        if (key->GetName() == wanted) return key;
    }
    return nullptr;
}

TOVRCfgFileKey* TOVRCfgFileSection::GetKey(int index) const {
    return index >= 0 && index < GetNumKeys() ? _keys[static_cast<std::size_t>(index)] : nullptr;
}

// Files.

TOVRCfgFile::TOVRCfgFile() = default;

TOVRCfgFile::~TOVRCfgFile() {
    for (TOVRCfgFileSection* section : _sections)
        delete section;
}

TOVRResult TOVRCfgFile::Load(TOVRFilePath const& path) {
    return TOVROptionsReadTextFile(path, [this](FILE* stream) { return Load(stream); });
}

TOVRResult TOVRCfgFile::Load(FILE* stream) {
    TOVRResult result = TOVR_E_INVALID_ARGUMENT;
    if (stream == nullptr) return result;
    // Declared outside the try block, so that the number of the last line dealt with survives an
    // exception from ReadLines.
    long handled = 0;
    bool outOfMemory = false;
    try {
        ReadLines(stream, handled);
    } catch (std::bad_alloc const&) {
        // A line read whole that cannot be kept loses the keys after it as surely as one that
        // cannot be read; the line's buffer is free again here.
        outOfMemory = true;
    }
    if (outOfMemory) FlagReadError(handled, ENOMEM);
    // The error list is not cleared between calls, so errors from an earlier load or a refused
    // getter also make this one report failure.
    result = _errors.size() > 0 || _unrecordedErrors > 0 ? TOVR_E_FAILURE : TOVR_S_SUCCESS;
    return result;
}

void TOVRCfgFile::FlagReadError(long lineNumber, int error) {
    char reason[256] = "the stream reports an error";
    // This form of strerror_r returns the message, which need not be in the buffer passed, so the
    // returned pointer is the one to use. With no error number the preset text serves.
    char const* const text = error != 0 ? strerror_r(error, reason, sizeof reason) : reason;
    flagError("Read error after line %ld: %s.", lineNumber, text);
}

void TOVRCfgFile::ReadLines(FILE* stream, long& handled) {
    // Keys before the first heading go into the section with the empty name. Sections that exist
    // already are continued, so after a second load a key from the first still wins over one of
    // the same name.
    TOVRCfgFileSection* current = createSection("");
    long lineNumber = 0;
    char* raw = nullptr;
    std::size_t capacity = 0;
    std::unique_ptr<char, FreeDeleter> buffer;
    for (;;) {
        handled = lineNumber;
        // Reaching the end of the stream need not set errno, so an old value has to be cleared or
        // it could be reported as the cause.
        errno = 0;
        ssize_t const read = getline(&raw, &capacity, stream);
        int const readError = errno;
        // getline may have moved the buffer even when it reads nothing more.
        buffer.release();
        buffer.reset(raw);
        if (read < 0) {
            // getline gives -1 at the end of the stream, but also for a line it found no memory
            // for and for a failed read, and the keys after those would be lost without a word.
            if (std::ferror(stream) || !std::feof(stream)) FlagReadError(lineNumber, readError);
            break;
        }
        ++lineNumber;
        std::size_t end = static_cast<std::size_t>(read);
        bool const holdsNul = std::memchr(raw, '\0', end) != nullptr;
        if (holdsNul) end = std::strlen(raw);
        // Trimmed in place: the line's own bytes, its length known.
        std::size_t begin = 0;
        while (begin < end && IsBlank(raw[begin]))
            ++begin;
        while (end > begin && IsBlank(raw[end - 1]))
            --end;
        // In range even for an untrimmed line, since getline stores a terminator after the bytes
        // it counts.
        raw[end] = '\0';
        char* const text = raw + begin;
        std::size_t const length = end - begin;
        if (holdsNul) {
            // The text after the NUL would be lost without a word.
            flagError("Incorrect syntax: line %ld:%.1023s *** NUL character in the line.",
                      lineNumber, text);
            continue;
        }
        // Comments are recognised at the start of a line only: "a=1 # x" gives the value "1 # x".
        if (length == 0 || text[0] == '#' || text[0] == ';') continue;
        if (text[0] == '[') {
            // The last bracket closes the name, so "[a]b]" names "a]b", and text after that
            // bracket is ignored. A heading without one leaves the current section in place for
            // the keys that follow.
            char* const close = std::strrchr(text, ']');
            if (close == nullptr) {
                flagError("Incorrect syntax: line %ld:%.1023s *** \"[section name]' expected.",
                          lineNumber, text);
                continue;
            }
            *close = '\0';
            removeWhiteSpaces(text + 1);
            current = createSection(text + 1);
            continue;
        }
        // '=' takes precedence wherever it stands: "a:b=c" gives the key "a:b" and the value "c".
        // ':' separates only in a line without '='.
        auto* separator = static_cast<char*>(std::memchr(text, '=', length));
        if (separator == nullptr) separator = static_cast<char*>(std::memchr(text, ':', length));
        // The line is trimmed at both ends: the key is empty only when the line starts with the
        // separator, the value only when it ends with it.
        if (separator == nullptr || separator == text || separator == text + length - 1) {
            flagError("Incorrect syntax: line %ld:%.1023s *** \"key=value\" expected", lineNumber,
                      text);
            continue;
        }
        std::size_t keyLength = static_cast<std::size_t>(separator - text);
        // No lower bound is needed: the trimmed line starts with a character that is not blank,
        // and the separator is not the first one.
        while (IsBlank(text[keyLength - 1]))
            --keyLength;
        char const* value = separator + 1;
        // This stops inside the line, because its last character is not blank and comes after the
        // separator.
        while (IsBlank(*value))
            ++value;
        // The key's constructor splits at commas without trimming, so "k = 1, 2" gives the values
        // "1" and " 2".
        current->AddKey(std::string_view(text, keyLength),
                        std::string_view(value, static_cast<std::size_t>(text + length - value)));
    }
}

char const* TOVRCfgFile::GetErrorMessage(int index) const {
    if (index >= 0 && index < _errors.size()) return _errors[index];
    // The index just past the recorded texts stands for the summary of the errors that were only
    // counted. Its text is rebuilt by each such call, so a pointer from an earlier call should not
    // be kept.
    if (index != _errors.size() || _unrecordedErrors == 0) return nullptr;
    _unrecordedText =
        "Too many errors: " + std::to_string(_unrecordedErrors) + " more not recorded.";
    return _unrecordedText.c_str();
}

TOVRCfgFileSection* TOVRCfgFile::createSection(char const* name) {
    TOVRCfgFileSection* section = findSection(name);
    if (section != nullptr) return section;
    auto made = std::make_unique<TOVRCfgFileSection>(name);
    // Room first: once the section is in the list, indexing it cannot fail.
    ReserveSectionSlot();
    // Listed before it is indexed: if the list cannot grow, the section is freed and no slot
    // points to it.
    _sections.add(made.get());
    IndexSection(made.get());
    return made.release();
}

namespace {

std::string_view NameOf(TOVRCfgFileSection const* section) {
    char const* const name = section->GetSectionName();
    return name != nullptr ? std::string_view(name) : std::string_view();
}

std::size_t SlotOf(std::string_view name, std::size_t slotCount) {
    // The mask replaces a modulo and needs a slot count that is a power of two, which
    // ReserveSectionSlot keeps by starting at 16 and doubling.
    return std::hash<std::string_view>()(name) & (slotCount - 1);
}

} // namespace

// Keeps the table at most half full, so that a probe always meets an empty slot. With 16 slots the
// eighth section still fits (16 <= 16); the ninth would need 18, so the table grows to 32.
void TOVRCfgFile::ReserveSectionSlot() {
    std::size_t const used = static_cast<std::size_t>(_sections.size());
    if ((used + 1) * 2 <= _sectionSlots.size()) return;
    std::vector<TOVRCfgFileSection*> slots(std::max<std::size_t>(16, _sectionSlots.size() * 2),
                                           nullptr);
    // After the swap, slots holds the old table, whose sections are entered again because their
    // places depend on the new size.
    _sectionSlots.swap(slots);
    for (TOVRCfgFileSection* indexed : slots)
        if (indexed != nullptr) IndexSection(indexed);
}

// Linear probing from the hashed slot, wrapping at the end. It checks neither for room nor for
// duplicates, so ReserveSectionSlot and findSection must come first, as in createSection.
void TOVRCfgFile::IndexSection(TOVRCfgFileSection* section) {
    std::size_t at = SlotOf(NameOf(section), _sectionSlots.size());
    while (_sectionSlots[at] != nullptr)
        at = (at + 1) & (_sectionSlots.size() - 1);
    _sectionSlots[at] = section;
}

TOVRCfgFileSection* TOVRCfgFile::findSection(char const* name) const {
    if (_sectionSlots.empty()) return nullptr;
    // A null name finds the section with the empty name, the one for keys before any heading.
    std::string_view const wanted = name != nullptr ? std::string_view(name) : std::string_view();
    // Names are unique: createSection adds none that is there already.
    for (std::size_t at = SlotOf(wanted, _sectionSlots.size()); _sectionSlots[at] != nullptr;
         at = (at + 1) & (_sectionSlots.size() - 1))
        if (NameOf(_sectionSlots[at]) == wanted) return _sectionSlots[at];
    return nullptr;
}

void TOVRCfgFile::removeWhiteSpaces(char* text) {
    if (text == nullptr) return;
    char const* begin = text;
    while (IsBlank(*begin))
        ++begin;
    std::size_t length = std::strlen(begin);
    while (length > 0 && IsBlank(begin[length - 1]))
        --length;
    // The two ranges may overlap, which memcpy does not allow.
    if (begin != text) std::memmove(text, begin, length);
    text[length] = '\0';
}

void TOVRCfgFile::flagError(char const* format, ...) {
    // The cap bounds the memory a badly broken file can take; errors beyond it are still counted,
    // so Load still fails.
    if (_errors.size() >= kMaxErrorTexts) {
        ++_unrecordedErrors;
        return;
    }
    // Fits the messages of ReadLines: they cut the line at 1023 characters, and the words around
    // it with a 19-digit line number add at most 74. Anything longer is truncated by vsnprintf.
    char message[1124];
    va_list arguments;
    va_start(arguments, format);
    int const written = std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // A message that cannot be formatted is recorded as empty, so that the error still counts.
    if (written < 0) message[0] = '\0';
    _errors.add(Gk_String(message));
}

TOVRCfgFileKey const* TOVRCfgFile::Find(char const* key, char const* section) const {
    TOVRCfgFileSection const* const found = findSection(section);
    return found != nullptr ? found->findKey(key) : nullptr;
}

int TOVRCfgFile::GetArraySize(char const* key, char const* section) const {
    TOVRCfgFileKey const* const found = Find(key, section);
    return found != nullptr ? found->GetNumValues() : 0;
}

bool TOVRCfgFile::ExistKey(char const* key, char const* section) const {
    return Find(key, section) != nullptr;
}

// Returns false so that a getter can record the error and fail in one statement, with the caller's
// value untouched.
bool TOVRCfgFile::Refuse(char const* key, char const* expected) {
    flagError("Incorrect syntax: key:%s *** %s expected.",
              TOVROptionsAscii(TOVRString(key)).c_str(), expected);
    return false;
}

namespace {

// An index out of range reads as an empty text, which the bool, logical, integer and double
// getters refuse with an error.
char const* ValueText(TOVRCfgFileKey const* key, int index) {
    char const* const value = key->GetNarrowValue(index);
    return value != nullptr ? value : "";
}

// The integer of a text of the integer syntax whose value fits an int.
bool IntegerOf(char const* text, long& value) {
    if (*text == '\0') return false;
    Gk_StringParser parser(text, -1);
    if (!parser.isInteger(0)) return false;
    value = parser.intValue();
    // The range must be tested on the long, before GetInt casts it to int and changes a value that
    // does not fit.
    return value >= INT_MIN && value <= INT_MAX;
}

} // namespace

// A missing key gives false without an error, a value of the wrong form gives false with one. The
// output is written on success only, so a caller can preset its default.
bool TOVRCfgFile::GetBool(char const* key, bool& value, int index, char const* section) {
    TOVRCfgFileKey const* const found = Find(key, section);
    if (found == nullptr) return false;
    char const* const text = ValueText(found, index);
    if (EqualsIgnoringAsciiCase(text, "true"))
        value = true;
    else if (EqualsIgnoringAsciiCase(text, "false"))
        value = false;
    else
        return Refuse(key, "bool value \"true\" or \"false\"");
    return true;
}

bool TOVRCfgFile::GetLogical(char const* key, int& value, int index, char const* section) {
    TOVRCfgFileKey const* const found = Find(key, section);
    if (found == nullptr) return false;
    char const* const text = ValueText(found, index);
    long number = 0;
    if (EqualsIgnoringAsciiCase(text, "true"))
        value = 1;
    else if (EqualsIgnoringAsciiCase(text, "false"))
        value = 0;
    else if (IntegerOf(text, number) && (number == 0 || number == 1))
        value = static_cast<int>(number);
    else
        return Refuse(key, "integer \"0\" or \"1\" or string \"TRUE\" or \"FALSE\"");
    return true;
}

bool TOVRCfgFile::GetInt(char const* key, int& value, int index, char const* section) {
    TOVRCfgFileKey const* const found = Find(key, section);
    if (found == nullptr) return false;
    long number = 0;
    if (!IntegerOf(ValueText(found, index), number)) return Refuse(key, "integer value");
    value = static_cast<int>(number);
    return true;
}

bool TOVRCfgFile::GetDouble(char const* key, double& value, int index, char const* section) {
    TOVRCfgFileKey const* const found = Find(key, section);
    if (found == nullptr) return false;
    char const* const text = ValueText(found, index);
    Gk_StringParser parser(text, -1);
    // The empty text is tested first, so a missing value is refused whatever the parser makes of
    // it.
    if (*text == '\0' || !parser.isReal(0)) return Refuse(key, "double value");
    value = parser.realValue();
    return true;
}

bool TOVRCfgFile::GetString(char const* key, TOVRString& value, int index,
                            char const* section) const {
    TOVRCfgFileKey const* const found = Find(key, section);
    if (found == nullptr) return false;
    // Only a missing key gives false. An index out of range gives true with a default-constructed
    // text, and no error is recorded, so callers that care should check GetArraySize first.
    value = found->GetValue(index);
    return true;
}
