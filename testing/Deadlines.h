#pragma once

// Waiting in tests: a test waits for what another thread or the message system does and fails
// when it has not happened by a deadline, instead of sleeping and hoping it has.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// How long a test waits for something that takes microseconds when all is well.
inline constexpr std::chrono::seconds testDeadline{10};

// Polls until `condition` holds; false when it still does not at the deadline.
template <typename Condition>
bool pollUntil(Condition&& condition, std::chrono::milliseconds deadline = testDeadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::yield();
    }
    return true;
}

// Runs `call` on a thread of its own; false when it has not returned by the deadline. A call that
// hangs is left behind (the failing test program ends anyway), so it must own what it uses.
inline bool returnsWithin(std::function<void()> call, std::chrono::milliseconds deadline = testDeadline)
{
    auto returned = std::make_shared<std::promise<void>>();
    auto done = returned->get_future();
    std::thread([returned, call = std::move(call)] {
        call();
        returned->set_value();
    }).detach();
    return done.wait_for(deadline) == std::future_status::ready;
}
