#pragma once

#include <cstdint>
#include <optional>

// Paces the window's 16 ms tick on the display's frames. The window's peer wakes the message
// thread on every frame of its display anyway; ticking on the frame nearest each 16 ms step,
// instead of from a timer of its own, halves the wake-ups of a window at rest and keeps the ticks
// in step with what the display shows. On a display of 62.5 frames a second or fewer every frame
// ticks; on a faster one the ticks average one per 16 ms.
class ZebTickPacer
{
public:
    static constexpr std::int64_t periodNanoseconds = 16'000'000;

    // A display frame at this steady-clock time: whether the window ticks on it.
    bool frame(std::int64_t nowNanoseconds);
    // Forgets the frames seen so far: the next frame ticks.
    void restart() { lastFrame.reset(); }

private:
    // The time of the last frame.
    std::optional<std::int64_t> lastFrame;
    // Ticking time owed after the last frame; negative when the last tick came before its step.
    std::int64_t owed = 0;
};
