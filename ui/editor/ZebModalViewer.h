#pragma once

// The window's layer for one modal form at a time: a translucent backdrop over the whole canvas,
// the form on it and, when the request allows dismissal, a small "Dismiss" button in the top
// right corner. Forms it lets go of are released on a later turn of the message loop, so a form
// may close itself from inside its own signal. Message thread, except the painter.

#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebLookAndFeelWrapper.h"
#include "ui/presets/ZebModalSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
class ZebModalViewer : public ZebMetaComponentWithBackground,
                       public AsyncUpdater,
                       public ZebSignals::Trackable,
                       private KeyListener
{
public:
    class Painter;

    // The request that goes with a modal state (the preset browser's request type).
    using ModalSettings = ZebModalSettings;
    using SettingsKey = ZebModalSettings::SettingsKey;
    using PresetAction = ZebModalSettings::PresetAction;
    using enum ZebModalSettings::SettingsKey;
    using enum ZebModalSettings::PresetAction;

    // Takes clicks itself (the panels below get none) and lets its children take them; wants the
    // keyboard focus. The "Dismiss" button offers its tooltip when tooltips is set.
    explicit ZebModalViewer(bool tooltips);
    ~ZebModalViewer() override;

    // Emitted when the user dismisses the form.
    ZebSignals::Signal<void()> dismissed;

    void dismiss();
    // Removes the children, clears the request and retires the form, released on a later turn of
    // the message loop.
    void clear();
    // A copy of the request; the "Dismiss" button shows when its flag is set.
    void setSettings(const ModalSettings& request);
    // Puts a form up: clears the viewer, raises the backdrop to 0.925, takes the request, shows
    // the form (with the "Dismiss" button above it when the request allows), covers the canvas
    // with the advanced pane open or closed and moves the keyboard focus into the form.
    void showForm(std::shared_ptr<ZebComponent> form, const ModalSettings& request, bool advancedPaneOpen);
    // Hides the viewer with no form.
    void hideAndClear();
    // While the viewer is on the screen: the keyboard focus to the form, or to the viewer when it
    // has none.
    void focusForm();

    // Escape dismisses a dismissable form; every other key goes to the form.
    bool keyPressed(const KeyPress& key) override;
    // The form covers the viewer.
    void resized() override;
    // Releases the retired forms.
    void handleAsyncUpdate() override;
    // Listens to the keys of the window's top-level component.
    void parentHierarchyChanged() override;

    const ModalSettings& getSettings() const { return request; }
    const std::shared_ptr<ZebComponent>& getForm() const { return form; }
    ZebTextButton& getDismissButton() const { return *dismissButton; }

    // A form is up; read by the window's renderer.
    std::atomic<bool> showing{false};
    const std::shared_ptr<Painter> painter;

private:
    // A key that reaches the top-level component while a form is up and the keyboard focus is
    // elsewhere (juce gives it to the top-level component or to where it was before a popup menu
    // when the window takes the X focus back) goes to the form.
    bool keyPressed(const KeyPress& key, Component* origin) override;

    SafePointer<Component> topLevel;
    ModalSettings request;
    const std::shared_ptr<ZebTextButton> dismissButton;
    std::shared_ptr<ZebComponent> form;
    std::vector<std::shared_ptr<ZebComponent>> retiredForms;
};

// Fills the viewer with the backdrop colour at the backdrop opacity, replacing what is below it
// in the viewer's texture. OpenGL thread.
class ZebModalViewer::Painter : public ZebSkiaComponent::PainterBase
{
public:
    explicit Painter(std::shared_ptr<ZebLookAndFeelWrapper> lookAndFeel);

    void paint(gfx::Canvas* canvas) override;

    // The opacity as an alpha byte: held to 0..1, times 255 in single precision, rounded to the
    // nearest with ties to even.
    static std::uint8_t backdropAlpha(float opacity);

    // 0.5 until a preset form is shown, 0.925 while one is.
    std::atomic<float> opacity{0.5f};

private:
    const std::shared_ptr<ZebLookAndFeelWrapper> lookAndFeel;
    const ZebColorPalette& palette;
};
} // namespace juce
