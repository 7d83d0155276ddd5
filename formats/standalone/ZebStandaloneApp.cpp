// The standalone application: juce's standalone window around the plug-in (as juce's own
// application class makes it, with its settings in the same file), ended in order on every way
// out. The close button, a desktop's quit request and the signals that ask a program to end
// (SIGINT, SIGTERM, SIGHUP) all quit through the message loop: the state kept, the audio stopped
// before the plug-in is deleted, status 0. When the X server goes away, the audio stops and the
// state is kept on the thread that met the broken connection before the process ends with status 1.

#include "formats/standalone/ZebLostDisplay.h"
#include "formats/standalone/ZebQuitSignals.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

// juce's standalone window needs these before it.
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>
#include <mutex>
#include <optional>

namespace
{
class ZebStandaloneApp final : public juce::JUCEApplication
{
public:
    ZebStandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        properties.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8(JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override
    {
        // Before the window starts the audio: from then on a signal quits as the close button does.
        quitSignals.emplace([this] { systemRequestedQuit(); });
        // juce makes its X connection, and installs its own I/O error handler, as it first reads
        // the desktop's displays; ours replaces it.
        juce::Desktop::getInstance().getDisplays();
        endInOrderWhenTheDisplayIsLost(&lastWordsWithoutTheDisplay);
        window = std::make_unique<juce::StandaloneFilterWindow>(
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
            properties.getUserSettings(), false);
        {
            const std::scoped_lock lock(runningMutex);
            running = this;
        }
        window->setVisible(true);
    }

    void shutdown() override
    {
        {
            const std::scoped_lock lock(runningMutex);
            running = nullptr;
        }
        // The window's plug-in holder stops playing, deletes the plug-in, then closes the device.
        window = nullptr;
        properties.saveIfNeeded();
        quitSignals.reset();
    }

    // As juce's standalone application quits: the plug-in's state kept first, the open dialogs
    // closed, then the message loop ends.
    void systemRequestedQuit() override
    {
        if (window != nullptr)
            window->pluginHolder->savePluginState();
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay(100, [] {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    // On the thread that met the lost X connection: the audio stopped before anything else (the
    // block in flight finished, none after it), then the device setup and the plug-in's state
    // written as a quit writes them. The device is stopped, not closed: closing a JACK client
    // cancels its threads asynchronously, and a cancel that lands in a noexcept frame of the
    // device's callback or notification code calls std::terminate. The process ends right after,
    // and its end closes the device.
    static void lastWordsWithoutTheDisplay()
    {
        const std::scoped_lock lock(runningMutex);
        if (running == nullptr)
            return;
        juce::StandalonePluginHolder& holder = *running->window->pluginHolder;
        if (auto* device = holder.deviceManager.getCurrentAudioDevice())
            device->stop();
        holder.saveAudioDeviceState();
        holder.savePluginState();
        running->properties.saveIfNeeded();
    }

    static inline std::mutex runningMutex;
    // The application while its window exists.
    static inline ZebStandaloneApp* running = nullptr;

    juce::ApplicationProperties properties;
    std::optional<ZebQuitSignals> quitSignals;
    std::unique_ptr<juce::StandaloneFilterWindow> window;
};
} // namespace

// The application juce's standalone wrapper starts.
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new ZebStandaloneApp();
}
