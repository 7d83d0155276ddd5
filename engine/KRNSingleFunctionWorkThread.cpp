#include "engine/KRNSingleFunctionWorkThread.h"

KRNSingleFunctionWorkThread::KRNSingleFunctionWorkThread()
{
    // Started last, so the loop never sees a half-built object.
    mThread = std::thread([this] { run(); });
}

KRNSingleFunctionWorkThread::~KRNSingleFunctionWorkThread()
{
    {
        // Under the lock, so the thread cannot test the flag and then fall asleep missing it.
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mCondition.notify_all();
    mThread.join();
}

void KRNSingleFunctionWorkThread::post(const Job& job, const FailureHandler& onFailure)
{
    {
        std::unique_lock lock(mMutex);
        mCondition.wait(lock, [this] { return !mBusy; });
        // Stored and flagged under the lock: a wake-up sent between the thread's test of
        // the flag and its sleep would otherwise be lost.
        mJob = job;
        mOnFailure = onFailure;
        mBusy = true;
    }
    // All waiters share one condition; waking every one makes sure the thread is among them.
    mCondition.notify_all();
}

void KRNSingleFunctionWorkThread::waitUntilIdle()
{
    std::unique_lock lock(mMutex);
    mCondition.wait(lock, [this] { return !mBusy; });
}

void KRNSingleFunctionWorkThread::run()
{
    while (!mStop)
    {
        {
            std::unique_lock lock(mMutex);
            mCondition.wait(lock, [this] { return mBusy || mStop; });
            if (!mStop)
                runJob();
            mBusy = false;
        }
        mCondition.notify_all();
    }
}

void KRNSingleFunctionWorkThread::runJob()
{
    try
    {
        mJob();
    }
    catch (...)
    {
        if (!mOnFailure)
            return;
        // A handler that throws in turn has nobody left to tell; the thread must go on.
        try
        {
            mOnFailure(std::current_exception());
        }
        catch (...)
        {
        }
    }
}
