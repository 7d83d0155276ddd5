#include "tools/window/ZebWindowChecks.h"

#include "product/WindowRects.h"
#include "testing/TemporaryFolder.h"
#include "tools/ZebOfflineHost.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

ZebWindowCheckContext::ZebWindowCheckContext(ZebWindowHost& host_) : host(host_)
{
    host.getProcessor().addListener(&gestures);
    juce::Component& window = host.getWindow();
    waitUntil([&window] { return window.isShowing() && window.getPeer() != nullptr; }, "the window to show");
    input.focus(window);
}

ZebWindowCheckContext::~ZebWindowCheckContext()
{
    host.getProcessor().removeListener(&gestures);
}

juce::AudioProcessorEditor& ZebWindowCheckContext::editor()
{
    juce::AudioProcessorEditor* open = host.getEditor();
    if (open == nullptr)
        throw std::runtime_error("the editor is closed");
    return *open;
}

float ZebWindowCheckContext::zoom()
{
    return static_cast<float>(editor().getHeight()) / advancedPaneBounds.height;
}

juce::Point<int> ZebWindowCheckContext::onScreen(juce::Point<float> canvas)
{
    return editor().getScreenPosition() + (canvas * zoom()).roundToInt();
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

void ZebWindowCheckContext::waitUntil(const std::function<bool()>& done, const std::string& what)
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
        what, windowCheckDeadline);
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
    const juce::Rectangle<int> area = editor().getScreenBounds();
    return grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void ZebWindowCheckContext::screenshot(const std::string& step)
{
    saveTestImage(pixels(), step);
}

namespace
{
// One check as a test: a host of its own, the check, the screenshot of its end.
class WindowCheckTest : public ::testing::Test
{
public:
    WindowCheckTest(const ZebWindowCheck& check_, const juce::File& home_) : check(check_), home(home_) {}

    void TestBody() override
    {
        ZebWindowHost host(check.options, ZebPresetLocations::forFolders(home, loadedModuleFile()));
        ZebWindowCheckContext context(host);
        check.run(context);
        if (host.getEditor() != nullptr)
            context.screenshot();
    }

private:
    const ZebWindowCheck& check;
    const juce::File home;
};
} // namespace

int runWindowChecks(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Preferences and preset files the checks write stay out of the user's.
    const juce::File home = ::testing::GTEST_FLAG(list_tests) ? juce::File() : newTemporaryFolder("zeb-window-checks");
    ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    for (const ZebWindowCheck& check : windowChecks())
        ::testing::RegisterTest("WindowChecks", check.name, nullptr, nullptr, __FILE__, __LINE__,
                                [&check, home]() -> ::testing::Test* { return new WindowCheckTest(check, home); });
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    int result = 0;
    {
        // The server and juce's GUI before any window: juce watches its X connection only when
        // its message loop existed as it opened it.
        const JuceDesktop desktop;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
