// The allocation-failure handler and its reserve: installed at load, counted once per handler
// object, given back when an allocation fails, and what it throws is both the library's
// out-of-memory exception and a std::bad_alloc.
#include "TOVRNewHandler.h"
#include "TOVRAllocException.h"
#include "TOVRChildProcess.h"
#include "TOVRSanitizedAllocator.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// More than any allocator gives, but with room for its own bookkeeping. Read at run time: a
// compiler may refuse an array this large as a constant.
std::size_t volatile g_hopeless = std::size_t(1) << 62;

class NewHandler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TOVRNewHandler::_refCount.Load(), 1);
        ASSERT_NE(TOVRNewHandler::_pReserveBuffer, nullptr);
    }
    // Every test leaves the load-time state behind it.
    void TearDown() override { TOVRNewHandler::ReserveBuffer(); }
};

// Kept where the compiler cannot see it go unused: an unused new may be left out.
char* volatile g_sink = nullptr;

void HopelessNew() {
    g_sink = new char[g_hopeless];
    delete[] g_sink;
}

} // namespace

TEST_F(NewHandler, InstalledWithItsReserveAtLoad) {
    EXPECT_EQ(std::get_new_handler(), &TOVRNewHandler::NewHandlerFunction);
    EXPECT_EQ(TOVRNewHandler::kReserveSize, 0x100000u);
}

TEST_F(NewHandler, MoreHandlersLeaveTheReserveToTheLoadTimeOne) {
    char* const reserve = TOVRNewHandler::_pReserveBuffer;
    {
        TOVRNewHandler first;
        TOVRNewHandler second;
        EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 3);
        EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, reserve);
    }
    EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 1);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, reserve);
    EXPECT_EQ(std::get_new_handler(), &TOVRNewHandler::NewHandlerFunction);
}

TEST_F(NewHandler, ResetAndDestructionTakeOneCount) {
    {
        TOVRNewHandler handler;
        handler.Reset();
        handler.Reset();
        EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 1);
        // Installing again does not count again.
        handler.SetNewHandler();
        EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 1);
    }
    EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 1);
    EXPECT_NE(TOVRNewHandler::_pReserveBuffer, nullptr);
    EXPECT_EQ(std::get_new_handler(), &TOVRNewHandler::NewHandlerFunction);
}

TEST_F(NewHandler, HandlerGivesBackTheReserveAndThrows) {
    EXPECT_THROW(TOVRNewHandler::NewHandlerFunction(), TOVRAllocException);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
    // Without a reserve it throws all the same.
    EXPECT_THROW(TOVRNewHandler::NewHandlerFunction(), TOVRAllocException);
    EXPECT_THROW(TOVRNewHandler::NewHandlerFunction(), std::bad_alloc);
    EXPECT_THROW(TOVRNewHandler::NewHandlerFuctionForWindows(64), TOVRAllocException);
    TOVRNewHandler::ReserveBuffer();
    EXPECT_NE(TOVRNewHandler::_pReserveBuffer, nullptr);
    TOVRNewHandler::ReleaseBuffer();
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
}

TEST_F(NewHandler, FailedAllocationThrowsTheLibrarysException) {
#ifdef TOVR_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator does not call the handler";
#else
    EXPECT_THROW(HopelessNew(), TOVRAllocException);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
    // After the reserve has gone, too.
    EXPECT_THROW(HopelessNew(), TOVRAllocException);
    // Callers that know only the standard exception catch it as well.
    EXPECT_THROW(HopelessNew(), std::bad_alloc);
#endif
}

TEST_F(NewHandler, NothrowAllocationStillGivesNull) {
#ifdef TOVR_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator does not call the handler";
#else
    g_sink = new (std::nothrow) char[g_hopeless];
    EXPECT_EQ(g_sink, nullptr);
    g_sink = static_cast<char*>(::operator new(g_hopeless, std::nothrow));
    EXPECT_EQ(g_sink, nullptr);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
#endif
}

// Clean takes counts that handler objects still think they hold: the count stays at 0, and the
// load-time handler's destruction at exit takes nothing more. Run apart: the load-time count goes.
TEST_F(NewHandler, CleanNeverTakesTheCountBelowZero) {
    TOVR_RUN_IN_CHILD({});
    TOVRNewHandler::Clean();
    EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 0);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
    TOVRNewHandler::Clean();
    EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 0);
    {
        TOVRNewHandler handler;
        EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 1);
        EXPECT_NE(TOVRNewHandler::_pReserveBuffer, nullptr);
    }
    EXPECT_EQ(TOVRNewHandler::_refCount.Load(), 0);
    EXPECT_EQ(TOVRNewHandler::_pReserveBuffer, nullptr);
    // Back as the fixture wants it.
    TOVRNewHandler::_refCount.AtomicIncrement();
}
