#include "engine/KRNSingleFunctionWorkThread.h"

KRNSingleFunctionWorkThread::KRNSingleFunctionWorkThread()
{
    // Started last, so the loop never sees a half-built object.
    mThread = std::thread([this] { run(); });
}

KRNSingleFunctionWorkThread::~KRNSingleFunctionWorkThread()
{
    mStop.store(true);
    mWakes.release();
    mThread.join();
}

void KRNSingleFunctionWorkThread::post(const Job& job, const FailureHandler& onFailure)
{
    waitUntilIdle();
    store(job, onFailure);
}

bool KRNSingleFunctionWorkThread::tryPost(const Job& job, const FailureHandler& onFailure)
{
    if (mBusy.load(std::memory_order_acquire))
        return false;
    store(job, onFailure);
    return true;
}

void KRNSingleFunctionWorkThread::store(const Job& job, const FailureHandler& onFailure)
{
    // The slot is empty here: the thread emptied it before it cleared the flag.
    mJob = job;
    mOnFailure = onFailure;
    mBusy.store(true, std::memory_order_release);
    // A futex wake, never a lock.
    mWakes.release();
}

void KRNSingleFunctionWorkThread::waitUntilIdle()
{
    while (mBusy.load(std::memory_order_acquire))
        mBusy.wait(true, std::memory_order_acquire);
}

void KRNSingleFunctionWorkThread::run()
{
    for (;;)
    {
        mWakes.acquire();
        if (mStop.load())
            return;
        runJob();
        // Destroyed here, so that whatever the job holds is never freed by a poster.
        mJob = nullptr;
        mOnFailure = nullptr;
        mBusy.store(false, std::memory_order_release);
        mBusy.notify_all();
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
