#pragma once

// A work-thread job that holds its thread until the test opens the gate, then records that it
// finished as its very last action. Should the test wrongly wait for the thread while the gate
// is shut, the job gives up after a generous timeout and says so, instead of hanging the run.
#include "engine/KRNPublicDSP.h"
#include "engine/KRNSingleFunctionWorkThread.h"
#include "testing/Deadlines.h"

#include <atomic>
#include <chrono>
#include <future>
#include <latch>

// The wrapper's door for tests: its work thread, to keep busy.
struct KRNPublicDSPTestAccess
{
    static KRNSingleFunctionWorkThread& workThread(KRNPublicDSP& wrapper) { return wrapper.mWorkThread; }
};

namespace engine_test
{
struct HeldJob
{
    std::latch started{1};
    std::promise<void> gateSignal;
    std::shared_future<void> gate = gateSignal.get_future().share();
    std::atomic<bool> timedOut{false};
    std::atomic<bool> finished{false};

    void open() { gateSignal.set_value(); }

    KRNSingleFunctionWorkThread::Job job()
    {
        return [this] {
            started.count_down();
            timedOut = gate.wait_for(testDeadline) == std::future_status::timeout;
            finished = true;
        };
    }
};
} // namespace engine_test
