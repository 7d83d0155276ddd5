/*
 * Builds the buttons of one toolbar from the item tables, places them and keeps their tooltips and
 * states current. Construction and a change of look both run buildItem, which creates a button the
 * first time and restyles the same one later. The other methods work on the buttons stored by item
 * id, so they depend on the items this toolbar's id brings in.
 */
#include "ui/controls/ZebToolbar.h"

#include "product/ToolbarItems.h"
#include "ui/controls/ZebToolbarItems.h"
#include "ui/controls/ZebZoomOptions.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/foundation/ZebScaffold.h"

#include <cmath>

namespace juce
{
namespace
{
constexpr int themeTextColourId = 0x3000005;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr unsigned itemStates = 2;
constexpr int centred = 1;
// The menu items, which look pressed while their menu is open.
constexpr int toggleItems[] = {preferencesTask, diagnosticsTask, languageTask, midiLearnTask};

// clang-format off
const std::map<int, const char*> tooltips = {
    {undoTask, "Undo"},               {redoTask, "Redo"},
    {previousPresetTask, "Prev Preset"}, {presetNameTask, "Presets"},
    {nextPresetTask, "Next Preset"},  {selectATask, "Toggle A/B"},
    {selectBTask, "Toggle A/B"},      {preferencesTask, "Preferences"},
    {diagnosticsTask, "Diagnostics"}, {manualTask, "Manual"},
    {languageTask, "Language"},       {settingsURLTask, "Settings URL"},
    {zoomInTask, "Zoom"},             {zoomOutTask, "Zoom"},
    {midiLearnTask, "MIDI Learn"},
};
// clang-format on

std::uint32_t withAlpha(std::uint32_t colour, int alpha)
{
    // A negative alpha leaves the colour as it is; otherwise it replaces the top byte, so 128 on
    // 0xFFFFFFFF gives 0x80FFFFFF. Values should stay within 255, as higher bits are shifted out.
    return alpha < 0 ? colour : (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

// Drops the fraction instead of rounding: 12.9 becomes 12.
int whole(float value)
{
    return static_cast<int>(value);
}
} // namespace

ZebToolbar::ZebToolbar(std::int32_t id) : toolbarId(id)
{
    for (const std::int32_t itemId : toolbarItemIds(toolbarId))
        buildItem(itemId);
}

ZebToolbar::~ZebToolbar() = default;

std::uint32_t ZebToolbar::themeText(int alpha) const
{
    return withAlpha(scaffold->getColour(themeTextColourId), alpha);
}

void ZebToolbar::buildItem(int id)
{
    // An id without a table entry is an error.
    static_cast<void>(toolbarItems.at(id));
    // The table lookup above throws before this line can leave an empty entry for an unknown id.
    // On a rebuild the existing button is found here and kept.
    auto& slot = items[id];
    if (slot == nullptr)
        slot = std::make_unique<ZebTextButton>(static_cast<unsigned>(id), itemStates);
    ZebTextButton& button = *slot;

    const auto colourOf = [this](const ToolbarColour& colour) {
        switch (colour.ink)
        {
        case ToolbarInk::themeText: return themeText(colour.alpha);
        case ToolbarInk::white: return withAlpha(0xFFFFFFFFu, colour.alpha);
        case ToolbarInk::transparent: break;
        }
        // Transparent ink ends here, whatever alpha its table entry has.
        return transparentWhite;
    };
    if (const ToolbarItemLook* look = toolbarItemLook(id))
    {
        // Both states show the same glyph at the same size and differ in colour. An item without a
        // glyph still gets the rest of its look.
        if (const ToolbarGlyph* glyph = toolbarGlyph(id))
        {
            const std::string text = String::charToString(static_cast<juce_wchar>(glyph->codePoint)).toStdString();
            button.setTextAt(0, text, ZebTextStyle(glyph->fontId, colourOf(look->state0), centred, 0, 0, glyph->size),
                             false);
            button.setTextAt(1, text, ZebTextStyle(glyph->fontId, colourOf(look->state1), centred, 0, 0, glyph->size),
                             false);
        }
        button.painter->data.staging.shape = look->shape;
        button.painter->data.staging.outline = look->outline;
        // Publishing comes after both staging fields are set, so that shape and outline go out
        // together.
        button.painter->data.publish();
        button.cycleOnClick = look->cycleOnClick;
        if (look->firstStatePassive)
            button.setFirstStatePassive();
        for (const ToolbarPaletteEntry& entry : look->palette)
            button.scaffold->setColour(entry.colourId, colourOf(entry.colour));
    }
    if (id == midiLearnTask)
    {
        // Once started, the pulse repeats until it is skipped to its end.
        SketchTransition& pulse = button.painter->animations[ZebTextButton::pulse];
        pulse.setDuration(1000.0f);
        pulse.repeatLimit = 1;
        pulse.repeatStep = 0;
    }
    button.setWantsKeyboardFocus(false);
    button.setTooltipText(tooltipFor(id));
    // On a rebuild the button is already a child; adding it again would also make a hidden button
    // visible.
    if (button.getParentComponent() != this)
        addAndMakeVisible(button);
}

// The theme's text colour was copied into the buttons' text styles and palettes, so a new look
// takes effect there by building the items again.
void ZebToolbar::lookAndFeelChanged()
{
    for (const std::int32_t itemId : toolbarItemIds(toolbarId))
        buildItem(itemId);
}

void ZebToolbar::resized()
{
    for (const auto& [id, button] : items)
    {
        const CanvasRect& bounds = toolbarItems.at(id).bounds;
        // The table's bounds share the coordinates of the toolbar's own position, which is taken
        // off: an item at x 250.5 in a toolbar at x 200 lands at 50.
        button->setBounds(whole(bounds.x) - getX(), whole(bounds.y) - getY(), whole(bounds.width),
                          whole(bounds.height));
    }
}

bool ZebToolbar::updateFrame(bool force)
{
    bool repaint = false;
    // The call stands before the ||, so that a button is updated even when an earlier one already
    // asked for a repaint.
    for (const auto& [id, button] : items)
        repaint = button->updateFrame(force) || repaint;
    return repaint;
}

// An id without an entry gets an empty tooltip.
String ZebToolbar::tooltipFor(int id) const
{
    const auto found = tooltips.find(id);
    return found == tooltips.end() ? String() : String(found->second);
}

void ZebToolbar::clearToggleItems()
{
    // The lookup throws for a missing id, so this needs a toolbar that holds all the menu items
    // listed above.
    for (const int id : toggleItems)
        items.at(id)->setSelectedIndex(0, false);
}

void ZebToolbar::updateWindowSizeItems(int currentPercent, int minimumWidth, int maximumWidth, int designWidth)
{
    // Does nothing unless the toolbar has both zoom buttons, which the lookups below rely on.
    if (!items.contains(zoomInTask) || !items.contains(zoomOutTask))
        return;
    const ZoomOptions options = zoomOptions(currentPercent, minimumWidth, maximumWidth, designWidth);
    const auto describe = [this](int id, float percent) {
        // Rounds to one decimal: 125 percent becomes 12.5, then 13, and shows as 1.3x. The text
        // starts from tooltipFor again, so factors from earlier calls do not pile up.
        const float factor = std::round(percent / 100.0f * 10.0f) / 10.0f;
        items.at(id)->setTooltipText(tooltipFor(id) + ": " + String(factor, 1) + "x");
    };
    // State 1 means that there is a larger or smaller size to go to, state 0 that there is none.
    items.at(zoomInTask)->setSelectedIndex(options.canGrow ? 1 : 0, false);
    items.at(zoomOutTask)->setSelectedIndex(options.canShrink ? 1 : 0, false);
    describe(zoomInTask, options.larger);
    describe(zoomOutTask, options.smaller);
}
} // namespace juce
