#include "tools/window/ZebWindowHost.h"

#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/editor/ZebEditorTestSwitches.h"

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
    window = std::make_unique<Window>(*this);
    window->setTopLeftPosition(0, 0);
    openEditor();
    window->setVisible(true);
}

ZebWindowHost::~ZebWindowHost()
{
    closeEditor();
    window.reset();
    audio.reset();
    processor->releaseResources();
}

juce::DocumentWindow& ZebWindowHost::getWindow()
{
    return *window;
}

void ZebWindowHost::closeEditor()
{
    if (editor == nullptr)
        return;
    // Deleted while still in the window: an OpenGL context forgets the window it drew in only
    // while it can reach that window, and the window would go on repainting a context that is gone.
    editor.reset();
    window->clearContentComponent();
}

void ZebWindowHost::openEditor()
{
    if (editor != nullptr)
        return;
    editor.reset(dynamic_cast<juce::ZebAudioProcessorEditor*>(processor->createEditorIfNeeded()));
    renderModeWhenOpened = editor->getRenderMode();
    window->setContentNonOwned(editor.get(), true);
}
