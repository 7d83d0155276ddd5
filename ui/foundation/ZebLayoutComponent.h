#pragma once

#include "ui/foundation/KRNDataMover.h"
#include "ui/foundation/ZebSkiaJuceComponent.h"
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/ZevDrawingElement.h"

#include <memory>
#include <set>

namespace juce
{
// The static backdrop of a panel (backgrounds, group outlines, shadows, group labels), drawn from
// the drawing description for one language, one theme and the current set of hidden parameters
// into the editor's background image: the main panel, or the advanced pane when advanced. The
// editor hands new values through the data mover; the paint rebuilds only the lists they change.
class ZebLayoutComponent : public ZebTempJuceSkiaComponent
{
public:
    struct Data
    {
        // An index of the language preference.
        int language = 0;
        // 1 dark, 0 light.
        int theme = 0;
        // The parameters whose controls are hidden.
        std::set<int> hidden;
    };

    // Takes no clicks and no keyboard focus.
    ZebLayoutComponent(int language, int theme, bool advanced);

    // Stages the set, publishes it to the paint and repaints.
    void setHiddenParameters(std::set<int> hidden);

    // Where the editor paints its background image; the only reader of the members below but the
    // mover's staging value.
    void paintSkia(gfx::Canvas* canvas) override;

    const bool advanced;
    // The editor edits the staging value and publishes; the paint takes.
    KRNDataMover<Data> dataMover;
    // What the lists were built for.
    Data current;
    ZevDrawingList background;
    ZevDrawingList labels;
    // One holder for every layout component of the process.
    const std::shared_ptr<ZevDrawingData> drawingData;
};
} // namespace juce
