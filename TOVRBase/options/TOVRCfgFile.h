// TOVRCfgFile: the reader of line-oriented configuration files: an unnamed top section and named
// sections in brackets, keys with comma-separated values, '#' and ';' comments. Syntax errors are
// recorded with their line numbers and the read goes on; typed getters record an error for a
// value of the wrong form. With its sections (TOVRCfgFileSection) and keys (TOVRCfgFileKey).
#ifndef TOVRCFGFILE_H
#define TOVRCFGFILE_H

#include "Gk_String.h"
#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"
#include "TOVRResult.h"
#include "TOVRString.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TOVRFilePath;

// A key with its values, in file order. Name and values are narrow text of the default code
// page, decoded when asked for.
class TOVRBASE_EXPORT TOVRCfgFileKey {
public:
    // Null is the empty name.
    explicit TOVRCfgFileKey(char const* name);
    virtual ~TOVRCfgFileKey();
    TOVRCfgFileKey(TOVRCfgFileKey const&) = delete;
    TOVRCfgFileKey& operator=(TOVRCfgFileKey const&) = delete;

    // Null appends the empty value.
    void AppendValue(char const* value);
    TOVRString GetName() const;
    // The empty text outside 0..GetNumValues()-1.
    TOVRString GetValue(int index) const;
    // Every value, joined with ','; the empty text when there is none.
    TOVRString GetAllValues() const;
    int GetNumValues() const { return _valueCount; }

    // The narrow forms, as read.
    char const* GetNarrowName() const { return _text.get(); }
    // Null outside 0..GetNumValues()-1.
    char const* GetNarrowValue(int index) const;

private:
    friend class TOVRCfgFileSection;
    // A key line's parts: the name, and the value text split at every ','.
    TOVRCfgFileKey(std::string_view name, std::string_view values);
    void Append(std::string_view value);

    // The name and every value, each followed by a NUL: one block for a key, however many
    // values it has, and nothing else on the heap while the key is only held.
    std::unique_ptr<char[]> _text;
    std::size_t _size; // of _text, the NULs included
    int _valueCount;
    // Where each value starts, found when a value past the first is first asked for.
    mutable std::unique_ptr<std::size_t[]> _valueStarts;
    mutable std::unique_ptr<TOVRString> _name;
};

// A section: its name (narrow, empty for the top section) and its keys in file order; keys of
// one name are all kept.
class TOVRBASE_EXPORT TOVRCfgFileSection {
public:
    // Null is the empty name.
    explicit TOVRCfgFileSection(char const* name);
    virtual ~TOVRCfgFileSection();
    TOVRCfgFileSection(TOVRCfgFileSection const&) = delete;
    TOVRCfgFileSection& operator=(TOVRCfgFileSection const&) = delete;

    // Always a new key, appended.
    TOVRCfgFileKey* createKey(char const* name);
    // The first key of exactly that name (letter case counts), or null.
    TOVRCfgFileKey* findKey(char const* name) const;
    Gk_String const& GetSectionName() const { return _name; }
    int GetNumKeys() const { return static_cast<int>(_keys.size()); }
    // Null outside 0..GetNumKeys()-1.
    TOVRCfgFileKey* GetKey(int index) const;

private:
    friend class TOVRCfgFile;
    TOVRCfgFileKey* AddKey(std::string_view name, std::string_view values);

    Gk_String _name;
    // A vector, which allocates nothing until the first key: a file may hold many sections
    // without keys.
    std::vector<TOVRCfgFileKey*> _keys;
};

// Errors are never cleared: once one is recorded (by a Load or a getter), every later Load of the
// object reports TOVR_E_FAILURE too. The texts of the first kMaxErrorTexts errors are kept; the
// errors after them are counted, and one more text, the last, says how many there were: a file
// of bad lines would otherwise hold many times its own size in messages. Loading again adds to
// what the object holds: sections of one name merge, keys are appended. Section names compare as
// exact bytes, key names as exact text.
class TOVRBASE_EXPORT TOVRCfgFile {
public:
    TOVRCfgFile();
    virtual ~TOVRCfgFile();
    TOVRCfgFile(TOVRCfgFile const&) = delete;
    TOVRCfgFile& operator=(TOVRCfgFile const&) = delete;

    // TOVR_E_INVALID_ARGUMENT for an empty path, TOVR_E_FILE_OPEN when the file cannot be
    // opened or is not a regular file (a directory, a FIFO, a device: never read, so never
    // waited for); otherwise Load of the stream, which is then closed.
    TOVRResult Load(TOVRFilePath const& path);
    // From the stream's position to its end, lines of any length. A line is trimmed of spaces,
    // tabs, line feeds and carriage returns; empty lines and those starting with '#' or ';' are
    // skipped. "[name]" (the name up to the last ']', trimmed) makes a section current; any
    // other line is "key=value" (or, without '=', "key:value"), the value split at every ','
    // into untrimmed values. A header without ']', a key line without separator or with an empty
    // key or value, and a line holding a NUL character are recorded as errors and skipped. A read
    // that fails (a failed read of the stream, a line there is no memory for) ends the read with
    // an error recorded: only the stream's end is taken for the end. TOVR_E_FAILURE when any
    // error has ever been recorded, else TOVR_S_SUCCESS; TOVR_E_INVALID_ARGUMENT for a null
    // stream. The stream stays open.
    TOVRResult Load(FILE* stream);

    // The most error texts a file keeps; a thousand messages are more than anyone reads.
    static constexpr int kMaxErrorTexts = 1000;

    // The error texts kept, and the one that counts the rest when there are more.
    int GetErrorCount() const { return _errors.size() + (_unrecordedErrors > 0 ? 1 : 0); }
    // Null outside 0..GetErrorCount()-1. The text that counts the errors past kMaxErrorTexts
    // changes as more are recorded.
    char const* GetErrorMessage(int index) const;

    // The section of that name (null: the top section ""), appended when absent.
    TOVRCfgFileSection* createSection(char const* name);
    // The first section of exactly that name, or null; found by its hash, whatever the number of
    // sections.
    TOVRCfgFileSection* findSection(char const* name) const;
    // Trims leading and trailing space, tab, line feed and carriage return in place, moving the
    // text to the start of the buffer; null does nothing.
    static void removeWhiteSpaces(char* text);
    // Records a printf-formatted message (cut to 1123 characters); past kMaxErrorTexts, counts
    // it. Pass texts from a file as arguments, never as the format.
    void flagError(char const* format, ...) __attribute__((format(printf, 2, 3)));

    // In all of these a null section is the top section, and the first key of the name counts.
    // The number of values of the key; 0 when the section or key is missing.
    int GetArraySize(char const* key, char const* section = nullptr) const;
    bool ExistKey(char const* key, char const* section = nullptr) const;
    // The value at index (the empty text past the last value or for a negative index) read as
    // "true"/"false" in any case; as "TRUE"/"FALSE" in any case or an integer 0 or 1; as an
    // integer (decimal, "0x" hexadecimal, leading-0 octal) in the int range; as a real. True with
    // the output written when it reads; a missing section or key gives false without an error;
    // a value of another form gives false and records an error naming the key. The output is
    // written only on success.
    bool GetBool(char const* key, bool& value, int index = 0, char const* section = nullptr);
    bool GetLogical(char const* key, int& value, int index = 0, char const* section = nullptr);
    bool GetInt(char const* key, int& value, int index = 0, char const* section = nullptr);
    bool GetDouble(char const* key, double& value, int index = 0, char const* section = nullptr);
    // The value at index, or the empty text past the last value; true whenever the key exists.
    // Never records an error.
    bool GetString(char const* key, TOVRString& value, int index = 0,
                   char const* section = nullptr) const;

private:
    // The parse of Load; handled counts the lines taken in whole, also when an allocation fails
    // and the parse ends with std::bad_alloc.
    void ReadLines(FILE* stream, long& handled);
    void FlagReadError(long lineNumber, int error);
    TOVRCfgFileKey const* Find(char const* key, char const* section) const;
    bool Refuse(char const* key, char const* expected);

    // Makes room in the index for one more section (the only step that may fail), then puts a
    // section into it.
    void ReserveSectionSlot();
    void IndexSection(TOVRCfgFileSection* section);

    TOVRDynamicArray<TOVRCfgFileSection*> _sections;
    TOVRDynamicArray<Gk_String> _errors;
    // The sections by the hash of their names: open addressing, a power-of-two number of slots
    // (none before the first section), at most half of them in use.
    std::vector<TOVRCfgFileSection*> _sectionSlots;
    long long _unrecordedErrors = 0;
    mutable std::string _unrecordedText;
};

#endif
