#pragma once

#include <array>
#include <memory>

namespace juce
{
// The keyboard-focus ring of one drawn control: a record that the control shares with the
// window's focus-ring overlay, which draws the ring around the focused control.
class ZebFocusRing
{
public:
    struct Data
    {
        int id = 0;                                   // the control's parameter index
        std::array<float, 4> colour{};                // r, g, b, a; the control rewrites it every frame
        std::array<float, 2> dashLengths{4.0f, 3.0f}; // on, off
    };

    explicit ZebFocusRing(int id) : focusRingData(std::make_shared<Data>(Data{id})) {}
    virtual ~ZebFocusRing() = default;

    const std::shared_ptr<Data> focusRingData;
};
} // namespace juce
