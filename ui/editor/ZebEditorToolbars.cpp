/*
 * Builds the editor's banner, main toolbar and task buttons. Each create method makes the shared
 * object, gives it whole-pixel bounds, sets the tooltip flag on its buttons and then enters it in
 * rootPanel twice: as a visible child component and in the panel's own children list. The main
 * toolbar is also filled from the preset controller and connected to its signals.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "product/WindowRects.h"

namespace juce
{
namespace
{
Rectangle<int> toRectangle(const CanvasRect& rect)
{
    // The casts cut fractions off toward zero, so an x of 10.9 becomes 10.
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

void showTooltips(const std::map<int, std::unique_ptr<ZebTextButton>>& items, bool tooltips)
{
    for (const auto& [id, button] : items)
        button->tooltipEnabled = tooltips;
}
} // namespace

void ZebAudioProcessorEditor::createBannerToolbar(bool tooltips)
{
    bannerToolbar = std::make_shared<ZebBannerToolbar>();
    bannerToolbar->setBounds(toRectangle(bannerBounds));
    showTooltips(bannerToolbar->items, tooltips);
    rootPanel.addAndMakeVisible(*bannerToolbar);
    rootPanel.children.push_back(bannerToolbar);
}

void ZebAudioProcessorEditor::createMainToolbar(bool tooltips)
{
    mainToolbar = std::make_shared<ZebMainToolbar>(processor.parameterManager.getActiveABSlot() == 1);
    mainToolbar->setBounds(toRectangle(mainToolbarBounds));
    // The modified state first: the name is shown in the face it asks for.
    mainToolbar->setModified(presetController->modified);
    // value() requires that a name exists for the last preset's uuid.
    mainToolbar->setPresetName(presetController->getPresetName(presetController->getLastPresetUuid()).value(), false);
    // Connected only after the present name and state were set by hand, since the signals report
    // later changes.
    presetController->presetNameChanged.connect(&ZebMainToolbar::setPresetName, mainToolbar.get());
    presetController->modifiedChanged.connect(&ZebMainToolbar::setModified, mainToolbar.get());
    showTooltips(mainToolbar->items, tooltips);
    rootPanel.addAndMakeVisible(*mainToolbar);
    rootPanel.children.push_back(mainToolbar);
}

void ZebAudioProcessorEditor::createTaskButtons(bool tooltips)
{
    taskButtons = std::make_shared<ZebTaskButtons>();
    taskButtons->setBounds(toRectangle(stripBounds));
    showTooltips(taskButtons->items, tooltips);
    rootPanel.addAndMakeVisible(*taskButtons);
    rootPanel.children.push_back(taskButtons);
}
} // namespace juce
