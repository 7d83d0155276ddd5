/*
 * Builds a column of icon buttons by joining two tables on the item id: the product's toolbar
 * table gives bounds and text size, the local one glyph, font, shape and click behaviour. The
 * constructor makes the buttons, resized places them from the product table, and updateFrame
 * passes the frame on to them.
 */
#include "ui/controls/ZebTaskButtons.h"

#include "product/ToolbarItems.h"
#include "ui/controls/ZevTaskButtonId.h"

namespace juce
{
namespace
{
constexpr int symbolsFont = 3;
constexpr int pluginSymbolsFont = 6;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr int centred = 1;

struct TaskButtonSetup
{
    unsigned states;
    char32_t glyph;
    int fontId;
    int shape;
    bool cycleOnClick;
    bool pointingHand;
    const char* tooltip;
};

// clang-format off
const std::map<int, TaskButtonSetup> setups = {
    {advancedPaneTask,    {2, U'\uE118', symbolsFont,       ZebTextButton::circle,           true,  false, "Advanced Controls"}},
    {pluginOptionsTask,   {1, U'D',      pluginSymbolsFont, ZebTextButton::roundedRectangle, false, true,  "Show Plugin Options"}},
    {currentSettingsTask, {1, U'A',      pluginSymbolsFont, ZebTextButton::roundedRectangle, false, true,  "Get Current Settings"}},
    {prereleaseTask,      {1, U'G',      pluginSymbolsFont, ZebTextButton::roundedRectangle, false, true,  "Prerelease Version"}},
};
// clang-format on
constexpr std::uint32_t prereleaseBackground = 0x1A000000;

// Truncates towards zero, so 12.9 becomes 12.
int whole(float value)
{
    return static_cast<int>(value);
}
} // namespace

ZebTaskButtons::ZebTaskButtons()
{
    for (const std::int32_t id : toolbarItemIds(taskButtonRow))
        buildButton(id);
    // The column itself lets clicks through while its child buttons still take them.
    setInterceptsMouseClicks(false, true);
}

ZebTaskButtons::~ZebTaskButtons() = default;

void ZebTaskButtons::buildButton(int id)
{
    const ToolbarItemLayout& layout = toolbarItems.at(id);
    const auto setup = setups.find(id);
    if (setup == setups.end() || items.contains(id))
        return;
    const TaskButtonSetup& look = setup->second;
    auto button = std::make_unique<ZebTextButton>(static_cast<unsigned>(id), look.states);
    const std::string glyph = String::charToString(static_cast<juce_wchar>(look.glyph)).toStdString();
    button->setText(glyph, ZebTextStyle(look.fontId, white, centred, 0, 0, static_cast<float>(layout.textSize)), false);
    button->painter->data.staging.shape = look.shape;
    button->painter->data.staging.shadow = false;
    // The staged shape and shadow reach the painter through this publish.
    button->painter->data.publish();
    button->cycleOnClick = look.cycleOnClick;
    button->pointingHandCursor = look.pointingHand;
    // The button's constructor made the off background fully transparent. A one-state button never
    // turns on, so this off colour is the one it keeps showing.
    if (id == prereleaseTask)
        button->scaffold->setColour(ZebTextButton::backgroundOffColourId, prereleaseBackground);
    button->setWantsKeyboardFocus(false);
    button->setTooltipText(look.tooltip);
    addAndMakeVisible(*button);
    // The move hands over ownership but leaves the component at its address, so the child link
    // made above stays valid.
    items.emplace(id, std::move(button));
}

String ZebTaskButtons::tooltipFor(int id)
{
    const auto setup = setups.find(id);
    return setup == setups.end() ? String() : String(setup->second.tooltip);
}

void ZebTaskButtons::resized()
{
    for (const auto& [id, button] : items)
    {
        const CanvasRect& bounds = toolbarItems.at(id).bounds;
        // Table x positions are relative to the column's parent, so the column's own left edge is
        // taken off: an item at 310 in a column at 300 lands at 10.
        button->setBounds(whole(bounds.x) - getX(), whole(bounds.y), whole(bounds.width), whole(bounds.height));
    }
}

bool ZebTaskButtons::updateFrame(bool force)
{
    for (const auto& [id, button] : items)
        button->updateFrame(force);
    return false;
}
} // namespace juce
