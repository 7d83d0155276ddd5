#pragma once

// What the preset list tests share: a preset store over temporary files holding a user section of
// three presets (one without a note) and a factory section whose first preset shares its name
// with a user preset; the list in a viewport in a window on the test X server, composited on the
// software road; mouse events sent through the window's peer as juce delivers them from the
// server.

#include "plugin/tests/PresetTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"
#include "ui/presets/ZebPresetComponent.h"
#include "ui/presets/ZebViewport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

// One juce GUI for the whole program, on the test's X server.
JuceDesktop& sharedDesktop();

// The viewport at (0, 0) of a desktop window of its size, over a backdrop in the panel's colour,
// showing a list of the store (when there is one) laid out for the viewport's width as the preset
// panel lays it out.
class ListWindow
{
public:
    ListWindow(std::shared_ptr<ZebPresetController> store, int width, int height);
    ~ListWindow();

    // A new list for the store in the viewport, laid out at the window's width.
    void rebuild();
    // The window's frame tick, then the software composite of its drawn components over black.
    RGBAImage composite();

    // Mouse input at points of the window as the X server reports it: a press, moves with the
    // button held, a release; the flags are juce's modifier flags (buttons and keys).
    void press(juce::Point<float> at, int flags = juce::ModifierKeys::leftButtonModifier);
    void moveTo(juce::Point<float> at, int flags = juce::ModifierKeys::leftButtonModifier);
    void release(juce::Point<float> at);
    void click(juce::Point<float> at, int flags = juce::ModifierKeys::leftButtonModifier);
    void wheel(juce::Point<float> at, float deltaY);
    // A row's top-left in window coordinates.
    juce::Point<float> rowPosition(const juce::ZebPresetElement& row, float dx = 0, float dy = 0) const;

    JuceDesktop& desktop;
    const std::shared_ptr<ZebPresetController> store;
    juce::Component window;
    std::unique_ptr<DrawnBox> backdrop;
    juce::ZebViewport viewport;
    std::shared_ptr<juce::ZebPresetComponent> list;

private:
    void send(juce::Point<float> at, int flags);

    juce::int64 time = juce::Time::currentTimeMillis();
};

// The store over the fixture's files: user section "Mine" with Alpha, Bravo (no note) and
// Charlie, current and default Alpha, and user section "Solo" with Echo alone; factory section
// "Factory" with Alpha and Delta. Store indices: Alpha 0, Bravo 1, Charlie 2, Echo 3, factory
// Alpha 4, Delta 5; sections: Mine 0 (open), Solo 1, Factory 2.
class PresetListTest : public presettest::PresetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The names in the user file's first section, in file order.
    std::vector<std::string> userFileNames() const;

    std::shared_ptr<ZebPresetController> shared;
};
