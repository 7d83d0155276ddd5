#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebPresetController.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/controls/ZebTextLine.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/presets/ZebPresetElement.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
// One preset section of the list: a shaded band with an open/close toggle and the section's name,
// and the section's rows below it while it is open. Turns its rows' mouse events into store
// actions: a press selects the preset, a popup-menu press asks for the row menu, and in a user
// section a drag moves the preset within the section, showing the insertion line meanwhile.
// Message thread; its painters draw on the OpenGL thread.
class ZebHeaderElement : public ZebMetaComponentWithBackground, public ZebSignals::Trackable
{
public:
    class Painter;
    class DraggableElement;

    // Builds the section's rows and connects them; an index beyond the store's sections gives a
    // closed section without a name.
    ZebHeaderElement(std::shared_ptr<ZebPresetController> store, unsigned sectionIndex);
    ~ZebHeaderElement() override;

    // Opens a closed section or closes an open one (flipping the store's flag) and emits
    // sizeChanged.
    void toggle();
    // The store opened a section; this one shows its rows when it is that section.
    void sectionOpened(unsigned section);
    // A row's press, drag or release.
    void presetMouseEvent(const std::string& uuid, const MouseEvent& event, bool isUp);

    // The band and the gaps toggle the section, whatever the button.
    void mouseDown(const MouseEvent& event) override;
    bool keyPressed(const KeyPress& key) override;
    // Rows from y 21, one under the other; the overlay under the band.
    void resized() override;
    // The rows' and the toggle button's per-frame updates.
    bool updateFrame(bool force) override;

    // After the section was opened or closed.
    ZebSignals::Signal<void()> sizeChanged;
    // (preset uuid) a row asks for its menu.
    ZebSignals::Signal<void(std::string)> rowMenuRequested;
    const std::shared_ptr<ZebPresetController> store;
    const unsigned sectionIndex;
    // A factory section: its rows cannot be dragged.
    const bool readOnly;
    const int firstPresetIndex;
    ZebTextButton toggleButton{0, 2};
    std::vector<std::shared_ptr<ZebPresetElement>> rows;
    const std::unique_ptr<DraggableElement> overlay;

private:
    // The store's section of this header, or none when the index is no longer valid.
    PresetSection* storeSection() const;
    // Shows the rows and sets the provisional height, the toggle's state and the band for the
    // open state, then emits sizeChanged.
    void showExpanded(bool expanded);
    // Whether the store still lists the dragged row's preset at the index a move would name.
    bool storeStillMatches(unsigned row) const;

public:
    const std::shared_ptr<Painter> painter;
};

// Paints the band, the separator lines and the section's name.
class ZebHeaderElement::Painter : public ZebSkiaComponent::PainterBase
{
public:
    Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold, ZebTextLine title)
        : title(std::move(title)), scaffold(scaffold)
    {
    }

    void paint(gfx::Canvas* canvas) override;

    std::atomic<bool> expanded{false};
    // The store's last section has no separator under it.
    std::atomic<bool> lastSection{false};
    // The section's name, shaped once.
    const ZebTextLine title;

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};

// The band shade: each of red, green and blue scaled by k towards black in the light theme and
// towards white in the dark theme (1); alpha stays.
std::uint32_t sectionShade(std::uint32_t base, float k, int theme);

// The overlay of a user section over its rows: hidden except while a row is dragged, when it
// draws the line where the row would be inserted. Takes no clicks or keys.
class ZebHeaderElement::DraggableElement : public ZebComponent
{
public:
    class Painter;

    explicit DraggableElement(std::vector<std::shared_ptr<ZebPresetElement>> rows);
    ~DraggableElement() override;

    // Starts dragging the row at that position; nothing in a section of one row or for a
    // position beyond the rows.
    void startDrag(unsigned row);
    // Hides the overlay and forgets the drag.
    void endDrag();
    // Where the dragged row would go at the current offset: before the row at that position, or
    // after the last for the row count; invalid where it would stay where it is.
    KRNChecked<unsigned> insertionPoint() const;
    // Moves or hides the insertion line for the current offset.
    void updateInsertionLine();

    const std::vector<std::shared_ptr<ZebPresetElement>> rows;
    bool dragging = false;
    unsigned draggedRow = 0;
    // The pointer's vertical distance from the press, positive downwards.
    int dragOffset = 0;
    const std::shared_ptr<Painter> painter;
};

class ZebHeaderElement::DraggableElement::Painter : public ZebSkiaComponent::PainterBase
{
public:
    explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}

    // A line 3 thick across the overlay at lineY, while it is visible.
    void paint(gfx::Canvas* canvas) override;

    std::atomic<int> lineY{0};
    std::atomic<bool> lineVisible{false};

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
