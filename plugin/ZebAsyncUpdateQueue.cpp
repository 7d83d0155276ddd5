#include "plugin/ZebAsyncUpdateQueue.h"

ZebAsyncUpdateQueue::ZebAsyncUpdateQueue() : ZebAsyncUpdateQueue([this] { triggerAsyncUpdate(); }) {}

ZebAsyncUpdateQueue::ZebAsyncUpdateQueue(std::function<void()> requestUpdate)
    : requester(std::make_unique<ZebWakeThread>(std::move(requestUpdate)))
{
}

ZebAsyncUpdateQueue::~ZebAsyncUpdateQueue()
{
    // The thread is joined first, so nothing can ask for an update after the cancellation.
    requester.reset();
    cancelPendingUpdate();
}

void ZebAsyncUpdateQueue::post(const Callback& callback)
{
    ring.push(callback);
    // Asked for even when the ring was full: the waiting callbacks must still run.
    if (!pending.exchange(true))
        requester->wake();
}

void ZebAsyncUpdateQueue::handleAsyncUpdate()
{
    // Cleared first: a post from here on asks for a new update.
    pending.store(false);
    ring.drain(this);
}
