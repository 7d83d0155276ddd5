#include "ui/controls/ZebControl.h"

#include "ui/controls/ZebControlPainter.h"

#include <algorithm>

namespace juce
{
bool ZebControl::updateFrame(bool force)
{
    if (!isShownInWindow(*this) && !force)
        return false;
    force = publishNeeded.exchange(false) || force;

    std::vector<SketchTransition>& animations = painter->animations;
    Painter::Data& data = painter->dataMover.staging;
    SketchTransition& fade = animations.at(inactiveFade);
    if (force || fade.running.load())
    {
        data.inactiveAmount = fade.follow(data.inactiveAmount, inactive.load() ? 1.0f : 0.0f);
        const ColourBytes ring = colourBytes(accentColour(spec, data.theme == 1));
        {
            const std::scoped_lock ringWrite(ZebFocusRing::recordLock());
            focusRingData->colour = {ring.red / 255.0f, ring.green / 255.0f, ring.blue / 255.0f, 1.0f};
        }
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
    // A run that ended at the last paint asks for one more frame: the values it eased were drawn
    // all but e^-5 of the way, and this frame lands them on their targets.
    const bool animating = std::any_of(animations.begin(), animations.end(),
                                       [](const SketchTransition& a) { return a.running.load() || a.finished.load(); });
    if (!animating && !force && !typing)
        return false;

    updatePainterData();
    markDirty();
    for (SketchTransition& animation : animations)
        animation.frameUpdate();
    return true;
}
} // namespace juce
