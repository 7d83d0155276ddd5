/*
 * Shows one modal form at a time over a translucent backdrop and steers the keyboard to it.
 * showForm empties the viewer, takes the request, adds the form and then the button, sizes
 * everything and finally moves the focus. Escape and the button both end in the dismissed signal;
 * the viewer does not hide itself, so whoever listens must do that. The painter shares only its
 * atomic opacity and the palette with this code.
 */
#include "ui/editor/ZebModalViewer.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Paint.h"

#include <algorithm>
#include <cmath>

namespace juce
{
namespace
{
constexpr int backdropColourId = 0x3000002;
constexpr int dismissGlyphColourId = 0x3000003;
// The "Dismiss" glyph of the symbols font.
constexpr const char* dismissGlyph = "\xEE\xA4\x86"; // U+E906
constexpr float formOpacity = 0.925f;
constexpr int canvasHeight = 382;
constexpr int closedWidth = 520;
constexpr int openWidth = 736;
constexpr int dismissSize = 28;
constexpr int dismissMargin = 4;
} // namespace

ZebModalViewer::ZebModalViewer(bool tooltips)
    : painter(std::make_shared<Painter>(scaffold->lookAndFeel)), dismissButton(std::make_shared<ZebTextButton>(0, 1))
{
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(true);
    setPainter(painter);

    const std::uint32_t glyphColour = scaffold->lookAndFeel->lookAndFeel().palette.getColour(dismissGlyphColourId);
    dismissButton->setText(dismissGlyph, ZebTextStyle(3, glyphColour, 1, 0xFF111111u, 0, 21.0f), false);
    dismissButton->setTooltipText("Dismiss");
    dismissButton->tooltipEnabled = tooltips;
    dismissButton->clicked.connect(&ZebModalViewer::dismiss, this);
}

ZebModalViewer::~ZebModalViewer()
{
    // The top-level component can outlive the viewer, so the listener must come off it; the
    // SafePointer is null when that component went first.
    cancelPendingUpdate();
    if (topLevel != nullptr)
        topLevel->removeKeyListener(this);
}

void ZebModalViewer::parentHierarchyChanged()
{
    Component* top = getTopLevelComponent();
    if (top == topLevel.getComponent())
        return;
    if (topLevel != nullptr)
        topLevel->removeKeyListener(this);
    // Without a parent the viewer is its own top-level component, and it does not listen to
    // itself.
    topLevel = top != this ? top : nullptr;
    if (topLevel != nullptr)
        topLevel->addKeyListener(this);
}

bool ZebModalViewer::keyPressed(const KeyPress& key, Component*)
{
    ComponentPeer* peer = getPeer();
    // With the focus already inside the viewer, the key has its normal route. This also ends the
    // second pass: the key sent again below may come back to this listener, which then declines
    // it.
    if (!showing.load() || peer == nullptr || hasKeyboardFocus(true))
        return false;
    focusForm();
    return hasKeyboardFocus(true) && peer->handleKeyPress(key);
}

void ZebModalViewer::dismiss()
{
    dismissed.emit();
}

void ZebModalViewer::clear()
{
    removeAllChildren();
    children.clear();
    request = ModalSettings();
    // Retired before the reset drops the member's reference. Several forms can gather here when
    // clear runs more than once before the message loop turns.
    if (form != nullptr)
        retiredForms.push_back(form);
    triggerAsyncUpdate();
    form.reset();
}

void ZebModalViewer::setSettings(const ModalSettings& newRequest)
{
    request = newRequest;
    dismissButton->setVisible(request.dismissable);
    repaint();
    scaffold->markDirty();
}

void ZebModalViewer::showForm(std::shared_ptr<ZebComponent> newForm, const ModalSettings& newRequest,
                              bool advancedPaneOpen)
{
    // Must come before setSettings, since it also resets the request.
    clear();
    painter->opacity = formOpacity;
    scaffold->markDirty();
    setSettings(newRequest);

    form = std::move(newForm);
    if (form != nullptr)
    {
        children.push_back(form);
        addAndMakeVisible(*form);
        // When the viewer already has its final size, the setBounds below does not call resized,
        // so the form would get no bounds without this.
        if (!getBounds().isEmpty())
            form->setBounds(getLocalBounds());
    }
    if (request.dismissable)
    {
        // A button that was hovered when the last form went starts without its hover.
        dismissButton->popupMenuDismissed();
        dismissButton->needsRepaint = true;
        // Added after the form, which puts the button on top and keeps the form as child 0, the
        // one resized stretches.
        children.push_back(dismissButton);
        addAndMakeVisible(*dismissButton);
    }

    const int width = advancedPaneOpen ? openWidth : closedWidth;
    setBounds(0, 0, width, canvasHeight);
    // The left edge is 520 - 4 - 28 = 488 with the pane closed and 704 with it open. Placed after
    // the viewer's own setBounds, whose resized would stretch the button if there were no form.
    dismissButton->setBounds(width - dismissMargin - dismissSize, dismissMargin, dismissSize, dismissSize);
    setVisible(true);
    showing = true;
    // Comes after setVisible, because focusForm does nothing while the viewer is not showing.
    focusForm();
}

void ZebModalViewer::focusForm()
{
    if (!isShowing())
        return;
    if (form != nullptr)
        form->grabKeyboardFocus();
    else
        grabKeyboardFocus();
}

void ZebModalViewer::hideAndClear()
{
    setVisible(false);
    showing = false;
    clear();
}

bool ZebModalViewer::keyPressed(const KeyPress& key)
{
    // Tested before the form gets the key, so a dismissable form does not see Escape from here;
    // one that is not dismissable does.
    if (request.dismissable && key.getKeyCode() == KeyPress::escapeKey)
    {
        dismissed.emit();
        return true;
    }
    return form != nullptr && form->keyPressed(key);
}

void ZebModalViewer::resized()
{
    if (getNumChildComponents() > 0)
        getChildComponent(0)->setBounds(getLocalBounds());
}

void ZebModalViewer::handleAsyncUpdate()
{
    retiredForms.clear();
}

ZebModalViewer::Painter::Painter(std::shared_ptr<ZebLookAndFeelWrapper> holder)
    : lookAndFeel(std::move(holder)), palette(lookAndFeel->lookAndFeel().palette)
{
}

void ZebModalViewer::Painter::paint(gfx::Canvas* canvas)
{
    gfx::Paint backdrop;
    // The palette colour's own alpha is dropped and the opacity takes its place in the top byte.
    backdrop.color = (palette.getColour(backdropColourId) & 0x00FFFFFFu) |
                     (static_cast<std::uint32_t>(backdropAlpha(opacity.load())) << 24);
    // Src overwrites instead of blending, so repeated frames do not build up a denser backdrop.
    backdrop.blendMode = gfx::BlendMode::Src;
    canvas->drawPaint(backdrop);
}

std::uint8_t ZebModalViewer::Painter::backdropAlpha(float opacity)
{
    // Written so that a value that is not a number counts as 0.
    const float held = opacity > 0.0f ? std::min(opacity, 1.0f) : 0.0f;
    // An opacity of 0.925 gives 235.875 and so 236; 0.5 gives 127.5, a tie that goes to the even
    // 128.
    return static_cast<std::uint8_t>(std::nearbyint(held * 255.0f));
}
} // namespace juce
