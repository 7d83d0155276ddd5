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
        store(job, onFailure);
    }
    // All waiters share one condition; waking every one makes sure the thread is among them.
    mCondition.notify_all();
}

bool KRNSingleFunctionWorkThread::tryPost(const Job& job, const FailureHandler& onFailure)
{
    // While a job runs its mutex is held anyway; the flag spares the attempt.
    if (mBusy)
        return false;
    {
        std::unique_lock lock(mMutex, std::try_to_lock);
        if (!lock.owns_lock() || mBusy)
            return false;
        store(job, onFailure);
    }
    mCondition.notify_all();
    return true;
}

void KRNSingleFunctionWorkThread::store(const Job& job, const FailureHandler& onFailure)
{
    // Stored and flagged under the lock: a wake-up sent between the thread's test of the
    // flag and its sleep would otherwise be lost.
    mJob = job;
    mOnFailure = onFailure;
    mBusy = true;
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
            // Destroyed here, so that whatever the job holds is never freed by a poster.
            mJob = nullptr;
            mOnFailure = nullptr;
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
