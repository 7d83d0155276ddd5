#pragma once

#include "plugin/ZebPresetController.h"
#include "signals/ZebSignals.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/presets/ZebHeaderElement.h"

#include <memory>
#include <vector>

namespace juce
{
// The scrolled content of the preset browser: one section header per section of the store, each
// with its rows, stacked without gaps. Never adds or removes sections or rows; between two
// rebuilds it follows the store's selection and the opening of sections by laying itself out
// again. The arrow keys step the current preset through the store's whole list. Takes no clicks
// itself. Message thread.
class ZebPresetComponent : public ZebMetaComponent, public ZebSignals::Trackable
{
public:
    explicit ZebPresetComponent(std::shared_ptr<ZebPresetController> store);
    ~ZebPresetComponent() override;

    // Lays every section out for the width, then gives the list that width and their total
    // height, keeping its position.
    void layoutSections(int width);
    // Store slot: lays out again and marks the whole list for repaint.
    void presetSelected();
    // Slot of every header's sizeChanged.
    void sectionSizeChanged();

    // Stacks the sections from y 0.
    void resized() override;
    // Up or Left selects the previous preset, Down or Right the next, each with an undo step;
    // not taken at either end, without a current preset, or for any other key.
    bool keyPressed(const KeyPress& key) override;

    const std::shared_ptr<ZebPresetController> store;
    std::vector<std::shared_ptr<ZebHeaderElement>> sections;
};

// A section's height in the list at the width: 21 closed (or no longer a store section), else its
// band, its rows laid out for the width and 2.
int sectionHeightForWidth(ZebHeaderElement& section, const ZebPresetController& store, int width);
} // namespace juce
