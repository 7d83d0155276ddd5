#include "tools/window/ZebWindowChecks.h"

#include "product/ParameterSpec.h"
#include "product/SketchLayouts.h"
#include "product/WindowRects.h"
#include "testing/TemporaryFolder.h"
#include "tools/ZebOfflineHost.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/ZebUserPrefs.h"
#include "ui/foundation/tests/support/TestDisplay.h"
#include "ui/foundation/tests/support/XHostWindow.h"
#include "ui/foundation/tests/support/XWindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

ZebWindowCheckContext::ZebWindowCheckContext(ZebWindowHost& host_) : host(host_)
{
    host.getProcessor().addListener(&gestures);
    juce::Component& window = host.getWindow();
    waitUntil([&window] { return window.isShowing() && window.getPeer() != nullptr; }, "the window to show");
    // An embedded window: the host's window holds the focus, as a host's does when it opens.
    if (const XHostWindow* hostWindow = host.getHostWindow())
        input.focus(hostWindow->handle());
    else
        input.focus(window);
    waitForFirstFrame();
}

ZebWindowCheckContext::~ZebWindowCheckContext()
{
    host.getProcessor().removeListener(&gestures);
}

juce::ZebAudioProcessorEditor& ZebWindowCheckContext::editor()
{
    juce::ZebAudioProcessorEditor* open = host.getEditor();
    if (open == nullptr)
        throw std::runtime_error("the editor is closed");
    return *open;
}

void ZebWindowCheckContext::waitForFirstFrame()
{
    waitUntil([this] { return editor().getRenderMode() != juce::ZebAudioProcessorEditor::undecided; },
              "the window to decide how it paints", windowStartDeadline);
    // The panels' backdrop is painted: nine in ten pixels of the main panel are not black.
    const juce::Rectangle<float> mainPanel{mainPanelBounds.x, mainPanelBounds.y, mainPanelBounds.width,
                                           mainPanelBounds.height};
    waitUntil(
        [&] {
            const RGBAImage image = pixels();
            const RGBAImage black{image.width, image.height,
                                  std::vector<RGBAImage::Pixel>(image.pixels.size(), {0, 0, 0, 255})};
            const float area = mainPanel.getWidth() * mainPanel.getHeight() * zoom() * zoom();
            return static_cast<float>(changedPixels(black, image, mainPanel)) > 0.9f * area;
        },
        "the window's first frame", windowStartDeadline);
}

juce::Point<int> ZebWindowCheckContext::screenPosition()
{
    // juce knows where an embedded window is only as far as its host told it; the server knows.
    if (const XHostWindow* hostWindow = host.getHostWindow())
        return hostWindow->screenPosition(reinterpret_cast<XWindowHandle>(editor().getPeer()->getNativeHandle()));
    return editor().getScreenPosition();
}

juce::Point<int> ZebWindowCheckContext::onScreen(juce::Point<float> canvas)
{
    return screenPosition() + (canvas * zoom()).roundToInt();
}

void ZebWindowCheckContext::click(juce::Point<float> canvas, std::initializer_list<KeySym> modifiers)
{
    press(canvas, modifiers);
    release(modifiers);
}

void ZebWindowCheckContext::press(juce::Point<float> canvas, std::initializer_list<KeySym> modifiers)
{
    for (const KeySym modifier : modifiers)
        input.keyDown(modifier);
    input.moveTo(onScreen(canvas));
    input.press();
}

void ZebWindowCheckContext::moveTo(juce::Point<float> canvas)
{
    input.moveTo(onScreen(canvas));
}

void ZebWindowCheckContext::release(std::initializer_list<KeySym> modifiers)
{
    input.release();
    for (auto modifier = modifiers.end(); modifier != modifiers.begin();)
        input.keyUp(*--modifier);
}

void ZebWindowCheckContext::clickIntoTheWindow()
{
    click(barePanel());
    juce::ZebAudioProcessorEditor& open = editor();
    waitUntil(
        [&open] {
            juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
            return focused == &open || open.isParentOf(focused);
        },
        "the window's keyboard focus");
}

float ZebWindowCheckContext::plainValue(unsigned index) const
{
    return host.getProcessor().getParameterArray().at(index)->getPlainValue();
}

void ZebWindowCheckContext::setPlainValue(unsigned index, float plain)
{
    applyParameterSettings(host.getProcessor(), {{index, plain}});
    expectValue(index, plain);
}

void ZebWindowCheckContext::handled()
{
    input.catchUp(reinterpret_cast<XWindowHandle>(host.getWindow().getPeer()->getNativeHandle()));
}

void ZebWindowCheckContext::waitUntil(const std::function<bool()>& done, const std::string& what,
                                      std::chrono::seconds deadline)
{
    runMessagesUntil(
        [&done] {
            if (done())
                return true;
            // What a check waits for may change on another thread or come from the X server
            // without waking the message loop: a posted message keeps it turning.
            wakeMessageLoop();
            return false;
        },
        what, deadline);
}

void ZebWindowCheckContext::expectValue(unsigned index, float plain)
{
    const juce::ZebAudioParameter& parameter = *host.getProcessor().getParameterArray().at(index);
    waitUntil([&] { return parameter.getPlainValue() == plain; }, parameter.getName(100).toStdString() + " to be " +
                                                                      std::to_string(plain) + " (it is " +
                                                                      std::to_string(parameter.getPlainValue()) + ")");
}

void ZebWindowCheckContext::letTimePass(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    waitUntil([end] { return std::chrono::steady_clock::now() >= end; }, "time to pass");
}

RGBAImage ZebWindowCheckContext::pixels()
{
    // juce paints again only after the server reported its last image put, and it reads that
    // report only when its connection has news: first the reports, then the paint, then a round
    // trip on juce's connection that puts the image on the screen.
    handled();
    if (juce::ComponentPeer* peer = host.getWindow().getPeer())
        peer->performAnyPendingRepaintsNow();
    handled();
    const juce::Rectangle<int> area = editor().getLocalBounds() + screenPosition();
    return grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

RGBAImage ZebWindowCheckContext::settledPixels()
{
    // Two readings agree also while a starved renderer draws nothing, or while the meters hold a
    // level before they fall: the window must rest at both.
    RGBAImage image = pixels();
    bool rested = editor().isAtRest();
    auto taken = std::chrono::steady_clock::now();
    waitUntil(
        [&] {
            if (std::chrono::steady_clock::now() - taken < std::chrono::milliseconds(300))
                return false;
            RGBAImage later = pixels();
            const bool rests = editor().isAtRest();
            taken = std::chrono::steady_clock::now();
            const bool settled = later.pixels == image.pixels && rested && rests;
            image = std::move(later);
            rested = rests;
            return settled;
        },
        "the window to settle", windowStartDeadline);
    return image;
}

int ZebWindowCheckContext::changedPixels(const RGBAImage& before, const RGBAImage& after,
                                         juce::Rectangle<float> canvasArea)
{
    return static_cast<int>(changedPoints(before, after, canvasArea).size());
}

std::vector<juce::Point<float>> ZebWindowCheckContext::changedPoints(const RGBAImage& before, const RGBAImage& after,
                                                                     juce::Rectangle<float> canvasArea)
{
    constexpr int faintShade = 24;
    const float scale = zoom();
    const juce::Rectangle<int> area = (canvasArea * scale)
                                          .toNearestInt()
                                          .getIntersection({std::min(before.width, after.width),
                                                            std::min(before.height, after.height)});
    std::vector<juce::Point<float>> changed;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (std::size_t channel = 0; channel < 3; ++channel)
                if (std::abs(before.at(x, y)[channel] - after.at(x, y)[channel]) > faintShade)
                {
                    changed.emplace_back((static_cast<float>(x) + 0.5f) / scale,
                                         (static_cast<float>(y) + 0.5f) / scale);
                    break;
                }
    return changed;
}

namespace
{
// The ring overlay reaches 8 pixels past the control; its ring is drawn at 65 % opacity.
constexpr float ringMargin = 8.0f;
constexpr float ringOpacity = 0.65f;
} // namespace

int ZebWindowCheckContext::focusRingPixels(const RGBAImage& before, unsigned parameterIndex)
{
    return focusRingPixels(before, *editor().getControls().at(parameterIndex), parameterIndex);
}

int ZebWindowCheckContext::focusRingPixels(const RGBAImage& before, juce::Component& ringed, unsigned parameterIndex)
{
    const RGBAImage after = pixels();
    const juce::Rectangle<float> onCanvas = editor().getRootPanel().getLocalArea(&ringed,
                                                                                 ringed.getLocalBounds().toFloat());
    const auto area = (onCanvas.expanded(ringMargin) * zoom()).getSmallestIntegerContainer();
    const ColourBytes ink = colourBytes(parameterSpecs.at(parameterIndex).lightColour);
    const float inkChannels[] = {static_cast<float>(ink.red), static_cast<float>(ink.green),
                                 static_cast<float>(ink.blue)};
    int count = 0;
    for (int y = std::max(area.getY(), 0); y < std::min(area.getBottom(), after.height); ++y)
        for (int x = std::max(area.getX(), 0); x < std::min(area.getRight(), after.width); ++x)
        {
            bool matches = true;
            bool changed = false;
            for (std::size_t c = 0; c < 3; ++c)
            {
                const float under = before.at(x, y)[c];
                const float expected = ringOpacity * inkChannels[c] + (1.0f - ringOpacity) * under;
                matches = matches && std::abs(after.at(x, y)[c] - expected) <= 12.0f;
                changed = changed || std::abs(after.at(x, y)[c] - under) > 24.0f;
            }
            count += matches && changed ? 1 : 0;
        }
    return count;
}

void ZebWindowCheckContext::screenshot(const std::string& step)
{
    saveTestImage(pixels(), step);
}

namespace
{
XDesktopSettings* checksDesktop = nullptr;

// One check as a test: a host of its own, the check, the screenshot of its end.
class WindowCheckTest : public ::testing::Test
{
public:
    WindowCheckTest(const ZebWindowCheck& check_, const juce::File& home_) : check(check_), home(home_) {}

    void TestBody() override
    {
        {
            juce::ZebUserPrefs preferences;
            preferences.uiScale.set(check.preferences.uiScale);
            preferences.alwaysOpenAdvPane.set(check.preferences.alwaysOpenAdvPane
                                                  ? juce::ZebUserPrefs::AlwaysOpenAdvPane::OpenInNewInstances
                                                  : juce::ZebUserPrefs::AlwaysOpenAdvPane::ClosedInNewInstances);
        }
        // Before the host, so that it manages the host's window.
        std::optional<XWindowManager> windowManager;
        if (check.underWindowManager)
            windowManager.emplace();
        ZebWindowHost host(check.options, ZebPresetLocations::forFolders(home, loadedModuleFile()));
        // Where no OpenGL context can be had, the window paints in software from its first frame.
        if (check.server != TestServerGL::softwareRasteriser)
        {
            EXPECT_EQ(host.getRenderModeWhenOpened(), juce::ZebAudioProcessorEditor::software);
        }
        ZebWindowCheckContext context(host);
        try
        {
            check.run(context);
        }
        catch (...)
        {
            // What the window showed when the check gave up.
            if (host.getEditor() != nullptr)
                context.screenshot("failed");
            throw;
        }
        if (host.getEditor() != nullptr)
            context.screenshot();
    }

private:
    const ZebWindowCheck& check;
    const juce::File home;
};
} // namespace

namespace
{
// The --server argument's kind, taken out of the arguments; the software rasteriser without it.
TestServerGL takeServerKind(int& argc, char** argv)
{
    static const std::pair<const char*, TestServerGL> kinds[] = {
        {"--server=without-glx", TestServerGL::withoutGLX},
        {"--server=without-gl-driver", TestServerGL::withoutGLDriver}};
    TestServerGL kind = TestServerGL::softwareRasteriser;
    for (int i = 1; i < argc; ++i)
        for (const auto& [argument, named] : kinds)
            if (std::strcmp(argv[i], argument) == 0)
            {
                kind = named;
                std::copy(argv + i + 1, argv + argc + 1, argv + i);
                --argc;
                --i;
            }
    return kind;
}
} // namespace

int runWindowChecks(int argc, char** argv)
{
    const TestServerGL server = takeServerKind(argc, argv);
    chooseTestServerGL(server);
    ::testing::InitGoogleTest(&argc, argv);
    // Preferences and preset files the checks write stay out of the user's.
    const juce::File home = ::testing::GTEST_FLAG(list_tests) ? juce::File() : newTemporaryFolder("zeb-window-checks");
    ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    for (const ZebWindowCheck& check : windowChecks())
        if (check.server == server)
            ::testing::RegisterTest("WindowChecks", check.name, nullptr, nullptr, __FILE__, __LINE__,
                                    [&check, home]() -> ::testing::Test* { return new WindowCheckTest(check, home); });
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Mesa's software rasteriser draws the visualisations far slower than a graphics card: they
    // skip no frames for it.
    editorTestSwitches().sketchFrameBudgetMs = 1000.0f;
    int result = 0;
    {
        // The desktop's settings before juce's GUI, which looks for them only as it opens its
        // connection; the server and juce's GUI before any window: juce watches its X connection
        // only when its message loop existed as it opened it.
        XDesktopSettings settings("Adwaita");
        checksDesktop = &settings;
        {
            const JuceDesktop desktop;
            result = RUN_ALL_TESTS();
        }
        checksDesktop = nullptr;
    }
    home.deleteRecursively();
    return result;
}

XDesktopSettings& desktopSettings()
{
    if (checksDesktop == nullptr)
        throw std::logic_error("the desktop's settings exist only while the checks run");
    return *checksDesktop;
}

juce::Rectangle<float> canvasRect(const CanvasRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

juce::Point<float> barePanel()
{
    const auto covers = [](const CanvasRect& rect, juce::Point<float> point) {
        return canvasRect(rect).expanded(4).contains(point);
    };
    for (float y = 10; y < mainPanelBounds.height; y += 10)
        for (float x = 10; x < mainPanelBounds.width; x += 10)
        {
            const juce::Point<float> point{mainPanelBounds.x + x, mainPanelBounds.y + y};
            if (std::none_of(parameterSpecs.begin(), parameterSpecs.end(),
                             [&](const ParameterSpec& spec) { return covers(spec.bounds, point); }) &&
                std::none_of(sketchLayouts.begin(), sketchLayouts.end(),
                             [&](const auto& entry) { return covers(entry.second.bounds, point); }))
                return point;
        }
    throw std::logic_error("every point of the main panel is covered");
}
