#pragma once

// What the preset list tests share: a preset store over temporary files holding a user section of
// three presets (one without a note) and a factory section whose first preset shares its name
// with a user preset; the list in a viewport in a window on the test X server, composited on the
// software road; pointer input made by the server's test extension, and wheel turns of any size
// handed to the window's peer as juce's X code hands them on.

#include "testing/PresetTestSupport.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestImages.h"
#include "ui/foundation/tests/support/XServerInput.h"
#include "ui/presets/ZebPresetComponent.h"
#include "ui/presets/ZebViewport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

// One juce GUI for the whole program, on the test's X server.
JuceDesktop& sharedDesktop();

// A left-button press at (5, 5) of the component, for its mouse handlers.
juce::MouseEvent pressOn(juce::Component& component);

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

    // Real pointer input at points of the window through the X server, each step handled by juce
    // when the call returns: a press with the button (1 left, 3 right) and with Alt held when
    // asked, moves with it held, the release.
    void press(juce::Point<int> at, int button = 1, bool alt = false);
    void moveTo(juce::Point<int> at);
    void release(juce::Point<int> at);
    void click(juce::Point<int> at, int button = 1, bool alt = false);
    // A wheel turn of any size, as juce's X peer hands one on.
    void wheel(juce::Point<float> at, float deltaY);
    // A point of a row in window coordinates.
    juce::Point<int> rowPosition(const juce::ZebPresetElement& row, int dx, int dy) const;

    JuceDesktop& desktop;
    const std::shared_ptr<ZebPresetController> store;
    juce::Component window;
    std::unique_ptr<DrawnBox> backdrop;
    juce::ZebViewport viewport;
    std::shared_ptr<juce::ZebPresetComponent> list;

private:
    void catchUp();

    XServerInput input;
    int heldButton = 1;
    bool altHeld = false;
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
