// The work thread: jobs run off the calling thread one at a time, posting and waiting follow
// the running job, destruction finishes or drops jobs cleanly, and a throwing job is reported
// to its owner without ending the thread; tryPost never waits, locks or allocates.
#include "engine/KRNSingleFunctionWorkThread.h"
#include "engine/tests/HeldJob.h"
#include "testing/AllocationProbe.h"
#include "testing/Deadlines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace work_thread_tests {

namespace
{
using engine_test::HeldJob;

TEST(KRNSingleFunctionWorkThread, RunsAPostedJobOnItsOwnThread)
{
    KRNSingleFunctionWorkThread worker;
    std::thread::id ranOn;
    worker.post([&] { ranOn = std::this_thread::get_id(); });
    worker.waitUntilIdle();
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(KRNSingleFunctionWorkThread, WaitUntilIdleOnAnIdleThreadReturns)
{
    EXPECT_TRUE(returnsWithin([] {
        KRNSingleFunctionWorkThread worker;
        worker.waitUntilIdle();
        worker.post([] {});
        worker.waitUntilIdle();
        worker.waitUntilIdle();
    }));
}

// What a second caller sees of the first job when its call returns, while that job is held.
// The caller starts while the job is running; the gate opens only after it has started.
bool firstJobFinishedWhenCallReturns(const std::function<void(KRNSingleFunctionWorkThread&)>& call)
{
    KRNSingleFunctionWorkThread worker;
    HeldJob held;
    worker.post(held.job());
    held.started.wait();
    std::latch calling{1};
    bool finishedAtReturn = false;
    std::thread caller([&] {
        calling.count_down();
        call(worker);
        finishedAtReturn = held.finished;
    });
    calling.wait();
    held.open();
    caller.join();
    worker.waitUntilIdle();
    return finishedAtReturn;
}

TEST(KRNSingleFunctionWorkThread, PostAndWaitReturnOnlyAfterTheRunningJob)
{
    EXPECT_TRUE(firstJobFinishedWhenCallReturns([](KRNSingleFunctionWorkThread& w) { w.waitUntilIdle(); }));
    EXPECT_TRUE(firstJobFinishedWhenCallReturns([](KRNSingleFunctionWorkThread& w) { w.post([] {}); }));
}

TEST(KRNSingleFunctionWorkThread, JobsPostedInARowRunInOrder)
{
    KRNSingleFunctionWorkThread worker;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        worker.post([&order, i] { order.push_back(i); });
    worker.waitUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(KRNSingleFunctionWorkThread, DestructionWaitsForTheRunningJob)
{
    auto worker = std::make_unique<KRNSingleFunctionWorkThread>();
    HeldJob held;
    worker->post(held.job());
    held.started.wait();
    bool finishedAtReturn = false;
    std::thread destroyer([&] {
        worker.reset();
        finishedAtReturn = held.finished;
    });
    held.open();
    destroyer.join();
    EXPECT_TRUE(finishedAtReturn);
}

TEST(KRNSingleFunctionWorkThread, AJobPostedRightBeforeDestructionRunsAtMostOnce)
{
    // Whether the thread takes the job up before the stop depends on scheduling; either way
    // destruction returns and the job has run once or not at all (the point of this test is
    // also its run under ThreadSanitizer).
    for (int i = 0; i < 100; ++i)
    {
        int runs = 0;
        {
            KRNSingleFunctionWorkThread worker;
            worker.post([&runs] { ++runs; });
        }
        ASSERT_LE(runs, 1);
    }
}

TEST(KRNSingleFunctionWorkThread, AFreshThreadEndsWithoutRunningAnything)
{
    EXPECT_TRUE(returnsWithin([] {
        for (int i = 0; i < 20; ++i)
            KRNSingleFunctionWorkThread worker;
    }));
}

TEST(KRNSingleFunctionWorkThread, AThrowingJobIsReportedToItsOwnerAndTheThreadGoesOn)
{
    KRNSingleFunctionWorkThread worker;
    std::string reported;
    std::thread::id reportedOn;
    worker.post([] { throw std::runtime_error("build failed"); },
                [&](const std::exception_ptr& failure) {
                    reportedOn = std::this_thread::get_id();
                    try
                    {
                        std::rethrow_exception(failure);
                    }
                    catch (const std::runtime_error& e)
                    {
                        reported = e.what();
                    }
                });
    worker.waitUntilIdle();
    EXPECT_EQ(reported, "build failed");
    EXPECT_NE(reportedOn, std::this_thread::get_id());

    // Neither a job without a handler nor a handler that throws in turn stops the thread.
    worker.post([] { throw std::bad_alloc(); });
    worker.post([] { throw 1; }, [](const std::exception_ptr&) { throw std::logic_error("handler"); });
    bool ranAfterwards = false;
    worker.post([&] { ranAfterwards = true; });
    worker.waitUntilIdle();
    EXPECT_TRUE(ranAfterwards);
}

TEST(KRNSingleFunctionWorkThread, AHandlerIsUsedOnlyForTheJobItCameWith)
{
    KRNSingleFunctionWorkThread worker;
    int reports = 0;
    worker.post([] {}, [&](const std::exception_ptr&) { ++reports; });
    worker.post([] { throw std::runtime_error("unreported"); });
    worker.waitUntilIdle();
    EXPECT_EQ(reports, 0);
}

TEST(KRNSingleFunctionWorkThread, TryPostRefusesWhileAJobRunsAndSucceedsAfter)
{
    KRNSingleFunctionWorkThread worker;
    HeldJob held;
    ASSERT_TRUE(worker.tryPost(held.job()));
    held.started.wait();
    bool refusedRan = false;
    EXPECT_FALSE(worker.tryPost([&] { refusedRan = true; }));
    // Refusing did not wait for the running job.
    EXPECT_FALSE(held.finished);
    held.open();
    worker.waitUntilIdle();
    EXPECT_FALSE(held.timedOut);

    std::string reported;
    ASSERT_TRUE(worker.tryPost([] { throw std::runtime_error("late"); },
                               [&](const std::exception_ptr& failure) {
                                   try
                                   {
                                       std::rethrow_exception(failure);
                                   }
                                   catch (const std::runtime_error& e)
                                   {
                                       reported = e.what();
                                   }
                               }));
    worker.waitUntilIdle();
    EXPECT_FALSE(refusedRan);
    EXPECT_EQ(reported, "late");
}

// The way the audio thread posts: a job capturing one pointer, no handler.
TEST(KRNSingleFunctionWorkThread, TryPostOfAPointerSizedJobNeitherAllocatesNorLocks)
{
    if (!AllocationProbe::canCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    KRNSingleFunctionWorkThread worker;
    std::atomic<int> runs{0};
    std::atomic<int>* counter = &runs;
    HeldJob held;
    worker.post(held.job());
    held.started.wait();
    {
        const AllocationProbe::RealTimeScope realTime;
        AllocationProbe::Counter allocations(AllocationProbe::Threads::constructing);
        EXPECT_FALSE(worker.tryPost([counter] { ++*counter; }));
        EXPECT_EQ(allocations.count(), 0u);
    }
    held.open();
    worker.waitUntilIdle();
    {
        const AllocationProbe::RealTimeScope realTime;
        AllocationProbe::Counter allocations(AllocationProbe::Threads::constructing);
        for (int i = 0; i < 3; ++i)
        {
            while (!worker.tryPost([counter] { ++*counter; }))
                std::this_thread::yield();
        }
        EXPECT_EQ(allocations.count(), 0u);
    }
    worker.waitUntilIdle();
    EXPECT_EQ(runs, 3);
}
} // namespace

}  // namespace work_thread_tests
