#pragma once

// A small underlined text that opens a web page in the system's browser when pressed (the "?"
// beside a form's settings-text row). Message thread; its painter shapes and draws the text on the
// OpenGL thread.

#include "ui/controls/ZebTextLine.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebLinkOpener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <string>

namespace juce
{
class ZebClickableLink : public ZebComponent
{
public:
    class Painter;

    ZebClickableLink();
    ~ZebClickableLink() override;

    void setTextAndURL(const std::string& text, const std::string& address);

    // The pointing hand over the link; no hover drawing.
    void mouseMove(const MouseEvent& event) override;
    // Opens the target, unless there is none.
    void mouseDown(const MouseEvent& event) override;

    // Where a press goes; the desktop's browser unless replaced (tests).
    std::function<void(const URL&)> open = [this](const URL& target) {
        openInBrowser(target, [link = SafePointer<ZebClickableLink>(this)] {
            if (link != nullptr && link->onOpenFailed)
                link->onOpenFailed();
        });
    };
    // Called when nothing could open the target.
    std::function<void()> onOpenFailed;

    const std::shared_ptr<Painter> painter;
    URL url;
};

class ZebClickableLink::Painter : public ZebSkiaComponent::PainterBase
{
public:
    explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}

    // Re-shapes after a text change, then draws the text centred and 2 units high with a line 3
    // units below the glyphs, as wide as they are.
    void paint(gfx::Canvas* canvas) override;

    std::atomic<bool> textChanged{false};
    std::atomic<std::shared_ptr<const std::string>> text;
    // Painter only.
    ZebTextLine line;

private:
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
