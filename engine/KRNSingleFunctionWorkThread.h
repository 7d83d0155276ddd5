#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <semaphore>
#include <thread>

// One background thread that runs one posted job at a time. There is no queue: a job is a
// single slot, and post waits until the previous job has finished, while tryPost gives up at
// once. Owners use it so that building and releasing processing units never happens on the
// audio thread.
//
// Posting takes no lock: the slot belongs to the posting side while the thread is idle and to
// the thread from the post until the job has returned, and the thread sleeps on a semaphore
// that the post raises. So tryPost neither locks nor waits, and the audio thread may call it.
// post and waitUntilIdle called while a job runs wait for it to return. One caller posts at a
// time; a job must not post to its own thread.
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
    // is pending or running. It takes no lock, and storing allocates nothing when job (and
    // onFailure, if given) holds no more than a pointer, e.g. a lambda capturing only this;
    // the thread destroys the job it ran.
    bool tryPost(const Job& job, const FailureHandler& onFailure = nullptr);
    // Returns when no job is pending or running.
    void waitUntilIdle();

private:
    void run();
    void runJob();
    // Stores the job in the idle slot and hands it to the thread.
    void store(const Job& job, const FailureHandler& onFailure);

    Job mJob;
    FailureHandler mOnFailure;
    // One release per posted job and one for the stop; the thread sleeps on it.
    std::counting_semaphore<> mWakes{0};
    std::atomic<bool> mStop{false};
    // From the post until the job has returned: while it is set, the slot is the thread's.
    std::atomic<bool> mBusy{false};
    std::thread mThread;
};
