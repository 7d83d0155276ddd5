/*
 * Carries the focused control's ring record from the message thread to the painter. placeRing()
 * swaps the shared record and moves the overlay, updateFrame() keeps frames coming while there is
 * a record, and handOverRecord() copies its contents for paint(), which draws the dashed outline.
 * The threads meet in the atomic record pointer and the changed flag, while the contents are
 * copied under the ring's record lock.
 */
#include "ui/editor/ZebFocusRingParent.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Matrix.h"
#include "ui/editor/ZebFocusRingPath.h"
#include "ui/foundation/ZebScaffold.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
constexpr float phaseStep = 1.0f / 90.0f;
constexpr float ringOpacity = 0.65f;

gfx::Color ringColour(const std::array<float, 4>& rgba)
{
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // Packed with alpha in the top byte, then red, green and blue. An opaque ring gets alpha 0.65
    // x 255, rounded to 166.
    return channel(rgba[3] * ringOpacity) << 24 | channel(rgba[0]) << 16 | channel(rgba[1]) << 8 | channel(rgba[2]);
}
} // namespace

ZebFocusRingParent::ZebFocusRingParent() : painter(std::make_shared<Painter>())
{
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    setPainter(painter);
}

std::shared_ptr<ZebFocusRing::Data> ZebFocusRingParent::recordOf(Component* component)
{
    // The cast gives null for no component as well as for one without a ring.
    auto* ring = dynamic_cast<ZebFocusRing*>(component);
    return ring == nullptr ? nullptr : ring->focusRingData;
}

void ZebFocusRingParent::placeRing(Component* focused)
{
    std::shared_ptr<ZebFocusRing::Data> focusedRecord = recordOf(focused);
    const bool ringComponent = focusedRecord != nullptr;
    // Compares which record it is, not its contents; changed contents are noticed in
    // handOverRecord().
    if (record.exchange(focusedRecord) == focusedRecord)
        return;
    // When the focus leaves for something without a ring, this flag alone brings the one further
    // frame that removes the old ring.
    changed = true;
    if (ringComponent && getParentComponent() != nullptr)
        setBounds(getParentComponent()->getLocalArea(focused, focused->getLocalBounds()).expanded(margin));
}

bool ZebFocusRingParent::updateFrame(bool force)
{
    if (record.load() == nullptr && !changed.load() && !force)
        return false;
    scaffold->markDirty();
    changed = false;
    return true;
}

void ZebFocusRingParent::handOverRecord()
{
    const std::shared_ptr<ZebFocusRing::Data> current = record.load();
    ZebFocusRing::Data shown;
    if (current != nullptr)
    {
        // The lock covers only the copy; comparing and drawing then work on a private record.
        const std::scoped_lock ringRead(ZebFocusRing::recordLock());
        shown = *current;
    }
    if (shown == lastDrawn)
        return;
    lastDrawn = shown;
    painter->ring = shown;
    scaffold->markDirty();
}

void ZebFocusRingParent::Painter::paint(gfx::Canvas* canvas)
{
    if (!ring.ownRectangle)
        return;
    canvas->save();
    // The overlay starts one margin above and left of the control, so this puts the origin at the
    // control's corner.
    canvas->translate(static_cast<float>(margin), static_cast<float>(margin));
    // fmod keeps the sign, so the phase stays between 0 and -1; it moves per paint, not by elapsed
    // time.
    phase = std::fmod(phase - phaseStep, 1.0f);

    gfx::Paint stroke;
    stroke.style = gfx::PaintStyle::Stroke;
    stroke.antiAlias = true;
    stroke.color = ringColour(ring.colour);
    stroke.strokeWidth = ring.strokeWidth;
    const gfx::Path path = focusRingPath(ring);
    const RingDash dash = stretchedRingDash(pathLength(path), ring.dashLengths[0], ring.dashLengths[1], phase);
    if (!dash.solid)
        stroke.pathEffect = gfx::PathEffect::Dash(dash.intervals, dash.phase);

    const auto& t = ring.transform;
    // Applied after the margin shift, so the record's transform works in the control's
    // coordinates.
    canvas->concat(gfx::Matrix{t[0], t[1], t[2], t[3], t[4], t[5]});
    canvas->drawPath(path, stroke);
    canvas->restore();
}
} // namespace juce
