#pragma once

#include "plugin/ZebPresetController.h"
#include "plugin/ZebPresetRecords.h"
#include "signals/ZebSignals.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebScaffold.h"

#include <atomic>
#include <memory>
#include <string>

namespace juce
{
// One preset's row in the preset list: its name and note, the current-preset fill and bar and the
// default-preset glyph. Presses, drags and releases go to its section header through
// rowMouseEvent; keys go on to the header and the list. Made once per list; follows the store's
// selection, default and modified signals. Message thread.
class ZebPresetElement : public ZebComponent, public ZebSignals::Trackable
{
public:
    class Painter;

    // Reads the store's current index, which fails when the store has no current preset.
    ZebPresetElement(std::shared_ptr<ZebPresetController> store, const PresetRecord& record, int presetIndex);
    ~ZebPresetElement() override;

    // Lays the text out for the width when it was laid out for another, gives the row that width
    // and the text height plus 3 (keeping its position) and returns that height.
    int layoutForWidth(int width);

    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    // Not handled: the arrows belong to the list.
    bool keyPressed(const KeyPress& key) override;
    // Forgets the layout.
    void resized() override;

    // Store slots.
    void modifiedChanged();
    void presetSelected(unsigned index);
    void favoriteChanged();

    // (preset uuid, the event, true for a release).
    ZebSignals::Signal<void(std::string, const MouseEvent&, bool)> rowMouseEvent;
    const std::shared_ptr<ZebPresetController> store;
    // The preset as the store held it when the row was made.
    const PresetRecord record;
    const int presetIndex;

private:
    bool isModifiedCurrent() const;

    // The width the text was last laid out for; 0 for none.
    int layoutWidth = 0;
    int textHeight = 0;
    bool modifiedMark = false;

public:
    const std::shared_ptr<Painter> painter;
};

// Paints a row on the OpenGL thread from the laid-out paragraph and the signalled indices.
class ZebPresetElement::Painter : public ZebSkiaComponent::PainterBase
{
public:
    Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold, int presetIndex, int selectedIndex,
            int favoriteIndex)
        : presetIndex(presetIndex), selectedIndex(selectedIndex), favoriteIndex(favoriteIndex), scaffold(scaffold)
    {
    }

    void paint(gfx::Canvas* canvas) override;

    std::atomic<std::shared_ptr<ZebParagraph>> paragraph;
    const int presetIndex;
    std::atomic<int> selectedIndex;
    std::atomic<int> favoriteIndex;

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
