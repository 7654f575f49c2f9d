/*
 * Runs one set of typed tests against both the format reader and the format writer, with the mock
 * types supplied by the Side parameter. A format keeps separate header, file info and data lists
 * of sections; the GetNext calls walk a list with its cursor and need a buffer, while the entity
 * list calls join the sections' entities and need neither. The fixture owns the sections and
 * entities and passes plain pointers to the format, so they have to outlive it.
 */
#include "TOVRFormatReader.h"

#include "FrameworkTestSupport.h"
#include "TOVRDefaultTxtBuffer.h"
#include "TOVREventRecorder.h"
#include "TOVRFormatWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tovrtest::CallLog;

namespace {

// The section lists of the format reader and of the format writer are one behaviour.
template <class Side>
class FormatLists : public ::testing::Test {
protected:
    using MockSection = typename Side::MockSection;
    using MockEntity = typename Side::MockEntity;

    FormatLists() {
        // Held by a handle, as a driver would hold it.
        _format = new typename Side::MockFormat(_log);
        // The plain pointer gives access to the mock's own methods, while the handle holds the
        // reference that keeps the format alive for the test.
        _handle = _format;
    }

    // Builds a section with the named entities and keeps ownership of them in the fixture. The
    // vectors hold unique pointers, so the addresses given out stay valid when a later call makes
    // a vector grow.
    MockSection* Section(char const* name, std::vector<char const*> const& entities) {
        _sections.push_back(std::make_unique<MockSection>(name, _log));
        for (char const* entity : entities) {
            _entities.push_back(std::make_unique<MockEntity>(entity, TOVR_S_SUCCESS, _log));
            _sections.back()->Add(_entities.back().get());
        }
        return _sections.back().get();
    }

    // The names of the listed entities, in list order.
    static std::string Names(TOVRDynamicArray<typename Side::Entity*> const& list) {
        std::string names;
        for (int i = 0; i < list.size(); ++i)
            names += (i == 0 ? "" : " ") + static_cast<MockEntity*>(list[i])->Name();
        return names;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // handle lets go of the format while the sections, entities and log it refers to still exist.
    CallLog _log;
    std::vector<std::unique_ptr<MockSection>> _sections;
    std::vector<std::unique_ptr<MockEntity>> _entities;
    typename Side::MockFormat* _format;
    typename Side::FormatHandle _handle;
};

TYPED_TEST_SUITE(FormatLists, tovrtest::Sides);

TYPED_TEST(FormatLists, NoSectionWithoutABuffer) {
    auto* const s1 = this->Section("s1", {});
    auto* const s2 = this->Section("s2", {});
    this->_format->AddHeader(s1);
    this->_format->AddHeader(s2);
    // The same section may stand in two lists; s1 is later returned from both.
    this->_format->AddFileInfo(s1);
    this->_format->AddData(s2);
    EXPECT_EQ(this->_format->GetNextHeaderSection(), nullptr);
    EXPECT_EQ(this->_format->GetNextFileInfoSection(), nullptr);
    EXPECT_EQ(this->_format->GetNextDataSection(), nullptr);
    // Nothing moved while there was no buffer.
    this->_format->SetBuffer(tovrtest::SomeBuffer());
    // The walk starts at s1, so the calls made without a buffer did not use up a section. Past the
    // end, repeated calls go on giving null and do not start over.
    EXPECT_EQ(this->_format->GetNextHeaderSection(), s1);
    EXPECT_EQ(this->_format->GetNextHeaderSection(), s2);
    EXPECT_EQ(this->_format->GetNextHeaderSection(), nullptr);
    EXPECT_EQ(this->_format->GetNextHeaderSection(), nullptr);
    // Each list has a cursor of its own.
    EXPECT_EQ(this->_format->GetNextFileInfoSection(), s1);
    EXPECT_EQ(this->_format->GetNextFileInfoSection(), nullptr);
    EXPECT_EQ(this->_format->GetNextDataSection(), s2);
    EXPECT_EQ(this->_format->GetNextDataSection(), nullptr);
}

TYPED_TEST(FormatLists, ANegativeCursorIsAListWalkedToItsEnd) {
    this->_format->SetBuffer(tovrtest::SomeBuffer());
    // With a buffer and a section in place, only the negative cursor can be the reason for the
    // null result below.
    this->_format->AddHeader(this->Section("s1", {}));
    this->_format->SetHeaderCursor(-1);
    EXPECT_EQ(this->_format->GetNextHeaderSection(), nullptr);
}

TYPED_TEST(FormatLists, EntityListsJoinTheSectionsInOrderWithoutMovingCursors) {
    auto* const first = this->Section("s1", {"a", "b"});
    auto* const second = this->Section("s2", {"c"});
    this->_format->AddHeader(first);
    this->_format->AddHeader(second);
    this->_format->AddFileInfo(this->Section("s3", {"i"}));
    // Joining works before a buffer is set, unlike the GetNext calls.
    EXPECT_EQ(this->Names(this->_format->GetHeaderEntityList()), "a b c");
    EXPECT_EQ(this->Names(this->_format->GetFileInfoEntityList()), "i");
    EXPECT_EQ(this->_format->GetDataEntityList().size(), 0);
    this->_format->SetBuffer(tovrtest::SomeBuffer());
    EXPECT_EQ(this->Names(this->_format->GetHeaderEntityList()), "a b c");
    // Neither the format's cursor nor the sections' moved.
    EXPECT_EQ(this->_format->GetNextHeaderSection(), first);
    EXPECT_EQ(first->Cursor(), 0);
    EXPECT_EQ(second->Cursor(), 0);
    // The joined list is an array of its own.
    TOVRDynamicArray<typename TypeParam::Entity*> joined = this->_format->GetHeaderEntityList();
    joined.clear();
    EXPECT_EQ(this->Names(this->_format->GetHeaderEntityList()), "a b c");
}

TYPED_TEST(FormatLists, DestroyingTheFormatLeavesItsSectionsAlone) {
    auto* const section = this->Section("s1", {"a"});
    // A second format is used because the fixture's own handle would keep _format alive until the
    // test is over.
    typename TypeParam::MockFormat* const format = new typename TypeParam::MockFormat(this->_log);
    format->AddData(section);
    {
        typename TypeParam::FormatHandle const handle(format);
        // The block's handle is the only reference, so leaving the block destroys the format.
        EXPECT_EQ(format->GetReferenceCount(), 1);
    }
    // The section and its list are still there (ASan would see a use after free).
    EXPECT_EQ(TypeParam::Count(*section), 1);
    // The format took no reference to the section when it was added, which is why the section's
    // owner must keep it alive.
    EXPECT_EQ(section->GetReferenceCount(), 0);
}

TYPED_TEST(FormatLists, BaseHooksAreNotImplemented) {
    // The base object lives on the stack and must not be given to a handle, which would destroy it
    // on its last release. The count of 0 confirms that none holds it.
    typename TypeParam::Format base{TOVRFileHandle()};
    EXPECT_EQ(base.GetReferenceCount(), 0);
    EXPECT_EQ(base.PreprocessData(), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_EQ(base.Resolve(), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_EQ(TypeParam::BaseRelease(base), TOVR_E_NOT_IMPLEMENTED);
}

TYPED_TEST(FormatLists, ResetBufferToPositionMovesTheBufferOrSaysWhyNot) {
    // Without a buffer there is nothing to move.
    EXPECT_EQ(this->_format->ResetBufferToPosition(0), TOVR_E_FAILURE);

    TOVRBufferHandle const buffer = tovrtest::SomeBuffer();
    this->_format->SetBuffer(buffer);
    EXPECT_EQ(this->_format->ResetBufferToPosition(7), TOVR_S_SUCCESS);
    unsigned long long offset = 0;
    buffer->GetOffset(offset);
    EXPECT_EQ(offset, 7u);

    // Recording starts after the successful move, so the single event expected below belongs to
    // the refused one.
    TOVREventRecorder events;
    // Ten bytes past the end of the file is refused, and the offset stays at the 7 set before.
    EXPECT_EQ(this->_format->ResetBufferToPosition(buffer->GetFileSize() + 10), TOVR_E_FAILURE);
    buffer->GetOffset(offset);
    EXPECT_EQ(offset, 7u);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_NE(events.Report(0).find("Offset Index beyond file length!!!"), std::string::npos);
}

} // namespace
