#include "ui/controls/ZebControl.h"

#include "ui/controls/ZebControlPainter.h"

#include <algorithm>

namespace juce
{
bool ZebControl::updateFrame(bool force)
{
    if (!isShowing() && !force)
        return false;
    force = publishNeeded.exchange(false) || force;

    std::vector<SketchTransition>& animations = painter->animations;
    Painter::Data& data = painter->dataMover.staging;
    SketchTransition& fade = animations.at(inactiveFade);
    if (force || fade.running.load())
    {
        data.inactiveAmount = fade.follow(data.inactiveAmount, inactive.load() ? 1.0f : 0.0f);
        const ColourBytes ring = colourBytes(accentColour(spec, data.theme == 1));
        focusRingData->colour = {ring.red / 255.0f, ring.green / 255.0f, ring.blue / 255.0f, 1.0f};
        painter->publish();
    }
    if (animations.at(modalDimFade).running.load())
    {
        markDirty();
        repaintNeeded.store(true);
    }

    // A caret blinks while a number is being typed; a typed choice index shows none and is
    // committed here once its digits stop.
    const bool typing = advanceTypedEntry();
    const bool animating = std::any_of(animations.begin(), animations.end(),
                                       [](const SketchTransition& a) { return a.running.load(); });
    const auto reportAnimationEnds = [&animations] {
        for (SketchTransition& animation : animations)
            animation.frameUpdate();
    };
    if (!animating && !force && !typing)
    {
        // A run that ended at the last paint is still reported, without a repaint.
        reportAnimationEnds();
        return false;
    }

    updatePainterData();
    markDirty();
    reportAnimationEnds();
    return true;
}
} // namespace juce
