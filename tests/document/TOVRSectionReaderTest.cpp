/*
 * Checks how a section walks its list of entities: mock entities return chosen results, and a
 * shared log records the order in which they were called. The typed tests run once per side in
 * tovrtest::Sides, with TypeParam supplying the mock types and the Walk and Count calls. Fill
 * creates the entities and the fixture owns them; a section holds raw pointers, so entities must
 * outlive any walk over them. The section's cursor keeps its place between walks, so a list is
 * walked again only after the cursor is set back. A plain test at the end covers the defaults of
 * the entity reader.
 */
#include "TOVRSectionReader.h"

#include "FrameworkTestSupport.h"
#include "TOVRSectionWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tovrtest::CallLog;

namespace {

// The section walk of the readers and of the writers is one behaviour: one suite checks both.
template <class Side>
class SectionWalk : public ::testing::Test {
protected:
    // The fixture depends on the template parameter, so the tests must reach its members through
    // this->.
    typename Side::MockSection& Section() { return _section; }

    // Adds one entity per result, named e0, e1... in the order of their creation.
    void Fill(typename Side::MockSection& section, std::vector<long> const& results) {
        for (long const result : results) {
            // The name is taken before the push, so the first entity is e0. Numbering runs on over
            // several calls of Fill until _entities is cleared.
            std::string const name = "e" + std::to_string(_entities.size());
            _entities.push_back(std::make_unique<typename Side::MockEntity>(name, result, _log));
            section.Add(_entities.back().get());
        }
    }
    void Fill(std::vector<long> const& results) { Fill(_section, results); }

    // Declared first because _section and the entities are given this log: it is built before them
    // and destroyed after them.
    CallLog _log;
    std::vector<std::unique_ptr<typename Side::MockEntity>> _entities;
    typename Side::MockSection _section{"S", _log};
};

TYPED_TEST_SUITE(SectionWalk, tovrtest::Sides);

struct WalkCase {
    std::vector<long> results;
    // The result of the last entity, or TOVR_E_EMPTY_SECTION when the list has none.
    long expected;
    char const* log;
};

TYPED_TEST(SectionWalk, CallsEveryEntityAndReturnsTheLastResult) {
    WalkCase const cases[] = {
        {{}, TOVR_E_EMPTY_SECTION, ""},
        {{TOVR_S_SUCCESS}, TOVR_S_SUCCESS, "e0"},
        // A failure in the middle does not stop the walk and does not reach the caller.
        {{TOVR_S_SUCCESS, TOVR_E_ERROR_ENCOUNTERED, TOVR_S_SUCCESS}, TOVR_S_SUCCESS, "e0 e1 e2"},
        {{TOVR_S_SUCCESS, TOVR_E_ERROR_ENCOUNTERED}, TOVR_E_ERROR_ENCOUNTERED, "e0 e1"},
        {{TOVR_E_VERSION_NOT_SUPPORTED, TOVR_S_PARTIAL_SUCCESS}, TOVR_S_PARTIAL_SUCCESS, "e0 e1"},
    };
    for (WalkCase const& c : cases) {
        this->_log.Clear();
        // Restarts the names at e0, which the expected logs rely on. The section of the previous
        // round is already destroyed, so it no longer lists these entities.
        this->_entities.clear();
        // Each case needs a new section, because a walked one keeps its cursor at the end.
        typename TypeParam::MockSection section("S", this->_log);
        this->Fill(section, c.results);
        EXPECT_EQ(TypeParam::Walk(section), c.expected) << c.log;
        EXPECT_EQ(this->_log.Text(), c.log);
        // The section hooks belong to the driver, not to the walk.
        EXPECT_EQ(this->_log.Text().find(".pre"), std::string::npos);
    }
}

TYPED_TEST(SectionWalk, ASecondWalkFindsTheCursorAtTheEnd) {
    this->Fill({TOVR_S_SUCCESS, TOVR_E_ERROR_ENCOUNTERED, TOVR_S_SUCCESS});
    ASSERT_EQ(TypeParam::Walk(this->Section()), TOVR_S_SUCCESS);
    // Cleared so that a second call of any entity would show in the log.
    this->_log.Clear();
    EXPECT_EQ(TypeParam::Walk(this->Section()), TOVR_E_EMPTY_SECTION);
    EXPECT_EQ(this->_log.Text(), "");
    EXPECT_EQ(this->Section().GetNextKey(), nullptr);
    EXPECT_EQ(this->Section().Cursor(), 3);
    // Walking removes nothing from the list.
    EXPECT_EQ(this->Section().GetEntityList().size(), 3);
    EXPECT_EQ(TypeParam::Count(this->Section()), 3);
}

TYPED_TEST(SectionWalk, GetNextKeyGivesTheListInOrderThenNull) {
    this->Fill({TOVR_S_SUCCESS, TOVR_S_SUCCESS});
    // Fetching moves the cursor on by one but processes no entity, hence the empty log. At the end
    // the cursor stays at 2, however often null is returned.
    EXPECT_EQ(this->Section().GetNextKey(), this->_entities[0].get());
    EXPECT_EQ(this->Section().GetNextKey(), this->_entities[1].get());
    EXPECT_EQ(this->Section().GetNextKey(), nullptr);
    EXPECT_EQ(this->Section().GetNextKey(), nullptr);
    EXPECT_EQ(this->Section().Cursor(), 2);
    EXPECT_EQ(this->_log.Text(), "");
}

TYPED_TEST(SectionWalk, ANegativeCursorIsAListWalkedToItsEnd) {
    this->Fill({TOVR_S_SUCCESS, TOVR_S_SUCCESS});
    for (int const cursor : {-1, -2, -1000000}) {
        this->Section().SetCursor(cursor);
        EXPECT_EQ(this->Section().GetNextKey(), nullptr) << cursor;
        EXPECT_EQ(TypeParam::Walk(this->Section()), TOVR_E_EMPTY_SECTION) << cursor;
        // Neither GetNextKey nor Walk moves a negative cursor or resets it to 0.
        EXPECT_EQ(this->Section().Cursor(), cursor);
    }
    EXPECT_EQ(this->_log.Text(), "");
    // A derived class that resets the cursor walks the list again.
    this->Section().SetCursor(0);
    EXPECT_EQ(TypeParam::Walk(this->Section()), TOVR_S_SUCCESS);
    EXPECT_EQ(this->_log.Text(), "e0 e1");
}

TYPED_TEST(SectionWalk, TheListIsSharedAndTheEntitiesOutliveTheSection) {
    this->Fill({TOVR_S_SUCCESS});
    TOVRDynamicArray<typename TypeParam::Entity*> list;
    {
        typename TypeParam::MockSection section("T", this->_log);
        section.Add(this->_entities[0].get());
        // The assignment shares the contents with the section's list, so the emptying done by the
        // section's destructor is seen through this variable too.
        list = section.GetEntityList();
        EXPECT_EQ(list.size(), 1);
        EXPECT_EQ(list[0], this->_entities[0].get());
    }
    // The section empties its list on its way out, and never touches what it listed.
    EXPECT_EQ(list.size(), 0);
    // Listing an entity takes no reference, so its count is still 0.
    EXPECT_EQ(this->_entities[0]->GetReferenceCount(), 0);
}

TYPED_TEST(SectionWalk, BaseHooksSucceedAndHandlesShareTheSection) {
    // The base hooks, not the recording ones.
    typename TypeParam::Section* const section =
        new typename TypeParam::Section(tovrtest::SomeBuffer());
    // A new section starts without references; the two handles below bring the count to 2.
    EXPECT_EQ(section->GetReferenceCount(), 0);
    EXPECT_EQ(section->PreProcess(nullptr), TOVR_S_SUCCESS);
    EXPECT_EQ(section->PostProcess(), TOVR_S_SUCCESS);
    EXPECT_EQ(section->GetNextKey(), nullptr);
    using Handle = std::conditional_t<std::is_same_v<TypeParam, tovrtest::ReaderSide>,
                                      TOVRSectionReaderHandle, TOVRSectionWriterHandle>;
    Handle const first(section);
    Handle const second(first);
    EXPECT_EQ(section->GetReferenceCount(), 2);
    EXPECT_TRUE(first == section);
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(Handle() == section);
    EXPECT_TRUE(Handle() == nullptr);
}

TEST(EntityReader, BaseDefaults) {
    CallLog log;
    tovrtest::RecordingEntityReader entity("e", TOVR_S_SUCCESS, log);
    EXPECT_EQ(entity.GetReferenceCount(), 0);
    EXPECT_EQ(entity.Proprocess(nullptr), TOVR_E_NOT_IMPLEMENTED);
    EXPECT_EQ(entity.GetEntityType().length(), 0);
    // Starts at a value other than 0 so that the write of 0 is visible.
    int id = 42;
    EXPECT_EQ(entity.GetEntityId(id), TOVR_S_SUCCESS);
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(entity.IsEntityRoot());
    EXPECT_EQ(log.Text(), "");
}

} // namespace
