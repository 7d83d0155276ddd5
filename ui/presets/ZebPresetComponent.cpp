/*
 * Sizes and stacks the preset sections, and steps the selection by key. Layout takes two passes:
 * layoutSections gives each section its height and the list their sum, then resized, which runs
 * when the list's size changes, places the sections using the heights just set. Selection changes
 * and section toggles both enter through layoutSections with the present width.
 */
#include "ui/presets/ZebPresetComponent.h"

#include "ui/foundation/ZebMarkAllForRepaint.h"

#include <utility>

namespace juce
{
namespace
{
constexpr int closedSectionHeight = 21;
// The band above the rows and the units below them.
constexpr int openSectionExtra = 22;
} // namespace

int sectionHeightForWidth(ZebHeaderElement& section, const ZebPresetController& store, int width)
{
    // The range test must stay first, as the second test indexes the vector.
    if (section.sectionIndex >= store.sections.size() || !store.sections[section.sectionIndex].expanded)
        return closedSectionHeight;
    // Rows of 20 and 23 give 22 + 20 + 23 = 65. Asking for a row's height also lays out and
    // resizes that row, so this is more than a query.
    int height = openSectionExtra;
    for (const auto& row : section.rows)
        height += row->layoutForWidth(width);
    return height;
}

ZebPresetComponent::ZebPresetComponent(std::shared_ptr<ZebPresetController> presetStore) : store(std::move(presetStore))
{
    // The second argument keeps the headers and rows clickable.
    setInterceptsMouseClicks(false, true);
    // Before the rows connect theirs: the list lays out first, then the rows take the selection.
    store->presetSelected.connect(&ZebPresetComponent::presetSelected, this);
    const std::size_t count = store->sections.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto header = std::make_shared<ZebHeaderElement>(store, static_cast<unsigned>(i));
        sections.push_back(header);
        children.push_back(header);
        header->setVisible(true);
        addChildComponent(header.get());
        header->sizeChanged.connect(&ZebPresetComponent::sectionSizeChanged, this);
    }
}

ZebPresetComponent::~ZebPresetComponent() = default;

void ZebPresetComponent::layoutSections(int width)
{
    int total = 0;
    for (const auto& section : sections)
    {
        const int height = sectionHeightForWidth(*section, *store, width);
        // Only the size is new here; the old position stays until resized stacks the sections.
        section->setBounds(section->getX(), section->getY(), width, height);
        total += height;
    }
    setBounds(getX(), getY(), width, total);
}

void ZebPresetComponent::presetSelected()
{
    layoutSections(getWidth());
    markAllForRepaint(*this);
}

void ZebPresetComponent::sectionSizeChanged()
{
    layoutSections(getWidth());
}

void ZebPresetComponent::resized()
{
    int y = 0;
    for (const auto& section : sections)
    {
        section->setBounds(0, y, section->getWidth(), section->getHeight());
        y = section->getBottom();
    }
}

bool ZebPresetComponent::keyPressed(const KeyPress& key)
{
    const int code = key.getKeyCode();
    const bool next = code == KeyPress::downKey || code == KeyPress::rightKey;
    const bool previous = code == KeyPress::upKey || code == KeyPress::leftKey;
    // Validity is tested before value is read below. Returning false lets the key travel on to the
    // parent.
    if ((!next && !previous) || !store->currentPreset.isValid())
        return false;
    const unsigned current = store->currentPreset.value();
    // Adding to the index instead of subtracting from the size avoids unsigned wrap on an empty
    // list. With 5 presets and current 4, 5 < 5 fails and the key is not taken.
    if (next && current + 1 < store->presets.size())
        return store->selectPreset(current + 1, 1, true);
    // The zero test keeps the unsigned subtraction from wrapping.
    if (previous && current != 0)
        return store->selectPreset(current - 1, 1, true);
    return false;
}
} // namespace juce
