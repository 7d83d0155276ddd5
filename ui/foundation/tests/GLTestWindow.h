#pragma once

// A window on the test's X server with a JUCE OpenGL context (core profile, 3.2 or later), the
// way the editor attaches one. Jobs run on JUCE's OpenGL thread with the context current.

#include "ui/foundation/tests/support/TestImages.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>
#include <memory>

class GLTestWindow : private juce::OpenGLRenderer
{
public:
    // A window of width x height pixels; waits for its context and throws when none comes.
    GLTestWindow(int width, int height);
    ~GLTestWindow() override;

    // Runs the job on the OpenGL thread and waits for it; an exception of the job comes back here.
    void run(const std::function<void()>& job);

    // On the OpenGL thread: the pixels of the bound read framebuffer in the area (GL rows, y up),
    // turned top row first.
    static RGBAImage readPixels(int x, int y, int width, int height);

private:
    void newOpenGLContextCreated() override;
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceSystem;
    std::unique_ptr<juce::Component> window;
    juce::OpenGLContext context;
    std::atomic<bool> created{false};
};
