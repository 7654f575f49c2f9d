/*
 * Checks events, which carry a name, a level and time stamps, and the bus that passes them to
 * listeners. An event is built, handed over through Send or Fire, and reaches the HandleEvent of
 * the registered listeners in the order they were added; Callback wraps a lambda as such a
 * listener. The last tests swap the process-wide current bus for another and back, and expect the
 * listeners to move along. That bus is state shared between tests, so a test that replaces it has
 * to bring back the original.
 */
#include "TOVMEventBus.h"
#include "TOVMConversionStageEvent.h"
#include "TOVMEvent.h"
#include "TOVMEventListener.h"
#include "TOVMStartTaskEvent.h"
#include "TOVRParamName.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace {

struct LevelCase {
    char const* text;
    TOVREventLevel expected;
};

class EventLevelName : public testing::TestWithParam<LevelCase> {};
TEST_P(EventLevelName, Parses) {
    // Warning is the fallback handed in, so a text that cannot be parsed must come back as
    // Warning.
    EXPECT_EQ(TOVMEvent::GetLevel(GetParam().text, TOVREventLevel::Warning), GetParam().expected);
}
// Names match in any mix of capitals and small letters, and a number is taken as the level's
// value, so "55" gives level 55. The whole text has to fit: "Errors" and "12abc" fall back, and so
// does a number too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Names, EventLevelName,
    testing::Values(
        LevelCase{"Debug", TOVREventLevel::Debug}, LevelCase{"test", TOVREventLevel::Test},
        LevelCase{"VERBOSE", TOVREventLevel::Verbose},
        LevelCase{"Message", TOVREventLevel::Message},
        LevelCase{"wArNiNg", TOVREventLevel::Warning}, LevelCase{"error", TOVREventLevel::Error},
        LevelCase{"Assert", TOVREventLevel::Assert}, LevelCase{"none", TOVREventLevel::None},
        LevelCase{"55", static_cast<TOVREventLevel>(55)},
        LevelCase{"-1", TOVREventLevel::FromEnvironment},
        // Anything else falls back to the default.
        LevelCase{nullptr, TOVREventLevel::Warning}, LevelCase{"", TOVREventLevel::Warning},
        LevelCase{"Errors", TOVREventLevel::Warning}, LevelCase{"12abc", TOVREventLevel::Warning},
        LevelCase{"99999999999999999999", TOVREventLevel::Warning}),
    tovrtest::NameBy([](auto const& c) { return tovrtest::ParamName(c.text); }));

// The processor time of the process so far, in ticks of 1,000,000 a second.
unsigned long ProcessorTicks() {
    // Some processor time first, so that the clock cannot read 0 by chance.
    unsigned long volatile spin = 0;
    // std::clock counts processor time used, so the loop has to work rather than sleep until a
    // hundredth of a second is spent. The volatile counter keeps that work from being optimised
    // away.
    for (std::clock_t const start = std::clock(); std::clock() - start < CLOCKS_PER_SEC / 100;)
        spin = spin + 1;
    // With 1,000 clocks a second the factor is 1000, with 1,000,000 it is 1. It is an integer
    // division, so a clock rate above 1,000,000 would make it 0.
    return static_cast<unsigned long>(std::clock()) * (1000000 / CLOCKS_PER_SEC);
}

TEST(Event, StampsTimeAndClockAndCopiesName) {
    std::time_t const before = std::time(nullptr);
    // Called for its effect only: the clock has moved past 0 before the event exists, which the
    // check for a stamp above 0 relies on.
    ProcessorTicks();
    char name[] = "first";
    TOVMEvent event(name, TOVREventLevel::Message);
    unsigned long const clockAfter =
        static_cast<unsigned long>(std::clock()) * (1000000 / CLOCKS_PER_SEC);
    std::time_t const after = std::time(nullptr);
    // Changes the caller's buffer after construction; the event must still say "first" from its
    // own copy.
    name[0] = 'X';
    EXPECT_STREQ(event.GetEventName(), "first");
    long t = 0;
    unsigned long c = 1;
    EXPECT_EQ(event.GetTime(t), 0);
    EXPECT_GE(t, static_cast<long>(before));
    EXPECT_LE(t, static_cast<long>(after));
    // An untimed event is stamped when its clock is first read.
    EXPECT_EQ(event.GetClock(c), 0);
    unsigned long const clockRead =
        static_cast<unsigned long>(std::clock()) * (1000000 / CLOCKS_PER_SEC);
    // The lower bound was taken after the event was built and the upper one after GetClock
    // returned, which places the stamp at the reading.
    EXPECT_GE(c, clockAfter);
    EXPECT_LE(c, clockRead);
    EXPECT_GT(c, 0u);
    unsigned long again = 0;
    event.GetClock(again);
    EXPECT_EQ(again, c) << "stamped once";
    // A timed event is stamped as it is built.
    unsigned long const timedBefore =
        static_cast<unsigned long>(std::clock()) * (1000000 / CLOCKS_PER_SEC);
    TOVMStartTaskEvent timed("Start", "Task", TOVREventLevel::Message);
    unsigned long const timedAfter =
        static_cast<unsigned long>(std::clock()) * (1000000 / CLOCKS_PER_SEC);
    // Spends at least 10,000 more ticks before the stamp is read, so a stamp made only now would
    // exceed timedAfter.
    ProcessorTicks();
    EXPECT_EQ(timed.GetClock(c), 0);
    EXPECT_GE(c, timedBefore);
    EXPECT_LE(c, timedAfter);
    // The stamps can be set.
    event.SetTime(12345L);
    event.SetClock(678UL);
    EXPECT_EQ(event.GetTime(t), 0);
    EXPECT_EQ(t, 12345);
    EXPECT_EQ(event.GetClock(c), 0);
    EXPECT_EQ(c, 678u);
    // The event's own pointer goes back in, so the old text must not be released before it is
    // copied.
    event.SetEventName(event.GetEventName());
    EXPECT_STREQ(event.GetEventName(), "first");
    // A null name stays null and does not become an empty string.
    event.SetEventName(nullptr);
    EXPECT_EQ(event.GetEventName(), nullptr);
    EXPECT_FALSE(event.IsTimed());
}

// Short names live in the event, long ones on the heap; a name taken from the event's own text
// (whole or in part) survives its replacement.
TEST(Event, RenamesFromItsOwnTextAtEveryLength) {
    std::string const longName(100, 'L');
    TOVMEvent event(longName.c_str(), TOVREventLevel::Message);
    EXPECT_EQ(event.GetEventName(), longName);
    // Skips 90 of 100 characters and leaves ten. The new name lies inside the long text it
    // replaces, so it must be copied out before that text is freed.
    event.SetEventName(event.GetEventName() + 90);
    EXPECT_STREQ(event.GetEventName(), "LLLLLLLLLL");
    // Now a short name replaces a short one from its own tail, so source and target overlap: ten
    // characters less four leave six.
    event.SetEventName(event.GetEventName() + 4);
    EXPECT_STREQ(event.GetEventName(), "LLLLLL");
    event.SetEventName((longName + "tail").c_str());
    // Long to long: 104 characters less 50 leave 50 times L and "tail".
    event.SetEventName(event.GetEventName() + 50);
    EXPECT_EQ(event.GetEventName(), std::string(50, 'L') + "tail");
    // With the terminator these two names take 32 and 33 characters, one on each side of a
    // 32-character buffer.
    std::string const exact(31, 'x');
    event.SetEventName(exact.c_str());
    EXPECT_EQ(event.GetEventName(), exact);
    event.SetEventName((exact + "y").c_str());
    EXPECT_EQ(event.GetEventName(), exact + "y");
}

TEST(TaskEvent, IdentifierAndKind) {
    TOVMStartTaskEvent start("Start", "Read File", TOVREventLevel::Message);
    EXPECT_TRUE(start.IsTimed());
    EXPECT_EQ(start.GetKind(), 0);
    char* id = nullptr;
    EXPECT_EQ(start.GetTaskIdentifier(id), 0);
    EXPECT_STREQ(id, "Read File");
    TOVMStartTaskEvent anonymous(nullptr, nullptr, TOVREventLevel::Message);
    // Cleared because it still points to "Read File"; the failed call must hand out no pointer.
    id = nullptr;
    EXPECT_NE(anonymous.GetTaskIdentifier(id), 0);
    EXPECT_EQ(id, nullptr);
    TOVMConversionStageEvent stage("Stage", 2, 0.5, false, true);
    EXPECT_EQ(stage.GetStage(), 2);
    EXPECT_EQ(stage.GetProgress(), 0.5);
}

// Turns a callable into a listener. The lambdas below capture local variables by reference, so
// those must live as long as events can arrive.
class Callback : public TOVMEventListener {
public:
    explicit Callback(std::function<void(TOVMEvent const&)> f) : _f(std::move(f)) {}
    void HandleEvent(TOVMEvent const& e) override { _f(e); }

private:
    std::function<void(TOVMEvent const&)> _f;
};

void Send(TOVMEventBus& bus) {
    // Builds a fresh event for each call, since the bus takes it over through the unique_ptr.
    bus.Send(std::make_unique<TOVMEvent>("e", TOVREventLevel::Message));
}

TEST(EventBus, DeliversInRegistrationOrder) {
    TOVMEventBus bus;
    std::string order;
    Callback a([&](TOVMEvent const&) { order += 'a'; });
    Callback b([&](TOVMEvent const&) { order += 'b'; });
    EXPECT_TRUE(bus.AddListener(a));
    EXPECT_TRUE(bus.AddListener(b));
    // A listener that is already registered is refused, so it cannot be called twice for one
    // event.
    EXPECT_FALSE(bus.AddListener(a));
    Send(bus);
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(bus.RemoveListener(a));
    EXPECT_FALSE(bus.RemoveListener(a));
    // Only b is left, so one letter is added: "ab" becomes "abb".
    Send(bus);
    EXPECT_EQ(order, "abb");
}

TEST(EventBus, ListenerRemovedDuringDeliveryIsSkipped) {
    TOVMEventBus bus;
    int laterCalls = 0;
    auto later = std::make_unique<Callback>([&](TOVMEvent const&) { ++laterCalls; });
    // Runs first because it is registered first, and destroys the next listener in the middle of
    // delivery. The bus therefore has to look at the current registrations before each call; a
    // plain copy of the list made at the start would lead to a dead object.
    Callback remover([&](TOVMEvent const&) {
        bus.RemoveListener(*later);
        later.reset();
    });
    bus.AddListener(remover);
    bus.AddListener(*later);
    Send(bus);
    EXPECT_EQ(laterCalls, 0);
}

TEST(EventBus, ListenerAddedDuringDeliveryWaitsForNextEvent) {
    TOVMEventBus bus;
    int added = 0;
    Callback newcomer([&](TOVMEvent const&) { ++added; });
    // On the second event this tries to add the newcomer again and is refused, so the newcomer is
    // still called just once.
    Callback adder([&](TOVMEvent const&) { bus.AddListener(newcomer); });
    bus.AddListener(adder);
    Send(bus);
    EXPECT_EQ(added, 0);
    Send(bus);
    EXPECT_EQ(added, 1);
}

TEST(EventBus, SelfRemovalDuringDelivery) {
    TOVMEventBus bus;
    int calls = 0;
    std::unique_ptr<Callback> once;
    // The lambda refers to the pointer being assigned here. That works because it runs only on
    // Send, when the pointer is set.
    once = std::make_unique<Callback>([&](TOVMEvent const&) {
        ++calls;
        bus.RemoveListener(*once);
    });
    Callback after([&](TOVMEvent const&) { ++calls; });
    bus.AddListener(*once);
    bus.AddListener(after);
    Send(bus);
    Send(bus);
    // The first event reaches both listeners and the second only the one that stayed, 2 + 1 = 3.
    // The removal must not make the bus skip the listener that follows.
    EXPECT_EQ(calls, 3);
}

TEST(EventBus, ReplacementBusAndOriginal) {
    TOVMEventBus* original = TOVMEventBus::GetEventBus();
    ASSERT_NE(original, nullptr);
    TOVMEventBus replacement;
    int got = 0;
    Callback counter([&](TOVMEvent const&) { ++got; });
    replacement.AddListener(counter);
    TOVMEventBus::RegisterEventBus(replacement);
    EXPECT_EQ(TOVMEventBus::GetEventBus(), &replacement);
    TOVMEventBus::Fire(std::make_unique<TOVMEvent>("e", TOVREventLevel::Error));
    // A null event is accepted and reaches no listener, so the count stays at 1.
    TOVMEventBus::Fire(nullptr);
    EXPECT_EQ(got, 1);
    // Switches back while the replacement, a local of this test, still exists.
    TOVMEventBus::UseOriginalBus();
    EXPECT_EQ(TOVMEventBus::GetEventBus(), original);
}

// The process bus may be replaced at any time: the listeners set up before go with it, in the
// order in which they were added, and come back with the original bus.
class ProcessBus : public testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so the next test starts on the original bus.
    void TearDown() override { TOVMEventBus::UseOriginalBus(); }

    static void Fire() {
        TOVMEventBus::Fire(std::make_unique<TOVMEvent>("e", TOVREventLevel::Message));
    }
};

TEST_F(ProcessBus, ListenersFollowEverySwitchOfTheCurrentBus) {
    std::string order;
    Callback early([&](TOVMEvent const&) { order += 'e'; });
    Callback late([&](TOVMEvent const&) { order += 'l'; });
    Callback own([&](TOVMEvent const&) { order += 'o'; });
    ASSERT_TRUE(TOVMEventBus::GetEventBus()->AddListener(early));
    TOVMEventBus replacement;
    // Added before the replacement becomes current, but after the early listener, which gives it
    // the second place in "eol".
    replacement.AddListener(own);
    TOVMEventBus::RegisterEventBus(replacement);
    TOVMEventBus::GetEventBus()->AddListener(late);
    Fire();
    EXPECT_EQ(order, "eol") << "in the order they were added";
    TOVMEventBus::UseOriginalBus();
    // The original bus is current again and also calls the listener that was added only on the
    // replacement.
    Fire();
    TOVMEventBus::RegisterEventBus(replacement);
    // Registering the bus that is already current must not double its listeners.
    TOVMEventBus::RegisterEventBus(replacement);
    Fire();
    EXPECT_EQ(order, "eoleoleol") << "each listener once, whatever the bus";
    EXPECT_FALSE(TOVMEventBus::GetEventBus()->AddListener(early)) << "still registered";
    TOVMEventBus::UseOriginalBus();
    EXPECT_TRUE(TOVMEventBus::GetEventBus()->RemoveListener(early));
    EXPECT_TRUE(TOVMEventBus::GetEventBus()->RemoveListener(late));
    EXPECT_TRUE(TOVMEventBus::GetEventBus()->RemoveListener(own));
    Fire();
    EXPECT_EQ(order, "eoleoleol");
}

// Taken off the process bus after it changed (as a logger's Finalize does), or off the bus it
// was added on, a listener is off every bus: no bus that becomes current again calls it.
TEST_F(ProcessBus, RemovingAListenerRemovesItWhereverItIsHeld) {
    TOVMEventBus* const original = TOVMEventBus::GetEventBus();
    int calls = 0;
    Callback listener([&](TOVMEvent const&) { ++calls; });
    TOVMEventBus replacement;
    // Each round adds the same listener again, which succeeds only if the round before removed it
    // completely. The count is never reset, so it covers all four events.
    for (bool const throughTheCurrentBus : {true, false}) {
        SCOPED_TRACE(throughTheCurrentBus ? "removed from the current bus"
                                          : "removed from the bus it was added on");
        ASSERT_TRUE(original->AddListener(listener));
        TOVMEventBus::RegisterEventBus(replacement);
        TOVMEventBus* const from = throughTheCurrentBus ? TOVMEventBus::GetEventBus() : original;
        EXPECT_TRUE(from->RemoveListener(listener));
        // The first removal has to clear the listener from both buses, so neither has anything
        // left to remove.
        EXPECT_FALSE(original->RemoveListener(listener));
        EXPECT_FALSE(replacement.RemoveListener(listener));
        Fire();
        TOVMEventBus::UseOriginalBus();
        Fire();
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(ProcessBus, ADestroyedListenerIsNeverCalled) {
    int calls = 0;
    auto gone = std::make_unique<Callback>([&](TOVMEvent const&) { ++calls; });
    Callback stays([&](TOVMEvent const&) { ++calls; });
    // Added ahead of the other one, so a bus that still held it would call it first.
    TOVMEventBus::GetEventBus()->AddListener(*gone);
    TOVMEventBus::GetEventBus()->AddListener(stays);
    TOVMEventBus replacement;
    TOVMEventBus::RegisterEventBus(replacement);
    // Destroyed without taking itself off, on a bus that is not current any more.
    gone.reset();
    TOVMEventBus::UseOriginalBus();
    Fire();
    EXPECT_EQ(calls, 1);
    TOVMEventBus::GetEventBus()->RemoveListener(stays);
}

TEST_F(ProcessBus, ADestroyedProcessBusHandsItsListenersBack) {
    TOVMEventBus* const original = TOVMEventBus::GetEventBus();
    int calls = 0;
    Callback listener([&](TOVMEvent const&) { ++calls; });
    {
        TOVMEventBus replacement;
        TOVMEventBus::RegisterEventBus(replacement);
        // Added to the replacement itself while that is the current bus; the original never sees
        // it directly.
        replacement.AddListener(listener);
    }
    // Nothing switched back by hand: the end of the block destroyed the replacement, which made
    // the original current again and passed the listener on to it.
    EXPECT_EQ(TOVMEventBus::GetEventBus(), original);
    Fire();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(original->RemoveListener(listener));
}

} // namespace
