/*
 * Gives tests a real X window to work in and a small set of presets to show. One desktop serves
 * the whole run: it is made on first use, after the X server is up, and dropped after the last
 * test. ListWindow sends pointer and key input through the server and ends each such step with
 * catchUp, so a test can check the outcome next. PresetListTest writes both preset files before it
 * loads the store.
 */
#include "ui/presets/tests/PresetListTestSupport.h"

#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<JuceDesktop>& desktopHolder()
{
    static std::unique_ptr<JuceDesktop> desktop;
    return desktop;
}

// juce opens its X connection with the first thing that needs one and never again: the test
// server runs before any test. juce shuts down after the last test, while the list of what it
// deletes at shutdown (made after the GUI started) still exists.
class DisplayForTests : public ::testing::Environment
{
public:
    void SetUp() override { testDisplay(); }
    void TearDown() override { desktopHolder().reset(); }
};

// googletest takes ownership of the environment. The variable is there to run the registration
// during static initialisation, before any test.
[[maybe_unused]] ::testing::Environment* const displayForTests = ::testing::AddGlobalTestEnvironment(
    new DisplayForTests);
} // namespace

JuceDesktop& sharedDesktop()
{
    if (!desktopHolder())
        desktopHolder() = std::make_unique<JuceDesktop>();
    return *desktopHolder();
}

// The press is made up and not sent through X: left button, first click, no drag, with (5, 5) as
// both the current and the mouse-down position.
juce::MouseEvent pressOn(juce::Component& component)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> at{5, 5};
    return {source,
            at,
            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
            1.0f,
            0,
            0,
            0,
            0,
            &component,
            &component,
            juce::Time::getCurrentTime(),
            at,
            juce::Time::getCurrentTime(),
            1,
            false};
}

ListWindow::ListWindow(std::shared_ptr<ZebPresetController> presetStore, int width, int height)
    : desktop(sharedDesktop()), store(std::move(presetStore))
{
    window.setBounds(0, 0, width, height);
    backdrop = std::make_unique<DrawnBox>(&window, window.getLocalBounds(), viewport.scaffold->getColour(0x3000008));
    viewport.setScrollBarsShown(true, false);
    viewport.setBounds(0, 0, width, height);
    window.addAndMakeVisible(viewport);
    if (store)
        rebuild();
    window.addToDesktop(0);
    window.setVisible(true);
    // An X window appears some time after it is asked for. Focus needs it on screen, and catchUp
    // and wheel need its peer.
    runMessagesUntil([this] { return window.isShowing() && window.getPeer() != nullptr; }, "the window to show");
    input.focus(window);
}

ListWindow::~ListWindow()
{
    window.removeFromDesktop();
}

// Replaces the list as a whole, so references to rows of the earlier one must not be used
// afterwards.
void ListWindow::rebuild()
{
    list = std::make_shared<juce::ZebPresetComponent>(store);
    viewport.setViewedComponent(list);
    list->layoutSections(viewport.getWidth());
}

RGBAImage ListWindow::composite()
{
    if (list)
        list->updateFrame(true);
    return softwareFrame(publishTree(window), window.getWidth(), window.getHeight());
}

void ListWindow::catchUp()
{
    input.catchUp(reinterpret_cast<XWindowHandle>(window.getPeer()->getNativeHandle()));
}

// Alt goes down before the button, so the press already carries it. The button and Alt are
// remembered for release.
void ListWindow::press(juce::Point<int> at, int button, bool alt)
{
    input.moveTo(window.localPointToGlobal(at));
    if (alt)
        input.keyDown(XK_Alt_L);
    heldButton = button;
    altHeld = alt;
    input.press(button);
    catchUp();
}

void ListWindow::moveTo(juce::Point<int> at)
{
    input.moveTo(window.localPointToGlobal(at));
    catchUp();
}

// Needs a press before it, which sets heldButton. The pointer moves first, so a different position
// ends a drag there, and Alt is let go after the button.
void ListWindow::release(juce::Point<int> at)
{
    input.moveTo(window.localPointToGlobal(at));
    input.release(heldButton);
    if (altHeld)
        input.keyUp(XK_Alt_L);
    altHeld = false;
    catchUp();
}

void ListWindow::click(juce::Point<int> at, int button, bool alt)
{
    press(at, button, alt);
    release(at);
}

// Goes straight to the peer and past the X server, so there is no catchUp here; the empty braces
// set the other wheel values to zero.
void ListWindow::wheel(juce::Point<float> at, float deltaY)
{
    juce::MouseWheelDetails details{};
    details.deltaY = deltaY;
    window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, at,
                                       juce::Time::currentTimeMillis(), details);
}

juce::Point<int> ListWindow::rowPosition(const juce::ZebPresetElement& row, int dx, int dy) const
{
    return window.getLocalPoint(&row, juce::Point<int>(dx, dy));
}

void PresetListTest::SetUp()
{
    PresetTest::SetUp();
    using presettest::json;
    // Alpha stands in both files under a different uuid in each, Delta in the factory file alone.
    // The last argument of the user document makes u-a the default.
    json bravo = presettest::presetJson("Bravo", "u-b");
    bravo["note"] = "";
    writeUser(presettest::documentJson(
        json::array({presettest::sectionJson("Mine", json::array({presettest::presetJson("Alpha", "u-a"), bravo,
                                                                  presettest::presetJson("Charlie", "u-c")})),
                     presettest::sectionJson("Solo", json::array({presettest::presetJson("Echo", "u-e")}))}),
        "u-a"));
    writeFactory(presettest::documentJson(json::array({presettest::sectionJson(
        "Factory", json::array({presettest::presetJson("Alpha", "f-a"), presettest::presetJson("Delta", "f-d")}))})));
    load();
    // The store is the fixture's; the components share a reference that owns nothing.
    shared = std::shared_ptr<ZebPresetController>(store.get(), [](ZebPresetController*) {});
}

// Dropped before the base class cleans up: shared doesn't keep the store alive, so a copy used
// after the store is gone would dangle.
void PresetListTest::TearDown()
{
    shared.reset();
    PresetTest::TearDown();
}

// Lists the presets of the first section alone, Mine in this fixture, in the order they have on
// disk.
std::vector<std::string> PresetListTest::userFileNames() const
{
    std::vector<std::string> listed;
    const presettest::json document = readJson(userFile());
    for (const auto& preset : document.at(std::string(productKey)).at("sections").at(0).at("presets"))
        listed.push_back(preset["name"].get<std::string>());
    return listed;
}
