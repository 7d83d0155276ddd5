#pragma once

// The preset browser panel: a title bar with three glyph buttons over the scrolling list of preset
// sections. It does no preset work itself: it acts through the preset store and asks the window,
// through its signals, for the preset forms. Every showing makes the store reread the preset files,
// and every store reload rebuilds the list on a later turn of the message loop, coalesced, so no
// row is destroyed under its own mouse handler. Message thread; painters on the OpenGL thread.

#include "dsp/KRNChecked.h"
#include "plugin/ZebPresetController.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/presets/ZebModalSettings.h"
#include "ui/presets/ZebPresetComponent.h"
#include "ui/presets/ZebViewport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>

namespace juce
{
// The title bar: "Presets" over a soft shadow. Takes no clicks, so they reach the list below.
class ZebPresetToolbar : public ZebComponent
{
public:
    class Painter : public ZebSkiaComponent::PainterBase
    {
    public:
        explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}
        void paint(gfx::Canvas* canvas) override;

    private:
        const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
    };

    // The shadow's blur: the graphics library's sigma for a radius of 5.
    static float shadowSigma();

    ZebPresetToolbar();
    void resized() override {}

    const std::shared_ptr<Painter> painter;
};

class ZebPresetView : public ZebMetaComponentWithBackground, public ZebSignals::Trackable, public AsyncUpdater
{
public:
    class Painter : public ZebSkiaComponent::PainterBase
    {
    public:
        explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}
        void paint(gfx::Canvas* canvas) override;

    private:
        const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
    };

    struct ButtonEntry
    {
        int side; // 0 left, 1 right
        std::shared_ptr<ZebTextButton> button;
        std::string glyph;
        float textSize;
    };

    explicit ZebPresetView(std::shared_ptr<ZebPresetController> store);
    ~ZebPresetView() override;

    // Deferred: on a later turn of the message loop, once for any number of calls.
    void rebuildList(bool deferred);
    void handleAsyncUpdate() override;
    // The row menu of the preset, or of the current preset (anchored at the menu button) when the
    // uuid is not valid.
    void showRowMenu(KRNChecked<std::string> uuid);
    // The row menu of the preset at the index: its quoted name as header, "Make Default" (1) and,
    // for a user preset or an index without a preset, "Edit" (2), "Update" (3), "Delete" (4).
    PopupMenu buildRowMenu(KRNChecked<unsigned> index) const;
    static void rowMenuItemChosen(int result, ZebPresetView* panel, std::string uuid);
    static void makeDefault(ZebPresetController& store, const std::string& uuid);
    void requestCreateForm();
    // Scrolls just enough for the preset's row to be wholly visible.
    void scrollToPreset(unsigned index);
    void resetButtonStates();
    void styleButtons();

    void mouseDown(const MouseEvent& event) override;
    void setVisible(bool shouldBeVisible) override;
    void lookAndFeelChanged() override;
    bool keyPressed(const KeyPress& key) override;
    void resized() override;
    bool updateFrame(bool force) override;

    ZebSignals::Signal<void()> closeRequested;
    ZebSignals::Signal<void(ZebModalSettings)> modalRequested;
    ZebSignals::Signal<void(bool)> popupMenuShowing;

    ZebViewport viewport;
    const std::shared_ptr<ZebPresetToolbar> toolbar;
    std::array<ButtonEntry, 3> buttons;
    std::shared_ptr<ZebPresetComponent> list;
    const std::shared_ptr<ZebPresetController> store;
    const std::shared_ptr<Painter> painter;

private:
    void buttonClicked(unsigned state, unsigned id);
    void requestFor(int action, const String& uuid);
    void layOutList();

    // The one connection to the store's selection signal, replaced at every rebuild.
    struct SelectionSlot : ZebSignals::Trackable
    {
        explicit SelectionSlot(ZebPresetView& owner) : panel(owner) {}
        void presetSelected(unsigned index) { panel.scrollToPreset(index); }
        ZebPresetView& panel;
    };
    std::unique_ptr<SelectionSlot> selectionSlot;
};
} // namespace juce
