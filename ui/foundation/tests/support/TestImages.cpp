/*
 * Stores test images as PNG files and pumps JUCE's message loop until a condition holds. Another
 * thread makes the condition true and then calls wakeMessageLoop, so that runMessagesUntil looks
 * again at once.
 */
#include "ui/foundation/tests/support/TestImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace juce
{
// JUCE's own step of the message loop (juce_events): waits for and runs the next message.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

juce::File testOutputFolder()
{
    const juce::File build(ZEB_BUILD_DIR);
    const juce::File program = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    // A program in <build>/ui/tests gets the folder "ui-tests", which keeps programs from
    // different build folders apart.
    const juce::String area = program.getParentDirectory().getRelativePathFrom(build).replaceCharacter('/', '-');
    return build.getChildFile("test-output").getChildFile(area);
}

std::string saveTestImage(const RGBAImage& image, const std::string& suffix)
{
    juce::Image png(juce::Image::ARGB, image.width, image.height, true);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const auto& p = image.at(x, y);
            png.setPixelAt(x, y, juce::Colour(p[0], p[1], p[2], p[3]));
        }
    // Null outside a running test, so images can be saved only from within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    if (!suffix.empty())
        name += "-" + suffix;
    const juce::File folder = testOutputFolder();
    folder.createDirectory();
    const juce::File file = folder.getChildFile(name + ".png");
    // FileOutputStream appends to an existing file, which would leave the old image in front.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(png, stream))
        throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
    return file.getFullPathName().toStdString();
}

void runMessagesUntil(const std::function<bool()>& done, const std::string& what, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done())
    {
        // Checked only between messages and after done(), so a condition met late still counts as
        // success.
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error("gave up waiting for " + what);
        // Waits for the next event, at most two seconds.
        juce::dispatchNextMessageOnSystemQueue(false);
    }
}

void wakeMessageLoop()
{
    // The empty callback does nothing itself; its arrival ends the blocking wait for a message.
    juce::MessageManager::callAsync([] {});
}
