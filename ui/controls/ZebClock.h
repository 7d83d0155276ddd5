#pragma once

#include <cstdint>
#include <functional>

namespace juce
{
// Milliseconds of a monotonic clock: what the controls stamp key presses and focus changes with.
// Tests hand in a clock of their own.
using ZebMillisecondClock = std::function<std::int64_t()>;

// The process's steady clock in whole milliseconds.
std::int64_t steadyMilliseconds();
} // namespace juce
