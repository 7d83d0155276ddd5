#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// One background thread that runs one posted job at a time. There is no queue: a job is a
// single slot, and post waits until the previous job has finished, while tryPost gives up at
// once. Owners use it so that building and releasing processing units never happens on the
// audio thread.
//
// A job runs with the mutex held, so post and waitUntilIdle called while a job runs wait
// for it to return. One caller posts at a time; a job must not post to its own thread.
class KRNSingleFunctionWorkThread
{
public:
    using Job = std::function<void()>;
    // Told, on the work thread, about an exception that escaped its job.
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // Starts the thread; a failure to start it propagates as the platform's exception.
    KRNSingleFunctionWorkThread();
    // Stops the thread: a running job finishes, a posted job that has not begun is dropped.
    ~KRNSingleFunctionWorkThread();

    KRNSingleFunctionWorkThread(const KRNSingleFunctionWorkThread&) = delete;
    KRNSingleFunctionWorkThread& operator=(const KRNSingleFunctionWorkThread&) = delete;

    // Waits until the previous job has finished, stores copies of job and onFailure and
    // wakes the thread; returns before the job runs. An exception thrown by the job is
    // caught on the thread and handed to onFailure (when given); the thread goes on.
    void post(const Job& job, const FailureHandler& onFailure = nullptr);
    // The same without waiting, for the audio thread: false, with nothing stored, when a job
    // is pending or running or the mutex is held. Storing allocates nothing when job (and
    // onFailure, if given) holds no more than a pointer, e.g. a lambda capturing only this;
    // the thread destroys the job it ran.
    bool tryPost(const Job& job, const FailureHandler& onFailure = nullptr);
    // Returns when no job is pending or running.
    void waitUntilIdle();

private:
    void run();
    void runJob();
    // Stores the job under the lock held by the caller.
    void store(const Job& job, const FailureHandler& onFailure);

    std::thread mThread;
    Job mJob;
    FailureHandler mOnFailure;
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mBusy{false};
};
