// The stand-in kernel's error trap: built on a C++ exception that carries the code, with the
// thread's error mark restored and interrupts raised once at the trap's close.
#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

class ErrorTrap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(get_error_mark()->armed, 0);
        ASSERT_EQ(get_error_mark()->depth, 0);
    }
    void TearDown() override { tovtesk_test::clear(); }
};

// Destroyed when the stack unwinds through the trap.
struct Flag {
    bool& set;
    ~Flag() { set = true; }
};

} // namespace

TEST_F(ErrorTrap, GivesBackTheCodeOfTheKernelError) {
    bool unwound = false;
    int armedInside = 0;
    int const code = tesk_trap([&] {
        Flag flag{unwound};
        armedInside = get_error_mark()->armed;
        sys_error(42);
    });
    EXPECT_EQ(code, 42);
    EXPECT_TRUE(unwound);
    EXPECT_EQ(armedInside, 1);
    EXPECT_EQ(get_error_mark()->armed, 0);
    EXPECT_EQ(get_error_mark()->depth, 0);
}

TEST_F(ErrorTrap, BodyWithoutErrorGivesZero) {
    int runs = 0;
    EXPECT_EQ(tesk_trap([&] { ++runs; }), 0);
    EXPECT_EQ(runs, 1);
    // An error of code 0 ends the body silently.
    EXPECT_EQ(tesk_trap([] { sys_error(0); }), 0);
}

TEST_F(ErrorTrap, NestedTrapsRestoreTheOuterMark) {
    int innerCode = 0;
    int armedBetween = 0;
    int depthInside = 0;
    int const outerCode = tesk_trap([&] {
        innerCode = tesk_trap([&] {
            depthInside = get_error_mark()->depth;
            sys_error(7);
        });
        armedBetween = get_error_mark()->armed;
        sys_error(8);
    });
    EXPECT_EQ(innerCode, 7);
    EXPECT_EQ(outerCode, 8);
    EXPECT_EQ(depthInside, 2);
    EXPECT_EQ(armedBetween, 1);
    EXPECT_EQ(get_error_mark()->armed, 0);
}

TEST_F(ErrorTrap, OtherExceptionsPassThroughAClosedTrap) {
    EXPECT_THROW(tesk_trap([] { throw std::runtime_error("not the kernel's"); }),
                 std::runtime_error);
    EXPECT_EQ(get_error_mark()->armed, 0);
    EXPECT_EQ(get_error_mark()->depth, 0);
}

TEST_F(ErrorTrap, MarkBelongsToTheThread) {
    int otherArmed = -1;
    tesk_trap([&] {
        std::thread other([&] { otherArmed = get_error_mark()->armed; });
        other.join();
    });
    EXPECT_EQ(otherArmed, 0);
}

TEST_F(ErrorTrap, CloseRaisesTheCodeWithItsPlace) {
    error_info_base info;
    info.set_position("here.cpp", 12);
    try {
        tesk_check_error(99, &info);
        ADD_FAILURE() << "nothing raised";
    } catch (tesk_exception const& e) {
        EXPECT_EQ(e.error_number(), 99);
        EXPECT_STREQ(e.info().file(), "here.cpp");
        EXPECT_EQ(e.info().line(), 12);
    }
    EXPECT_NO_THROW(tesk_check_error(0));
}

TEST_F(ErrorTrap, PendingInterruptIsRaisedOnceAtTheClose) {
    tovtesk_test::request_interrupt();
    EXPECT_TRUE(tesk_interrupted());
    // The body still runs; the interrupt comes at the close.
    EXPECT_EQ(tesk_trap([] {}), 0);
    try {
        tesk_check_error(0);
        ADD_FAILURE() << "no interrupt";
    } catch (tesk_exception const& e) {
        EXPECT_EQ(e.error_number(), tovtesk_errorbase_errmod.message_code(15));
    }
    EXPECT_FALSE(tesk_interrupted());
    EXPECT_NO_THROW(tesk_check_error(0));
    // A caught code is raised before the interrupt, which stays pending for the next close.
    tovtesk_test::request_interrupt();
    EXPECT_THROW(tesk_check_error(5), tesk_exception);
    EXPECT_TRUE(tesk_interrupted());
}

TEST_F(ErrorTrap, SetInfoRecordsThePlaceOverTheGivenInfo) {
    tesk_exception error(3);
    error_info_base given;
    given.set_position("given.cpp", 1);
    error.set_info(&given, "caught.cpp", 20);
    EXPECT_STREQ(error.info().file(), "caught.cpp");
    EXPECT_EQ(error.info().line(), 20);
    error.set_info(nullptr, "again.cpp", 21);
    EXPECT_STREQ(error.info().file(), "again.cpp");
    EXPECT_EQ(error.error_number(), 3);
    EXPECT_NE(std::string(error.what()), "");
}

TEST_F(ErrorTrap, MessageCodesAreDistinctAndNonZero) {
    int const outOfMemory = tovtesk_mmgr_errmod.message_code(8);
    int const interrupted = tovtesk_errorbase_errmod.message_code(15);
    EXPECT_NE(outOfMemory, 0);
    EXPECT_NE(interrupted, 0);
    EXPECT_NE(outOfMemory, interrupted);
    EXPECT_NE(tovtesk_errorbase_errmod.message_code(3), interrupted);
}
