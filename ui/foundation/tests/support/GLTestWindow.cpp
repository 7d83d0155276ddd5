/*
 * Gives tests a real window with an OpenGL context and runs their jobs on its GL thread. The test
 * thread keeps dispatching messages while it waits, both for the context in the constructor and
 * for each job in run; the GL thread sets an atomic flag and then wakes that loop. readPixels
 * makes GL calls itself, so it belongs inside such a job.
 */
#include "ui/foundation/tests/support/GLTestWindow.h"

#include "ui/foundation/tests/support/TestDisplay.h"

#include <exception>

using namespace juce::gl;

GLTestWindow::GLTestWindow(int width, int height)
{
    // Must precede JUCE's start, which connects to the server that DISPLAY names.
    testDisplay();
    juceSystem = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    window = std::make_unique<juce::Component>();
    window->setOpaque(true);
    window->setBounds(0, 0, width, height);
    window->addToDesktop(0);
    window->setVisible(true);
    context.setOpenGLVersionRequired(juce::OpenGLContext::openGL3_2);
    context.setComponentPaintingEnabled(false);
    context.setContinuousRepainting(false);
    context.setRenderer(this);
    context.attachTo(*window);
    // attachTo returns before the context exists; newOpenGLContextCreated reports it later.
    runMessagesUntil([this] { return created.load(); }, "the OpenGL context");
}

GLTestWindow::~GLTestWindow()
{
    // Detached while the window and this renderer still exist, since the context uses both.
    context.detach();
    window.reset();
}

void GLTestWindow::newOpenGLContextCreated()
{
    created = true;
    wakeMessageLoop();
}

void GLTestWindow::run(const std::function<void()>& job)
{
    // Shared with the job, which may outlive a wait that gave up.
    struct Outcome
    {
        std::atomic<bool> finished{false};
        std::exception_ptr error;
    };
    const auto outcome = std::make_shared<Outcome>();
    context.executeOnGLThread(
        [outcome, job](juce::OpenGLContext&) {
            try
            {
                job();
            }
            catch (...)
            {
                // An exception must not escape on the GL thread; it is stored before finished is
                // set, so the waiting thread can rethrow it.
                outcome->error = std::current_exception();
            }
            outcome->finished = true;
            wakeMessageLoop();
        },
        false);
    runMessagesUntil([&outcome] { return outcome->finished.load(); }, "a job on the OpenGL thread");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
}

RGBAImage GLTestWindow::readPixels(int x, int y, int width, int height)
{
    std::vector<RGBAImage::Pixel> rows(static_cast<std::size_t>(width * height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    RGBAImage image{width, height, {}};
    image.pixels.reserve(rows.size());
    // GL delivers the bottom row first, so a height of 3 is copied as rows 2, 1, 0. The y argument
    // still counts from the bottom.
    for (int row = height - 1; row >= 0; --row)
        for (int column = 0; column < width; ++column)
        {
            const int index = row * width + column;
            image.pixels.push_back(rows[static_cast<std::size_t>(index)]);
        }
    return image;
}
