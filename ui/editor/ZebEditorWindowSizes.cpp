/*
 * Changes the editor's size when the advanced pane opens or closes. setAdvancedPaneOpen() asks
 * setWindowScale() for the new window and stores the new pane state only if the host took that
 * size. The content keeps its design size throughout; zoom, shared with resized(), scales it
 * through rootPanel's transform.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebEditorRules.h"

namespace juce
{
namespace
{
constexpr int designHeight = 382;
} // namespace

void ZebAudioProcessorEditor::setAdvancedPaneOpen(bool open, bool force)
{
    // A forced call runs everything below even when the pane is already in the wanted state.
    if (!force && open == advancedPaneOpen)
        return;
    ZebTextButton& paneButton = *taskButtons->items.at(advancedPaneTask);
    if (open)
    {
        // The advanced controls appear as they are, without animating into their state.
        for (const auto& control : controls)
        {
            if (control->getSpec().pane != ParameterPane::advanced)
                continue;
            for (SketchTransition& animation : control->getPainter().animations)
                animation.skipToEnd = true;
            control->scaffold->markDirty();
        }
        // Only a forced call sets the button here; otherwise it is left as it stands.
        if (force)
            paneButton.setSelectedIndex(1, false);
    }
    else if (force)
        paneButton.setSelectedIndex(0, false);

    // The preference is a percentage: 150 gives a factor of 1.5.
    const float factor = static_cast<float>(preferences.uiScale.value) / 100.0f;
    if (!setWindowScale(open, factor))
    {
        // The host refused the size, so the button shows the opposite of what was asked, and the
        // stored pane state stays as it was.
        paneButton.setSelectedIndex(open ? 0 : 1, false);
        return;
    }
    rootPanel.setBounds(0, 0, ZebEditorRules::designWidthFor(open), designHeight);
    sketchHost.paneOpen.set(open);
    advancedPanel.setVisible(open);
    processor.pluginState.setAdvancedPaneOpen(open);
    advancedPaneOpen = open;
    if (open)
        return;

    // The focus may not stay on a control that is no longer shown.
    Component* focused = Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || !isParentOf(focused) || !advancedPanel.isParentOf(focused))
        return;
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else
        focused->giveAwayKeyboardFocus();
}

bool ZebAudioProcessorEditor::setWindowScale(bool advancedOpen, float factor)
{
    const ZebEditorRules::WindowWidthRange range = ZebEditorRules::allowedWindowWidths(processor.wrapperType ==
                                                                                       AudioProcessor::wrapperType_AAX);
    const int design = ZebEditorRules::designWidthFor(advancedOpen);
    const Rectangle<int> size = ZebEditorRules::windowSizeFor(advancedOpen, factor, range);
    // Taken from the width in whole pixels, which may differ from the factor asked for: 1200
    // pixels over a design width of 800 gives 1.5.
    float scale = static_cast<float>(size.getWidth()) / static_cast<float>(design);
    // Must be stored before setSize(), which calls resized(), and that reads zoom for the
    // transform.
    zoom = scale;
    requestedSize = size;
    setSize(size.getWidth(), size.getHeight());
    // The host's wrapper has resized the window it embeds by now.
    if (ComponentPeer* peer = getPeer())
        fixedSizeHints.follow(*peer);

    const bool taken = getWidth() == size.getWidth() && getHeight() == size.getHeight();
    if (!taken)
    {
        // The host kept another size: the content is scaled to fit it.
        scale = static_cast<float>(getWidth()) / static_cast<float>(ZebEditorRules::designWidthFor(advancedPaneOpen));
        // resized() may already have applied the refused scale, so both zoom and the transform are
        // set anew. The width is divided by the design width of the pane state still in force,
        // which is why advancedPaneOpen may change only after this method succeeds.
        zoom = scale;
        requestedSize = getLocalBounds();
        rootPanel.setTransform(AffineTransform::scale(scale));
    }
    bannerToolbar->updateWindowSizeItems(roundToInt(scale * 100.0f), range.minimum, range.maximum, design);
    return taken;
}

void ZebAudioProcessorEditor::resized()
{
    // Before the first sizing there is no zoom to scale by.
    if (const float scale = zoom.load(); scale > 0.0f)
        rootPanel.setTransform(AffineTransform::scale(scale));
}

void ZebAudioProcessorEditor::setScaleFactor(float newScale)
{
    // A repeated factor ends here and is not passed on to the base class.
    if (newScale == hostScaleFactor.load())
        return;
    hostScaleFactor = newScale;
    AudioProcessorEditor::setScaleFactor(newScale);
}
} // namespace juce
