#pragma once

// Keyboard focus walks the display positions of parameterDisplayOrder: Tab to the next one,
// Shift+Tab to the one before, wrapping around at both ends.

#include <cstdint>

enum class FocusDirection
{
    forward,
    backward,
};

// The position focus moves to from `position`; any position is first taken modulo 24, so the
// result is always a position of the list.
std::int32_t focusPositionAfter(std::int32_t position, FocusDirection direction);
