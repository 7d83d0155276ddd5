#pragma once

#include "plugin/ZebAudioParameter.h"
#include "product/HudRow.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZevDrawingData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
// The heads-up row: text buttons laid over the window, one per cell, each bound to a parameter
// and a list of columns (a value and a label). A click advances a cell to its next column and
// asks for the parameter to take that column's value. Message thread.
class ZebHUDControl : public ZebComponent, public ZebSignals::Trackable
{
public:
    class Painter;
    class Cell;

    explicit ZebHUDControl(HudRowConfig config);
    ~ZebHUDControl() override;

    // While MIDI learn is on a press on a cell picks its parameter, changing nothing: the click
    // gives the cell the keyboard focus, in double-click entry mode only a double click does.
    void setPicking(bool picking, bool doubleClickEntry, std::int32_t theme);
    // A cell's button moved to state after a click.
    void buttonClicked(unsigned state, unsigned buttonId);
    // The cell's tooltip names its parameter and the column's label.
    void updateCellTooltip(unsigned column, unsigned cell);
    // Every column's drawing in the language, from the description's "hud-controls".
    void rebuildButtonData(std::int32_t language);
    bool updateFrame(bool force) override;

    // Sets the parameter to a value a cell asked for, inside a pointer change gesture, so that the
    // host hears a begin and an end around it and the undo history records it. The window's slot
    // for `changed` does this.
    static void applyChange(ZebAudioParameter& parameter, float normalised);

    // (parameter index, normalised value), when a cell is clicked.
    ZebSignals::Signal<void(unsigned, float)> changed;

    const std::shared_ptr<Painter> painter;
    const HudRowConfig config;
    std::vector<std::unique_ptr<Cell>> buttons;
    // Per cell: the value a remembering cell goes back to from its second column.
    std::vector<float> remembered;
    const ZevDrawingData drawing;
};

// A cell's button, with the focus ring that marks it as the MIDI-learn target of its parameter.
class ZebHUDControl::Cell : public ZebTextButton, public ZebFocusRing
{
public:
    Cell(unsigned id, unsigned stateCount, std::int32_t parameter);

    void mouseDown(const MouseEvent& event) override;
    void resized() override;

    bool picking = false;
};

// The row's faint backdrop with a soft edge.
class ZebHUDControl::Painter : public ZebSkiaComponent::PainterBase
{
public:
    explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}
    void paint(gfx::Canvas* canvas) override;

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
