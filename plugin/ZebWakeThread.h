#pragma once

#include <atomic>
#include <functional>
#include <semaphore>
#include <thread>

// A background thread that runs one fixed action each time it is woken. Waking never blocks,
// never locks and never allocates, so the audio thread may wake it: it only raises a semaphore.
// Wakes that arrive while the action runs are remembered and run it again.
class ZebWakeThread
{
public:
    // Starts the thread; a failure to start it propagates as the platform's exception.
    explicit ZebWakeThread(std::function<void()> action);
    // Stops the thread after the action that may be running; wakes not yet served are dropped.
    ~ZebWakeThread();

    ZebWakeThread(const ZebWakeThread&) = delete;
    ZebWakeThread& operator=(const ZebWakeThread&) = delete;

    void wake();

private:
    void run();

    const std::function<void()> mAction;
    std::counting_semaphore<> mWakes{0};
    std::atomic<bool> mStop{false};
    std::thread mThread;
};
