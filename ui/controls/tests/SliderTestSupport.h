#pragma once

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebSlider.h"

// Runs the slider's frames, the owner's update and then the painter's advance, until its value
// animation has ended: the thumb stands at the displayed value.
inline void settleThumb(juce::ZebSlider& slider)
{
    SketchTransition& animation = slider.getPainter().animations.at(juce::ZebControl::valueAnimation);
    for (int frame = 0; frame < 1000 && animation.running.load(); ++frame)
    {
        slider.updateFrame(true);
        animation.advance();
    }
    slider.updateFrame(true);
}
