#pragma once

// The window test host: the processor as a host runs it — prepared, its blocks played by an audio
// thread of its own with a test signal — and its editor in a top-level window that can be closed
// and opened again. Message thread.

#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebPresetLocations.h"
#include "tools/window/ZebAudioThread.h"
#include "tools/window/ZebTestSignal.h"
#include "ui/editor/ZebAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class XHostWindow;

// How the window draws: as the product chooses (OpenGL unless it is missing, older than 3.2 or a
// software rasteriser), through OpenGL whatever the rasteriser, or in software (render mode 1)
// without trying OpenGL.
enum class ZebWindowRoad
{
    chosen,
    openGL,
    software,
};

struct ZebWindowHostOptions
{
    double sampleRate = 48000.0;
    int blockSize = 256;
    ZebTestSignal signal = ZebTestSignal::silence;
    // The checks run on Mesa's software rasteriser and take the OpenGL road there.
    ZebWindowRoad road = ZebWindowRoad::openGL;
    // The editor embedded in a host's plain X window (its native parent), as a plug-in host
    // shows it, instead of in a top-level window of its own; checks only (the test X server).
    bool embedded = false;
};

class ZebWindowHost
{
public:
    // Prepares the processor, starts the audio and opens the editor.
    ZebWindowHost(const ZebWindowHostOptions& options, ZebPresetLocations presets);
    // The editor goes first, then the audio, then the processor.
    ~ZebWindowHost();
    ZebWindowHost(const ZebWindowHost&) = delete;
    ZebWindowHost& operator=(const ZebWindowHost&) = delete;

    juce::ZebAudioProcessor& getProcessor() { return *processor; }
    // The open editor; null while closed.
    juce::ZebAudioProcessorEditor* getEditor() { return editor.get(); }
    // The component at the top of the window: the top-level window, or the editor itself where
    // it is embedded.
    juce::Component& getWindow();
    // The host's X window the editor is embedded in; null when it has a window of its own.
    const XHostWindow* getHostWindow() const { return hostWindow.get(); }
    const ZebAudioThread& getAudio() const { return *audio; }
    ZebAudioThread& getAudio() { return *audio; }

    // As a host does when its user closes and opens the plug-in's window: the editor is deleted
    // and a new one made; the top-level window stays.
    void closeEditor();
    void openEditor();

    // The render mode the editor had as it was made, before its first frame (juce's OpenGL thread
    // or the editor's ticks decide an undecided one later).
    std::int32_t getRenderModeWhenOpened() const { return renderModeWhenOpened; }

    // Called when the window's close button is pressed.
    std::function<void()> onCloseButton;

private:
    class Window;

    std::unique_ptr<juce::ZebAudioProcessor> processor;
    std::unique_ptr<ZebAudioThread> audio;
    std::unique_ptr<Window> window;
    std::unique_ptr<XHostWindow> hostWindow;
    std::unique_ptr<juce::ZebAudioProcessorEditor> editor;
    std::int32_t renderModeWhenOpened = juce::ZebAudioProcessorEditor::undecided;
};
