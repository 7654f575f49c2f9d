// Test helpers for the translation framework: entity, section and format readers and writers
// that record their calls in one shared log ("a1 a2 D1.pre ..."), with the results they are
// told to give, and traits that let one suite run over the reader and the writer side.
#ifndef FRAMEWORKTESTSUPPORT_H
#define FRAMEWORKTESTSUPPORT_H

#include "TOVRDefaultTxtBuffer.h"
#include "TOVRFormatReader.h"
#include "TOVRFormatWriter.h"
#include "TOVRReader.h"
#include "TOVRWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tovrtest {

// The calls in order, separated by blanks.
class CallLog {
public:
    // A blank goes in only between calls, so Add("a1") then Add("D1.pre") gives "a1 D1.pre" with
    // nothing before or after it, and a test can compare the whole text with one literal.
    void Add(std::string const& call) {
        if (!_text.empty()) _text += ' ';
        _text += call;
    }
    std::string const& Text() const { return _text; }
    void Clear() { _text.clear(); }

private:
    std::string _text;
};

// A small text buffer to give the framework something to hold.
inline TOVRBufferHandle SomeBuffer() {
    // Static, so the bytes outlive every buffer made from them whether or not the buffer copies
    // them.
    static unsigned char const bytes[] = "0123456789";
    // The array has 11 elements with its terminating zero; the length 10 leaves that zero out of
    // the buffer.
    return TOVRBufferHandle(new TOVRDefaultTxtBuffer(bytes, 10));
}

// Holds what the reader and writer entities share; the derived classes only forward their own
// virtual method to Record. The log is kept by reference, so it must outlive the entity.
template <class Base>
class RecordingEntity : public Base {
public:
    RecordingEntity(std::string name, TOVRResult result, CallLog& log)
        : Base(TOVRBufferHandle()), _name(std::move(name)), _result(result), _log(log) {}

    std::string const& Name() const { return _name; }

protected:
    TOVRResult Record() {
        // Logged before the result is returned, so an entity told to fail still shows in the log
        // as having been called.
        _log.Add(_name);
        return _result;
    }

private:
    std::string _name;
    TOVRResult _result;
    CallLog& _log;
};

class RecordingEntityReader : public RecordingEntity<TOVREntityReader> {
public:
    using RecordingEntity::RecordingEntity;
    TOVRResult ReadEntity() override { return Record(); }
};

class RecordingEntityWriter : public RecordingEntity<TOVREntityWriter> {
public:
    using RecordingEntity::RecordingEntity;
    TOVRResult WriteEntity() override { return Record(); }
};

// A section whose hooks log "<name>.pre" and "<name>.post" and answer hookResult; PreProcess
// keeps the format pointer it was given.
template <class Base, class Entity, class Format>
class RecordingSection : public Base {
public:
    // Hooks answer with a failure unless the test passes another result, so a test that needs them
    // to succeed must say so. Each section gets a buffer of its own, and the log must outlive the
    // section.
    RecordingSection(std::string name, CallLog& log, TOVRResult hookResult = TOVR_E_FAILURE)
        : Base(SomeBuffer()), _name(std::move(name)), _log(log), _hookResult(hookResult) {}

    // The section's list stores the pointer itself, not a copy of the entity, so entities are
    // logged under the names they were built with.
    void Add(Entity* entity) { List().add(entity); }
    // Base is a template parameter, so its members are found only through this->. The value is
    // stored unchecked, which lets a test place the cursor outside the list too.
    void SetCursor(int cursor) { this->_cursor = cursor; }
    int Cursor() const { return this->_cursor; }
    // Null until PreProcess has run, then the format of the latest call.
    Format* SeenFormat() const { return _seenFormat; }

    TOVRResult PreProcess(Format* format) override {
        _seenFormat = format;
        _log.Add(_name + ".pre");
        return _hookResult;
    }
    TOVRResult PostProcess() override {
        _log.Add(_name + ".post");
        return _hookResult;
    }

private:
    TOVRDynamicArray<Entity*>& List() {
        // The choice is made at compile time because each base is only asked for its own list;
        // with a plain if, both member names would have to exist in both bases. Any Base other
        // than TOVRSectionReader takes the writer branch. The list is returned by reference so
        // that Add changes the section's own list.
        if constexpr (std::is_same_v<Base, TOVRSectionReader>)
            return this->_entityReaders;
        else
            return this->_entityWriters;
    }

    std::string _name;
    CallLog& _log;
    TOVRResult _hookResult;
    Format* _seenFormat = nullptr;
};

// A format whose hooks log "Pre", "Resolve" and "Release" and answer hookResult.
template <class Base, class Section>
class RecordingFormat : public Base {
public:
    // The base starts with an empty file handle, so no file is involved; a test that needs a
    // buffer gives it through SetBuffer. As with sections, hooks fail by default.
    RecordingFormat(CallLog& log, TOVRResult hookResult = TOVR_E_FAILURE)
        : Base(TOVRFileHandle()), _log(log), _hookResult(hookResult) {}

    void SetBuffer(TOVRBufferHandle const& buffer) { this->_buffer = buffer; }
    void AddHeader(Section* section) { this->_headerSections.add(section); }
    void AddFileInfo(Section* section) { this->_fileInfoSections.add(section); }
    void AddData(Section* section) { this->_dataSections.add(section); }
    int FileInfoCursor() const { return this->_fileInfoCursor; }
    void SetHeaderCursor(int cursor) { this->_headerCursor = cursor; }

    TOVRResult PreprocessData() override {
        _log.Add("Pre");
        return _hookResult;
    }
    TOVRResult Resolve() override {
        _log.Add("Resolve");
        return _hookResult;
    }

protected:
    // The release hook has a different name on each side, so the derived classes override theirs
    // and forward here. Both sides then log the same word, and one expected text serves both.
    TOVRResult Release() {
        _log.Add("Release");
        return _hookResult;
    }

private:
    CallLog& _log;
    TOVRResult _hookResult;
};

class RecordingFormatReader : public RecordingFormat<TOVRFormatReader, TOVRSectionReader> {
public:
    using RecordingFormat::RecordingFormat;
    TOVRResult ReleaseEntityReaders() override { return Release(); }
};

class RecordingFormatWriter : public RecordingFormat<TOVRFormatWriter, TOVRSectionWriter> {
public:
    using RecordingFormat::RecordingFormat;
    TOVRResult ReleaseEntityWriters() override { return Release(); }
};

// One side of the framework, so that a typed suite checks reading and writing alike.
struct ReaderSide {
    using Entity = TOVREntityReader;
    using MockEntity = RecordingEntityReader;
    using Section = TOVRSectionReader;
    using MockSection = RecordingSection<TOVRSectionReader, TOVREntityReader, TOVRFormatReader>;
    using Format = TOVRFormatReader;
    using MockFormat = RecordingFormatReader;
    using FormatHandle = TOVRFormatReaderHandle;
    using Driver = TOVRReader;

    static TOVRResult Walk(Section& section) { return section.Read(); }
    static TOVRResult Header(Driver& driver) { return driver.ReadHeaderSection(); }
    static TOVRResult FileInfo(Driver& driver) { return driver.ReadFileInfoSection(); }
    static TOVRResult Data(Driver& driver) { return driver.ReadDataSection(); }
    static TOVRResult Release(Driver& driver) { return driver.ReleaseEntityReaders(); }
    // Called on the format directly, not through the driver as Release is. The call is virtual, so
    // a MockFormat passed here still logs "Release".
    static TOVRResult BaseRelease(Format& format) { return format.ReleaseEntityReaders(); }
    static int Count(Section& section) { return section.GetEntityReaderCount(); }
};

// Must offer the same names as ReaderSide with matching signatures, since a typed suite compiles
// the same test body against both; a member added to one is needed in the other.
struct WriterSide {
    using Entity = TOVREntityWriter;
    using MockEntity = RecordingEntityWriter;
    using Section = TOVRSectionWriter;
    using MockSection = RecordingSection<TOVRSectionWriter, TOVREntityWriter, TOVRFormatWriter>;
    using Format = TOVRFormatWriter;
    using MockFormat = RecordingFormatWriter;
    using FormatHandle = TOVRFormatWriterHandle;
    using Driver = TOVRWriter;

    static TOVRResult Walk(Section& section) { return section.Write(); }
    static TOVRResult Header(Driver& driver) { return driver.WriteHeaderSection(); }
    static TOVRResult FileInfo(Driver& driver) { return driver.WriteFileInfoSection(); }
    static TOVRResult Data(Driver& driver) { return driver.WriteDataSection(); }
    static TOVRResult Release(Driver& driver) { return driver.ReleaseEntityWriters(); }
    static TOVRResult BaseRelease(Format& format) { return format.ReleaseEntityWriters(); }
    static int Count(Section& section) { return section.GetEntityWriterCount(); }
};

// Both sides; the test names name them by their types.
using Sides = ::testing::Types<ReaderSide, WriterSide>;

} // namespace tovrtest

#endif
