#pragma once

#include "plugin/ZebLockFreeCallbackRing.h"
#include "plugin/ZebWakeThread.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// Carries callbacks from the audio thread to the message thread without the audio thread ever
// entering the message system: a post stores the callback in a lock-free ring and, when no update
// is on its way yet, wakes a thread of the queue's own that asks for the asynchronous update. The
// message thread then runs every queued callback in posting order. Posts made before the update
// runs share it.
//
// One producer (the audio thread) and one consumer (the message thread).
class ZebAsyncUpdateQueue : public juce::AsyncUpdater
{
public:
    using Callback = LockFreeCallbackRing<ZebAsyncUpdateQueue>::Callback;

    // Asks for updates through triggerAsyncUpdate.
    ZebAsyncUpdateQueue();
    // Asks for updates by calling requestUpdate on the queue's thread instead, which must lead to
    // one call of handleAsyncUpdate on the consumer's thread.
    explicit ZebAsyncUpdateQueue(std::function<void()> requestUpdate);
    // Queued callbacks never run; no update is left pending and no thread is left behind.
    ~ZebAsyncUpdateQueue() override;

    // Audio thread. Never locks, waits or enters the message system; allocates only when copying
    // the callback does. A callback that does not fit in the ring (99 wait at most) is dropped.
    void post(const Callback& callback);

    // Message thread: runs the queued callbacks. A post that arrives meanwhile asks for a new
    // update; its callback runs in this pass or the next, never twice.
    void handleAsyncUpdate() override;

private:
    LockFreeCallbackRing<ZebAsyncUpdateQueue> ring{false};
    // From the post that asked for an update until that update starts.
    std::atomic<bool> pending{false};
    // Stopped first when the queue goes, before any pending update is cancelled.
    std::unique_ptr<ZebWakeThread> requester;
};
