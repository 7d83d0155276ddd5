#pragma once

#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebControlPainter.h"

// Runs the control's frames, the owner's update and then the painter's advance, until its value
// animation has ended: what it animates stands at the displayed value.
inline void settleValueAnimation(juce::ZebControl& control)
{
    SketchTransition& animation = control.getPainter().animations.at(juce::ZebControl::valueAnimation);
    for (int frame = 0; frame < 1000 && animation.running.load(); ++frame)
    {
        control.updateFrame(true);
        animation.advance();
    }
    control.updateFrame(true);
}
