// The process-wide option manager: shared options with use counts, exact names, removal by name
// and by the option itself, and copying values between components.
#include "TOVRInternalOptionManager.h"

#include "TOVREventRecorder.h"
#include "TOVROptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TOVRString const kAcceptBadData(L"/XTesk/AcceptBadData");

// T picks the GetValue overload. The value starts at zero, so a failed read is reported and still
// gives a defined result. The option must not be null.
template <class T>
T Current(std::shared_ptr<TOVROption> const& option) {
    T value{};
    EXPECT_EQ(option->GetValue(value), TOVR_S_SUCCESS);
    return value;
}

TEST(OptionManager, EntriesAreUseCounted) {
    TOVRInternalOptionManager manager;
    auto const first = manager.DoAddOption(kAcceptBadData, true);
    auto const second = manager.DoAddOption(kAcceptBadData, true);
    EXPECT_EQ(first, second);
    // Two adds made two uses. This removal takes the count to 1 and answers false, the next takes
    // it to 0, drops the entry and answers true. The third answers false again, so false can mean
    // "still in use" or "not there".
    EXPECT_FALSE(manager.DoRemoveOption(kAcceptBadData));
    EXPECT_EQ(manager.DoGetOption(kAcceptBadData), first);
    EXPECT_TRUE(manager.DoRemoveOption(kAcceptBadData));
    EXPECT_EQ(manager.DoGetOption(kAcceptBadData), nullptr);
    EXPECT_FALSE(manager.DoRemoveOption(kAcceptBadData));
    // The holders still read it.
    EXPECT_TRUE(Current<bool>(first));
}

TEST(OptionManager, DoGetOptionLeavesTheCountAlone) {
    TOVRInternalOptionManager manager;
    // GetOrAddOption counts as one use, like DoAddOption. Had either lookup counted too, the
    // single removal below would answer false.
    manager.GetOrAddOption(kAcceptBadData);
    manager.DoGetOption(kAcceptBadData);
    manager.DoGetOption(kAcceptBadData);
    EXPECT_TRUE(manager.DoRemoveOption(kAcceptBadData));
}

TEST(OptionManager, AHeldOptionKeepsItsType) {
    TOVRInternalOptionManager manager;
    TOVREventRecorder events;
    auto const option = manager.DoAddOption(TOVRString(L"/XTesk/CheckLevel"), 5);
    // The option holds an int, so a bool is refused: the old value stays and one error event goes
    // out. The recorder has to exist before this call to catch it.
    manager.DoAddOption(TOVRString(L"/XTesk/CheckLevel"), true);
    EXPECT_EQ(Current<int>(option), 5);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Name(0), "TOVRErrorEvent");
    // A literal is a text.
    auto const text = manager.DoAddOption(TOVRString(L"/XTesk/Name"), "abc");
    TOVRValue::TOVRValueType type = TOVRValue::TypeUnknown;
    text->GetValueType(type);
    // C++ prefers converting a literal's pointer to bool over building a class object from it, so
    // a bool overload would win if text literals were not handled apart.
    EXPECT_EQ(type, TOVRValue::TypeString);
    auto const unset = manager.GetOrAddOption(TOVRString(L"/XTesk/Unset"));
    TOVRString name;
    EXPECT_EQ(unset->GetName(name), TOVR_E_NOT_INITIALIZED);
}

TEST(OptionManager, NamesAreExact) {
    TOVRInternalOptionManager manager;
    auto const upper = manager.DoAddOption(kAcceptBadData, true);
    auto const lower = manager.DoAddOption(TOVRString(L"/xtesk/acceptbaddata"), false);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XTESK/ACCEPTBADDATA")), nullptr);
    EXPECT_FALSE(manager.DoRemoveOption(TOVRString(L"never added")));
}

TEST(OptionManager, RemovalByTheOptionFindsItWhateverItsName) {
    TOVRInternalOptionManager manager;
    std::shared_ptr<TOVROption> none;
    EXPECT_FALSE(manager.DoRemoveOption(none));
    // Unset: it has no name to tell.
    auto unset = manager.GetOrAddOption(TOVRString(L"/XTesk/Unset"));
    EXPECT_TRUE(manager.DoRemoveOption(unset));
    EXPECT_EQ(unset, nullptr);
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XTesk/Unset")), nullptr);
    // Renamed: its name tells another entry.
    auto renamed = manager.DoAddOption(TOVRString(L"/XTesk/A"), 1);
    auto other = manager.DoAddOption(TOVRString(L"/XTesk/B"), 2);
    // The rename changes what the option says of itself, not the key under which the manager holds
    // it. Asking for "/XTesk/A" below therefore finds the same entry and makes its count 2.
    renamed->ChangeName(TOVRString(L"/XTesk/B"));
    auto second = manager.GetOrAddOption(TOVRString(L"/XTesk/A"));
    // Removal has to compare the options themselves, since going by the reported name would hit
    // the entry of "/XTesk/B". The count drops to 1, hence false, and the caller's pointer is
    // cleared all the same.
    EXPECT_FALSE(manager.DoRemoveOption(renamed));
    EXPECT_EQ(renamed, nullptr);
    EXPECT_TRUE(manager.DoRemoveOption(second));
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XTesk/A")), nullptr);
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XTesk/B")), other);
    // An option the manager does not hold: false, and the caller's share is released.
    auto foreign = std::make_shared<TOVROption>(TOVRString(L"/XTesk/B"));
    EXPECT_FALSE(manager.DoRemoveOption(foreign));
    EXPECT_EQ(foreign, nullptr);
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XTesk/B")), other);
}

TEST(OptionManager, FetchesTheOptionsOfAComponent) {
    TOVRInternalOptionManager manager;
    manager.DoAddOption(TOVRString(L"/XTesk/CheckBody"), true);
    manager.DoAddOption(TOVRString(L"/XTesk/CheckLevel"), 3);
    manager.DoAddOption(TOVRString(L"/XGeneric/CheckBody"), false);
    manager.GetOrAddOption(TOVRString(L"/XTesk/Unset"));
    TOVROptions options;
    manager.FetchAllComponentOptions(TOVRString(), options);
    EXPECT_EQ(options.Size(), 0);
    manager.FetchAllComponentOptions(TOVRString(L"/XTesk"), options);
    EXPECT_EQ(options.Size(), 2); // the unset option cannot be stored
    TOVROption* option = nullptr;
    ASSERT_EQ(options.GetOption(TOVRString(L"/XTesk/CheckLevel"), option), TOVR_S_SUCCESS);
    int level = 0;
    option->GetValue(level);
    EXPECT_EQ(level, 3);
    // A copy: changing it leaves the shared option alone.
    option->SetValue(9);
    EXPECT_EQ(Current<int>(manager.DoGetOption(TOVRString(L"/XTesk/CheckLevel"))), 3);
}

TEST(OptionManager, SynchronisesNamesakesBetweenComponents) {
    TOVRInternalOptionManager manager;
    manager.DoAddOption(TOVRString(L"/XTesk/CheckBody"), true);
    manager.DoAddOption(TOVRString(L"/XTesk/Level"), TOVRString(L"12"));
    // Has no namesake under "/XGeneric". Synchronising updates options that exist there and does
    // not create this one.
    manager.DoAddOption(TOVRString(L"/XTesk/Only"), 1);
    auto const body = manager.DoAddOption(TOVRString(L"/XGeneric/CheckBody"), false);
    auto const level = manager.DoAddOption(TOVRString(L"/XGeneric/Level"), 4);
    manager.DoSynchOptionsBetweenComponents(TOVRString(L"/XTesk"), TOVRString(L"/XGeneric"));
    EXPECT_TRUE(Current<bool>(body));
    // A text is parsed into the target's type.
    EXPECT_EQ(Current<int>(level), 12);
    EXPECT_EQ(manager.DoGetOption(TOVRString(L"/XGeneric/Only")), nullptr);
}

TEST(OptionManager, ANameWithoutASecondSegmentNamesNoTarget) {
    TOVRInternalOptionManager manager;
    auto const bare = manager.DoAddOption(TOVRString(L"/XGeneric"), 1);
    TOVROptions options;
    // Neither name has a second segment to carry over to the target. If an empty rest were
    // appended to "/XGeneric", the result would name the bare option, and its 1 would be
    // overwritten.
    options.AddOption(TOVRString(L"/XTesk"), 7);
    options.AddOption(TOVRString(L"Flat"), 8);
    manager.SetComponentOptionsFor(TOVRString(L"/XGeneric"), options);
    EXPECT_EQ(Current<int>(bare), 1);
}

// A listener that asks the manager while an event of the manager's own operations is delivered.
class ManagerCaller : public TOVMEventListener {
public:
    explicit ManagerCaller(TOVRInternalOptionManager& manager) : _manager(manager) {
        // The bus can call this object from here on, so the destructor has to take it off again
        // before the object goes away.
        TOVMEventBus::GetEventBus()->AddListener(*this);
    }
    ~ManagerCaller() override { TOVMEventBus::GetEventBus()->RemoveListener(*this); }
    void HandleEvent(TOVMEvent const&) override {
        // Runs inside the manager call that raised the event. If the manager delivered events
        // while holding a non-recursive lock, this lookup could not return.
        _found = _manager.DoGetOption(TOVRString(L"/XTesk/CheckLevel")) != nullptr;
    }
    bool Found() const { return _found; }

private:
    TOVRInternalOptionManager& _manager;
    bool _found = false;
};

TEST(OptionManager, AListenerMayCallBackDuringAnOperation) {
    TOVRInternalOptionManager manager;
    manager.DoAddOption(TOVRString(L"/XTesk/CheckLevel"), 5);
    ManagerCaller caller(manager);
    manager.DoAddOption(TOVRString(L"/XTesk/CheckLevel"), 2.5); // refused: an error event
    EXPECT_TRUE(caller.Found());
}

TEST(OptionManager, ThreadsShareEntriesSafely) {
    TOVRInternalOptionManager manager;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&manager, &wrong, t] {
            for (int i = 0; i < 300; ++i) {
                TOVRString const name(("/XTesk/Shared" + std::to_string(i % 5)).c_str());
                auto const option = manager.DoAddOption(name, i % 5);
                // Between this thread's add and its removal the count is at least 1, whatever the
                // other threads do, so the lookup must find the very same option.
                if (option == nullptr || manager.DoGetOption(name) != option) ++wrong;
                manager.DoAddOption(TOVRString(("/XTesk/Own" + std::to_string(t)).c_str()), i);
                manager.DoRemoveOption(name);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    // Each of the 8 threads added and removed a shared name 60 times (300 rounds over 5 names), so
    // the counts are back at zero and the entries gone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager.DoGetOption(TOVRString(("/XTesk/Shared" + std::to_string(i)).c_str())),
                  nullptr);
    for (int t = 0; t < 8; ++t) {
        auto const own =
            manager.DoGetOption(TOVRString(("/XTesk/Own" + std::to_string(t)).c_str()));
        ASSERT_NE(own, nullptr);
        // A thread's own option was never removed, and adding it again with the same type replaced
        // the value, so the last round's 299 remains.
        EXPECT_EQ(Current<int>(own), 299);
    }
}

TEST(OptionManager, OneInstanceForTheProcess) {
    TOVRInternalOptionManager* const instance = TOVRInternalOptionManager::GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(TOVRInternalOptionManager::GetInstance(), instance);
    // A name used by no other test here, because the instance outlives this one. The removal at
    // the end answers true, which shows that no use is left behind.
    TOVRString const name(L"/XTesk/ProcessWideTestOption");
    auto const option = instance->DoAddOption(name, 1);
    EXPECT_EQ(TOVRInternalOptionManager::GetInstance()->DoGetOption(name), option);
    EXPECT_TRUE(instance->DoRemoveOption(name));
}

TEST(StringFunctors, HashCodeAndExactEquality) {
    TOVRStringHasher const hasher;
    TOVRStringEquals const equals;
    TOVRString const text(L"/XTesk/A");
    // The detour through unsigned int matters for negative hash codes: with a 64-bit size_t, -1
    // becomes 4294967295, whereas widening it directly would give 18446744073709551615.
    EXPECT_EQ(hasher(text), static_cast<std::size_t>(static_cast<unsigned int>(text.hashCode())));
    EXPECT_TRUE(equals(text, TOVRString(L"/XTesk/A")));
    EXPECT_FALSE(equals(text, TOVRString(L"/xtesk/a")));
}

} // namespace
