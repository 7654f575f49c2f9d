// One table of behaviour run against both thread pools: thread ids and counts, the lazy start of
// the workers, the waits, job failures and how they come back, hooks, the session resolutions,
// failed thread creation and forced determinism.
#include "TOVRAbortException.h"
#include "TOVRAllocException.h"
#include "TOVRChildProcess.h"
#include "TOVRException.h"
#include "TOVRTeskKernel.h"
#include "TOVRUnrecoverableError.h"
#include "ThreadPoolTestSupport.h"

#include "tovtesk.h"
#include "tovtesk_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using tovrtest::CountingHook;
using tovrtest::FunctionJob;
using tovrtest::Gathered;
using tovrtest::JobBarrier;
using tovrtest::ThreadCountSetting;
using tovrtest::ThreadsOfProcess;
using tovrtest::ThreadsOfProcessAtRest;
using tovrtest::ThreadsOfProcessSettle;

enum class Thrown { Nothing, OutOfMemory, Abort };

std::set<int> IdsUpTo(int last) {
    std::set<int> ids;
    for (int id = 1; id <= last; ++id)
        ids.insert(id);
    return ids;
}

std::string Utf8(TOVRString const& s) {
    std::vector<char> buffer(static_cast<std::size_t>(s.getConvertToUTF8Size()));
    EXPECT_EQ(s.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())), TOVR_S_SUCCESS);
    return std::string(buffer.data());
}

template <class Driver>
class PoolBehaviour : public ::testing::Test {
protected:
    typedef typename Driver::Pool Pool;

    void SetUp() override {
        ASSERT_FALSE(TOVRTeskKernel::IsReadyForUse());
        _regionDepth = tovtesk_test::thread_safe_region_depth();
    }
    void TearDown() override {
        if (_initialized) _pool.Shutdown();
        TOVRUnrecoverableError::SetWithinThrow(false);
        tovtesk_test::clear();
        // Every pool gives its kernel start back.
        EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
        EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), _regionDepth);
    }

    void Start(std::string const& threads, bool multiThreaded = true) {
        ThreadCountSetting const setting(threads);
        _pool.Initialize(multiThreaded);
        _initialized = true;
    }
    void Stop() {
        _pool.Shutdown();
        _initialized = false;
    }
    void Enqueue(TOVRThreadJob& job, void* argument = nullptr) {
        Driver::Enqueue(_pool, &job, argument);
    }
    Thrown Wait() {
        try {
            _pool.WaitForAllCurrentJobs();
        } catch (TOVRAllocException const&) {
            return Thrown::OutOfMemory;
        } catch (TOVRAbortException const&) {
            return Thrown::Abort;
        }
        return Thrown::Nothing;
    }

    // The ids of workers running one job each, held at a barrier until all have one.
    std::set<int> WorkerIds(int workers) {
        JobBarrier barrier(workers);
        Gathered<int> ids;
        FunctionJob job([&](void*) {
            barrier.ArriveAndWait();
            ids.Add(_pool.GetCurrentThreadID());
        });
        for (int i = 0; i < workers; ++i)
            Enqueue(job);
        EXPECT_EQ(Wait(), Thrown::Nothing);
        EXPECT_FALSE(barrier.TimedOut());
        std::vector<int> const values = ids.Values();
        return std::set<int>(values.begin(), values.end());
    }

    // Starts N = 4 and has each worker run one job, which calls fail with its id.
    Thrown FailByThreadId(std::function<void(int)> const& fail) {
        int const workers = Driver::Workers(4);
        JobBarrier barrier(workers);
        FunctionJob job([&](void*) {
            barrier.ArriveAndWait();
            fail(_pool.GetCurrentThreadID());
        });
        for (int i = 0; i < workers; ++i)
            Enqueue(job);
        return Wait();
    }

    Pool _pool;
    bool _initialized = false;
    int _regionDepth = 0;
};

TYPED_TEST_SUITE(PoolBehaviour, tovrtest::PoolDrivers);

} // namespace

TYPED_TEST(PoolBehaviour, NothingRunsBeforeInitialize) {
    EXPECT_EQ(this->_pool.GetThreadCount(), 0);
    EXPECT_EQ(this->_pool.GetCurrentThreadID(), 0);
    EXPECT_FALSE(this->_pool.IsMTEnabled());
    int const threads = ThreadsOfProcessAtRest();
    std::atomic<int> runs{0};
    FunctionJob job([&](void*) { ++runs; });
    this->Enqueue(job);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(ThreadsOfProcess(), threads);
    // The job was never queued: it does not run once the workers exist either.
    this->Start("2");
    FunctionJob other([](void*) {});
    this->Enqueue(other);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(runs.load(), 0);
}

TYPED_TEST(PoolBehaviour, WorkersAreCreatedByTheFirstJob) {
    int const threads = ThreadsOfProcessAtRest();
    this->Start("4");
    EXPECT_TRUE(this->_pool.IsMTEnabled());
    EXPECT_EQ(ThreadsOfProcess(), threads);
    FunctionJob job([](void*) {});
    this->Enqueue(job);
    EXPECT_EQ(ThreadsOfProcess(), threads + TypeParam::Workers(4));
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    this->Stop();
    EXPECT_EQ(ThreadsOfProcessSettle(threads), threads);
}

TYPED_TEST(PoolBehaviour, WorkersHaveTheIdsOneToTheirNumberAgainAfterEachShutdown) {
    for (int n : {4, 1, 2, 4}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        this->Start(std::to_string(n));
        EXPECT_EQ(this->_pool.GetThreadCount(), n);
        EXPECT_EQ(this->WorkerIds(TypeParam::Workers(n)), IdsUpTo(TypeParam::Workers(n)));
        // The caller, and any thread the pool did not start, keep id 0.
        EXPECT_EQ(this->_pool.GetCurrentThreadID(), 0);
        int other = -1;
        std::thread([&] { other = this->_pool.GetCurrentThreadID(); }).join();
        EXPECT_EQ(other, 0);
        this->Stop();
        EXPECT_EQ(this->_pool.GetThreadCount(), 0);
    }
}

TYPED_TEST(PoolBehaviour, ThreadCountComesFromTheEnvironment) {
    struct Case {
        char const* value;
        int count; // -2: the processors
        bool multiThreaded;
    };
    int const processors = this->_pool.GetNumberOfProcessors();
    EXPECT_GE(processors, 1);
    EXPECT_EQ(processors, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    for (Case const& c :
         {Case{"0", -2, true}, Case{"", -2, true}, Case{"3", 3, true}, Case{"1", 1, true},
          Case{"1024", 1024, true}, Case{"5000", 1024, true}, Case{"99999999999", 1024, true},
          Case{"-1", -1, false}, Case{"-7", -7, false}}) {
        SCOPED_TRACE(std::string("KVT_NUM_THREADS=") + c.value);
        this->Start(c.value);
        EXPECT_EQ(this->_pool.GetThreadCount(), c.count == -2 ? processors : c.count);
        EXPECT_EQ(this->_pool.IsMTEnabled(), c.multiThreaded);
        if (!c.multiThreaded) {
            // The caller is to run the job itself.
            std::atomic<int> runs{0};
            FunctionJob job([&](void*) { ++runs; });
            this->Enqueue(job);
            EXPECT_EQ(this->Wait(), Thrown::Nothing);
            EXPECT_EQ(runs.load(), 0);
        }
        this->Stop();
    }
}

TYPED_TEST(PoolBehaviour, MultiThreadingCanBeTurnedOff) {
    this->Start("3", false);
    EXPECT_FALSE(this->_pool.IsMTEnabled());
    EXPECT_EQ(this->_pool.GetThreadCount(), 3);
    this->Stop();
    TOVREnvironmentVariableScoped const off(TOVRString("KVT_FORCE_NO_TESK_THREADS"),
                                            TOVRString("yes"));
    this->Start("3");
    EXPECT_FALSE(this->_pool.IsMTEnabled());
    EXPECT_EQ(this->_pool.GetThreadCount(), 3);
    int const threads = ThreadsOfProcessAtRest();
    FunctionJob job([](void*) {});
    this->Enqueue(job);
    EXPECT_EQ(ThreadsOfProcess(), threads);
    this->Stop();
}

TYPED_TEST(PoolBehaviour, UnreadableThreadCountThrowsAndTakesTheKernelStartBack) {
    int const starts = tovtesk_test::modeller_start_count();
    try {
        this->Start("abc");
        FAIL() << "no exception";
    } catch (TOVRException const& e) {
        EXPECT_EQ(Utf8(e.GetDiagnostic()),
                  "Invalid format for TOVRStrToNumFormatter::FormatStrToInt32_t: abc");
    }
    EXPECT_FALSE(TOVRTeskKernel::IsReadyForUse());
    EXPECT_EQ(tovtesk_test::modeller_start_count(), starts);
    EXPECT_EQ(tovtesk_test::thread_safe_region_depth(), this->_regionDepth);
    EXPECT_FALSE(this->_pool.IsMTEnabled());
    EXPECT_EQ(this->_pool.GetThreadCount(), 0);
    // The pool is as new: a readable count initialises it.
    this->Start("2");
    EXPECT_EQ(this->WorkerIds(TypeParam::Workers(2)), IdsUpTo(TypeParam::Workers(2)));
}

TYPED_TEST(PoolBehaviour, ShutdownTurnsMultiThreadingOff) {
    this->Start("2");
    FunctionJob job([](void*) {});
    this->Enqueue(job);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    this->Stop();
    EXPECT_FALSE(this->_pool.IsMTEnabled());
    EXPECT_EQ(this->_pool.GetThreadCount(), 0);
    int const threads = ThreadsOfProcessAtRest();
    std::atomic<int> runs{0};
    FunctionJob counted([&](void*) { ++runs; });
    this->Enqueue(counted);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(ThreadsOfProcess(), threads);
}

TYPED_TEST(PoolBehaviour, JobsOfOneWorkerRunInTheOrderHandedIn) {
    this->Start("1");
    Gathered<int> order;
    FunctionJob job([&](void* argument) { order.Add(*static_cast<int*>(argument)); });
    int arguments[10];
    for (int i = 0; i < 10; ++i) {
        arguments[i] = i;
        this->Enqueue(job, &arguments[i]);
    }
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(order.Values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TYPED_TEST(PoolBehaviour, EveryJobRunsOnceWithItsOwnArgument) {
    this->Start("4");
    std::vector<std::atomic<int>> runs(2000);
    FunctionJob job([](void* argument) { ++*static_cast<std::atomic<int>*>(argument); });
    for (int round = 0; round < 2; ++round) {
        for (std::atomic<int>& run : runs)
            this->Enqueue(job, &run);
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
        int wrong = 0;
        for (std::atomic<int> const& run : runs)
            wrong += run.load() != round + 1;
        EXPECT_EQ(wrong, 0) << "round " << round;
    }
}

TYPED_TEST(PoolBehaviour, WaitReturnsOnlyAfterTheLastJobHasFinished) {
    this->Start("2");
    std::atomic<bool> finished{false};
    FunctionJob job([&](void*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    this->Enqueue(job);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_TRUE(finished.load());
    // Nothing handed in since: the next wait returns at once.
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
}

TYPED_TEST(PoolBehaviour, FailureOfTheHighestIdComesBackOnce) {
    struct Case {
        char const* name;
        std::function<void(int)> fail;
        Thrown thrown;
    };
    std::vector<Case> const cases = {
        {"NoFailure", [](int) {}, Thrown::Nothing},
        {"OutOfMemoryAtTwoOtherAtThree",
         [](int id) {
             if (id == 2) throw TOVRAllocException();
             if (id == 3) throw 7;
         },
         Thrown::Abort},
        {"OtherAtTwoOutOfMemoryAtThree",
         [](int id) {
             if (id == 2) throw std::runtime_error("lost");
             if (id == 3) throw TOVRAllocException();
         },
         Thrown::OutOfMemory},
        {"UnrecoverableErrorIsAnOtherFailure",
         [](int id) {
             if (id == 1) throw TOVRUnrecoverableError();
         },
         Thrown::Abort},
        // An abort thrown the usual way, claiming the within-throw flag: the capture gives the flag
        // back, so that the wait can throw its own abort.
        {"AbortAtOne",
         [](int id) {
             if (id != 1) return;
             TOVRUnrecoverableError::ClaimWithinThrow();
             throw TOVRAbortException();
         },
         Thrown::Abort},
    };
    this->Start("4");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(this->FailByThreadId(c.fail), c.thrown);
        EXPECT_EQ(TOVRUnrecoverableError::GetWithinThrow(), c.thrown == Thrown::Abort);
        TOVRUnrecoverableError::SetWithinThrow(false);
        // Every code was cleared by the first wait.
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
    }
}

TYPED_TEST(PoolBehaviour, AbortInFlightSwallowsAnAbortButNotOutOfMemory) {
    this->Start("4");
    TOVRUnrecoverableError::SetWithinThrow(true);
    EXPECT_EQ(this->FailByThreadId([](int id) {
        if (id == 2) throw 1;
    }),
              Thrown::Nothing);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(this->FailByThreadId([](int id) {
        if (id == 2) throw TOVRAllocException();
    }),
              Thrown::OutOfMemory);
    EXPECT_TRUE(TOVRUnrecoverableError::GetWithinThrow());
}

TYPED_TEST(PoolBehaviour, KernelErrorOfAJobIsReportedAndComesBack) {
    struct Case {
        char const* name;
        int code;
        Thrown thrown;
    };
    this->Start("1");
    for (Case const& c :
         {Case{"OutOfMemory", tovtesk_mmgr_errmod.message_code(8), Thrown::OutOfMemory},
          Case{"Interrupt", tovtesk_errorbase_errmod.message_code(15), Thrown::Abort},
          // Any other kernel error ended the job as well: it never reads as success.
          Case{"Other", 42, Thrown::Abort},
          Case{"NotStarted", tovtesk_errorbase_errmod.message_code(3), Thrown::Abort},
          Case{"CodeZeroEndsTheJobSilently", 0, Thrown::Nothing}}) {
        SCOPED_TRACE(c.name);
        bool after = false;
        FunctionJob job([&](void*) {
            sys_error(c.code);
            after = true;
        });
        tovrtest::LockedEventRecorder events;
        this->Enqueue(job);
        EXPECT_EQ(this->Wait(), c.thrown);
        EXPECT_FALSE(after);
        auto const raised = events.Events();
        EXPECT_EQ(raised.size(), c.code == 0 ? 0u : 1u);
        for (auto const& event : raised) {
            EXPECT_EQ(event.first, "TOVRErrorEvent");
            EXPECT_EQ(event.second,
                      "Error : Uncaught tesk exception during TOVRThreadJob::Run().\n");
        }
        TOVRUnrecoverableError::SetWithinThrow(false);
    }
}

TYPED_TEST(PoolBehaviour, InterruptDuringAJobComesBackAsAnAbort) {
    this->Start("1");
    FunctionJob job([](void*) { tovtesk_test::request_interrupt(); });
    this->Enqueue(job);
    EXPECT_EQ(this->Wait(), Thrown::Abort);
    // The worker raised it, and so used it up.
    EXPECT_FALSE(tesk_interrupted());
}

TYPED_TEST(PoolBehaviour, JobsAfterAnOutOfMemoryFailureAreSkippedUntilTheWait) {
    this->Start("1");
    std::atomic<int> runs{0};
    FunctionJob fail([](void*) { throw TOVRAllocException(); });
    FunctionJob counted([&](void*) { ++runs; });
    this->Enqueue(fail);
    for (int i = 0; i < 5; ++i)
        this->Enqueue(counted);
    EXPECT_EQ(this->Wait(), Thrown::OutOfMemory);
    EXPECT_EQ(runs.load(), 0);
    // The wait cleared the flag.
    this->Enqueue(counted);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(runs.load(), 1);
}

TYPED_TEST(PoolBehaviour, OutOfMemoryLeftAtShutdownSkipsNothingAfterwards) {
    this->Start("1");
    FunctionJob fail([](void*) { throw TOVRAllocException(); });
    this->Enqueue(fail);
    // Shut down without the wait that reports the failure.
    this->Stop();
    this->Start("1");
    std::atomic<int> runs{0};
    FunctionJob counted([&](void*) { ++runs; });
    this->Enqueue(counted);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(runs.load(), 1);
}

TYPED_TEST(PoolBehaviour, FailureInsideAKernelTrapComesBackAsTheKernelsError) {
    struct Case {
        char const* name;
        std::function<void(int)> fail;
        int code;
    };
    this->Start("4");
    for (Case const& c : {Case{"OutOfMemory",
                               [](int id) {
                                   if (id == 2) throw TOVRAllocException();
                               },
                               tovtesk_mmgr_errmod.message_code(8)},
                          Case{"Other",
                               [](int id) {
                                   if (id == 2) throw 3;
                               },
                               tovtesk_errorbase_errmod.message_code(15)},
                          Case{"Abort",
                               [](int id) {
                                   if (id == 2) throw TOVRAbortException();
                               },
                               tovtesk_errorbase_errmod.message_code(15)}}) {
        SCOPED_TRACE(c.name);
        Thrown thrown = Thrown::Nothing;
        int const code = tesk_trap([&] { thrown = this->FailByThreadId(c.fail); });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(thrown, Thrown::Nothing);
        EXPECT_FALSE(TOVRUnrecoverableError::GetWithinThrow());
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
    }
}

TYPED_TEST(PoolBehaviour, FailedThreadCreationEndsTheWorkersMadeAndIsReported) {
    this->Start("4");
    int const threads = ThreadsOfProcessAtRest();
    std::atomic<int> runs{0};
    FunctionJob counted([&](void*) { ++runs; });
    {
        tovrtest::ThreadCreationFailure const failure(1);
        EXPECT_THROW(this->Enqueue(counted), std::system_error);
    }
    // The one worker made was stopped and joined: nothing waits for the others for ever.
    EXPECT_EQ(ThreadsOfProcessSettle(threads), threads);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    // Nothing is left half started: the next job creates the workers afresh.
    EXPECT_EQ(this->WorkerIds(TypeParam::Workers(4)), IdsUpTo(TypeParam::Workers(4)));
    this->Stop();
    EXPECT_EQ(ThreadsOfProcessSettle(threads), threads);
}

TYPED_TEST(PoolBehaviour, HooksRunInTheKernelPoolOnly) {
    CountingHook hook;
    this->Start("2");
    TypeParam::AddHook(this->_pool, &hook);
    EXPECT_EQ(this->WorkerIds(TypeParam::Workers(2)), IdsUpTo(TypeParam::Workers(2)));
    this->Stop();
    int const expected = TypeParam::kRunsHooks ? 2 : 0;
    EXPECT_EQ(hook.begins.load(), expected);
    EXPECT_EQ(hook.ends.load(), expected);
    TypeParam::RemoveHook(this->_pool, &hook);
}

TYPED_TEST(PoolBehaviour, SessionValuesReachTheCallerAndEveryWorker) {
    // The values stay for the rest of the process.
    TOVR_RUN_IN_CHILD({});
    TypeParam::CacheSessionValues(2e-6, 5e-4);
    // Not above 0: each keeps what it had.
    TypeParam::CacheSessionValues(-1.0, 0.0);
    int const inits = tovtesk_test::curve_inits().bs3_surface;
    this->Start("4");
    EXPECT_EQ(static_cast<double>(TOVresabs), 2e-6);
    EXPECT_EQ(static_cast<double>(TOVresfit), 5e-4);
    EXPECT_EQ(tovtesk_test::curve_inits().bs3_surface, inits + 1);
    for (int round = 0; round < 2; ++round) {
        int const workers = TypeParam::Workers(4);
        JobBarrier barrier(workers);
        Gathered<std::vector<double>> seen;
        FunctionJob job([&](void*) {
            barrier.ArriveAndWait();
            tovtesk_test::curve_init_counts const counts = tovtesk_test::curve_inits();
            seen.Add({TOVresabs, TOVresfit, static_cast<double>(counts.bs2_curve),
                      static_cast<double>(counts.bs3_curve)});
        });
        for (int i = 0; i < workers; ++i)
            this->Enqueue(job);
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
        std::vector<std::vector<double>> const values = seen.Values();
        ASSERT_EQ(values.size(), static_cast<std::size_t>(workers));
        for (std::vector<double> const& v : values)
            EXPECT_EQ(v, (std::vector<double>{2e-6, 5e-4, 1.0, 1.0}));
        // They outlive the shutdown.
        this->Stop();
        this->Start("4");
    }
}

TYPED_TEST(PoolBehaviour, DeterminismRunsTheJobsOneAfterAnotherInsideTheWait) {
    TOVR_RUN_IN_CHILD({{"KVT_FORCE_MT_DETERMINISM", std::string("1")}});
    this->Start("4");
    EXPECT_EQ(this->_pool.GetThreadCount(), 1);
    EXPECT_TRUE(this->_pool.IsMTEnabled());
    Gathered<int> order;
    Gathered<std::thread::id> threads;
    FunctionJob job([&](void* argument) {
        order.Add(*static_cast<int*>(argument));
        threads.Add(std::this_thread::get_id());
    });
    int arguments[10];
    for (int i = 0; i < 10; ++i) {
        arguments[i] = i;
        this->Enqueue(job, &arguments[i]);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(order.Values().empty());
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(order.Values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<std::thread::id> const ran = threads.Values();
    ASSERT_EQ(ran.size(), 10u);
    EXPECT_EQ(std::set<std::thread::id>(ran.begin(), ran.end()).size(), 1u);
    EXPECT_EQ(ran[0] == std::this_thread::get_id(), TypeParam::kDeterminismOnCaller);
}

TYPED_TEST(PoolBehaviour, DeterminismNeverRunsAJobTwice) {
    TOVR_RUN_IN_CHILD({{"KVT_FORCE_MT_DETERMINISM", std::string("1")}});
    this->Start("2");
    std::atomic<int> runs[3] = {{0}, {0}, {0}};
    FunctionJob job([&](void* argument) {
        int const i = static_cast<int>(static_cast<std::atomic<int>*>(argument) - runs);
        ++runs[i];
        if (i == 1) throw 5;
    });
    for (std::atomic<int>& run : runs)
        this->Enqueue(job, &run);
    if (TypeParam::kDeterminismOnCaller) {
        // On the calling thread the job's exception passes straight out, and the job after it
        // waits for the next wait.
        EXPECT_THROW(this->_pool.WaitForAllCurrentJobs(), int);
        EXPECT_EQ(runs[2].load(), 0);
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
    } else {
        EXPECT_EQ(this->Wait(), Thrown::Abort);
        TOVRUnrecoverableError::SetWithinThrow(false);
        EXPECT_EQ(this->Wait(), Thrown::Nothing);
    }
    EXPECT_EQ(runs[0].load(), 1);
    EXPECT_EQ(runs[1].load(), 1);
    EXPECT_EQ(runs[2].load(), 1);
}

TYPED_TEST(PoolBehaviour, DeterminismDropsTheJobsLeftAtShutdown) {
    TOVR_RUN_IN_CHILD({{"KVT_FORCE_MT_DETERMINISM", std::string("1")}});
    this->Start("2");
    std::atomic<int> runs{0};
    {
        // Gone by the next initialisation: running it then would touch freed memory.
        FunctionJob stale([&](void*) { ++runs; });
        for (int i = 0; i < 3; ++i)
            this->Enqueue(stale);
        this->Stop();
    }
    this->Start("2");
    FunctionJob fresh([&](void*) { runs += 10; });
    this->Enqueue(fresh);
    EXPECT_EQ(this->Wait(), Thrown::Nothing);
    EXPECT_EQ(runs.load(), 10);
}
