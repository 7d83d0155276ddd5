#include "plugin/ZebWakeThread.h"

ZebWakeThread::ZebWakeThread(std::function<void()> action) : mAction(std::move(action))
{
    // Started last, so the loop never sees a half-built object.
    mThread = std::thread([this] { run(); });
}

ZebWakeThread::~ZebWakeThread()
{
    mStop.store(true);
    mWakes.release();
    mThread.join();
}

void ZebWakeThread::wake()
{
    mWakes.release();
}

void ZebWakeThread::run()
{
    for (;;)
    {
        mWakes.acquire();
        if (mStop.load())
            return;
        mAction();
    }
}
