/*
 * Keeps the toolbar's preset name and button states in step with what it is told. The setters for
 * the name and the modified state store their value and lead to refreshPresetName, which rebuilds
 * the text unless the copies of what was last shown still match. A change to modified goes there
 * through a timer, the others directly.
 */
#include "ui/controls/ZebMainToolbar.h"

#include "product/ToolbarItems.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/foundation/ZebParagraph.h"

namespace juce
{
namespace
{
constexpr int regularFont = 0;
constexpr int italicFont = 1;
constexpr int symbolsFont = 3;
constexpr int centred = 1;
constexpr int modifiedDelayMilliseconds = 300;
// The name keeps this much room on the sides of its item.
constexpr float nameMargin = 20.0f;
} // namespace

ZebMainToolbar::ZebMainToolbar(bool bActive)
    : ZebToolbar(mainToolbar), delayedRefresh([this] { refreshPresetName(false); })
{
    showABState(bActive);
}

ZebMainToolbar::~ZebMainToolbar()
{
    delayedRefresh.stopTimer();
}

void ZebMainToolbar::setPresetName(const String& name, bool flash)
{
    if (presetName.isValid() && presetName.value() == name)
        return;
    presetName = name;
    // The refresh reads the modified state as well, so setModified has to be called before the
    // first name is set.
    refreshPresetName(flash);
}

void ZebMainToolbar::setModified(bool isModified)
{
    if (modified.isValid() && modified.value() == isModified)
        return;
    modified = isModified;
    if (!presetName.isValid())
        return;
    if (isModified && shown)
    {
        // A running timer is not restarted, so further changes cannot put the refresh off. If the
        // preset turns unmodified meanwhile, the timer's refresh finds nothing new to show.
        if (!delayedRefresh.isTimerRunning())
            delayedRefresh.startTimer(modifiedDelayMilliseconds);
        return;
    }
    refreshPresetName(false);
}

void ZebMainToolbar::setUndoRedoAvailable(bool undo, bool redo)
{
    items.at(undoTask)->setSelectedIndex(undo ? 1 : 0, false);
    items.at(redoTask)->setSelectedIndex(redo ? 1 : 0, false);
}

void ZebMainToolbar::showABState(bool bActive)
{
    ZebTextButton& indicator = *items.at(copyABTask);
    const String glyph = String::charToString(bActive ? 0xE208 : 0xE207);
    indicator.setText(glyph.toStdString(), ZebTextStyle(symbolsFont, themeText(), centred, 0, 0, 17), false);
    indicator.setTooltipText(bActive ? "Copy B to A" : "Copy A to B");
    // Index 1 marks the active slot on both buttons; lookAndFeelChanged reads it back from the A
    // button.
    items.at(selectATask)->setSelectedIndex(bActive ? 0 : 1, false);
    items.at(selectBTask)->setSelectedIndex(bActive ? 1 : 0, false);
}

void ZebMainToolbar::refreshPresetName(bool flash)
{
    const String& name = presetName.value();
    const bool isModified = modified.value();
    // A flash goes through even when the text is unchanged.
    if (shown && name == shownName && isModified == shownModified && !flash)
        return;
    shownName = name;
    shownModified = isModified;
    shown = true;

    ZebTextButton& item = *items.at(presetNameTask);
    auto data = std::make_shared<ZebTextButton::ButtonData>();
    data->paragraph = std::make_unique<ZebParagraph>();
    // One line cut with an ellipsis: a long name must not spill out of its item.
    data->paragraph->reset(true);
    data->paragraph->addText(name.toStdString(),
                             ZebTextStyle(isModified ? italicFont : regularFont, themeText(), centred, 0, 0, 14));
    data->paragraph->layout(toolbarItems.at(presetNameTask).bounds.width - nameMargin);
    // All states share one text, so the name stays the same whichever is selected; only the
    // selected state flashes.
    for (unsigned state = 0; state < item.getStateCount(); ++state)
        item.setButtonData(state, data, flash && state == item.getSelectedIndex());
}

void ZebMainToolbar::lookAndFeelChanged()
{
    ZebToolbar::lookAndFeelChanged();
    // The active slot is kept nowhere else: A's button at any index but 1 means B. Showing it
    // again builds the indicator with the new theme's text colour.
    showABState(items.at(selectATask)->getSelectedIndex() != 1);
    // Makes the refresh below rebuild the text although name and state are unchanged, because its
    // colour comes from the theme.
    shown = false;
    // Until the editor has handed over the first name and modified state there is nothing to show.
    if (presetName.isValid() && modified.isValid())
        refreshPresetName(false);
}
} // namespace juce
