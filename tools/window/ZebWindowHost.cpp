#include "tools/window/ZebWindowHost.h"

#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/tests/support/XHostWindow.h"

#include <stdexcept>

namespace
{
// The processor with the window a plug-in instance has.
class HostedProcessor final : public juce::ZebAudioProcessor
{
public:
    using ZebAudioProcessor::ZebAudioProcessor;

    juce::AudioProcessorEditor* createEditor() override { return new juce::ZebAudioProcessorEditor(*this); }
    bool hasEditor() const override { return true; }
};
} // namespace

// A plain top-level window, sized by its content; the window manager (if any) draws the frame.
class ZebWindowHost::Window final : public juce::DocumentWindow
{
public:
    explicit Window(ZebWindowHost& owner_)
        : DocumentWindow("Tessaphon Studio", juce::Colours::black, DocumentWindow::closeButton), owner(owner_)
    {
        setUsingNativeTitleBar(true);
        setResizable(false, false);
    }

    void closeButtonPressed() override
    {
        if (owner.onCloseButton)
            owner.onCloseButton();
    }

private:
    ZebWindowHost& owner;
};

ZebWindowHost::ZebWindowHost(const ZebWindowHostOptions& options, ZebPresetLocations presets)
    : processor(std::make_unique<HostedProcessor>(std::move(presets)))
{
    processor->setRateAndBufferSizeDetails(options.sampleRate, options.blockSize);
    processor->prepareToPlay(options.sampleRate, options.blockSize);
    audio = std::make_unique<ZebAudioThread>(*processor, options.sampleRate, options.blockSize, options.signal);
    editorTestSwitches().forceSoftwareRendering = options.road == ZebWindowRoad::software;
    editorTestSwitches().openGLOnSoftwareRasteriser = options.road == ZebWindowRoad::openGL;
    if (options.embedded)
    {
        // Room for the largest window size, a little way off the screen's corner for the frame.
        hostWindow = std::make_unique<XHostWindow>(juce::Rectangle<int>{20, 40, 1480, 780});
        openEditor();
        return;
    }
    window = std::make_unique<Window>(*this);
    window->setTopLeftPosition(0, 0);
    openEditor();
    window->setVisible(true);
}

ZebWindowHost::~ZebWindowHost()
{
    closeEditor();
    window.reset();
    hostWindow.reset();
    audio.reset();
    processor->releaseResources();
}

juce::Component& ZebWindowHost::getWindow()
{
    if (window != nullptr)
        return *window;
    if (editor == nullptr)
        throw std::logic_error("the embedded editor is closed");
    return *editor;
}

void ZebWindowHost::closeEditor()
{
    if (editor == nullptr)
        return;
    // Deleted while still in the window: an OpenGL context forgets the window it drew in only
    // while it can reach that window, and the window would go on repainting a context that is gone.
    editor.reset();
    if (window != nullptr)
        window->clearContentComponent();
}

void ZebWindowHost::openEditor()
{
    if (editor != nullptr)
        return;
    editor.reset(dynamic_cast<juce::ZebAudioProcessorEditor*>(processor->createEditorIfNeeded()));
    renderModeWhenOpened = editor->getRenderMode();
    if (hostWindow != nullptr)
    {
        // As the plug-in formats attach their window to the host's.
        editor->addToDesktop(0, reinterpret_cast<void*>(hostWindow->handle()));
        editor->setVisible(true);
        return;
    }
    window->setContentNonOwned(editor.get(), true);
}
