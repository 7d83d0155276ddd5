#pragma once

// The window's custom popup-menu rows beside the section headers (ZebPopupMenuHeader.h): rows that
// host a component of their own, drawn to match the look-and-feel's menu items.

#include "ui/controls/ZebAsyncFunction.h"
#include "ui/foundation/ZebPopupMenuHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce::ZebPopupMenu
{
// A row that owns and shows a component (the Diagnostics panel). A click does not choose it; with
// a dismiss delay, every open menu is dismissed that long after a click.
class CustomComponent : public PopupMenu::CustomComponent, public Timer
{
public:
    // Runs a job after a delay in milliseconds on the message thread.
    using Scheduler = std::function<void(int, std::function<void()>)>;

    CustomComponent(std::unique_ptr<Component> content, int idealWidth, int idealHeight, int dismissDelayMs,
                    Scheduler scheduler = &ZebHelpers::callAfterFullDelay);
    ~CustomComponent() override;

    // Schedules the dismissal of every open menu when the row has a dismiss delay.
    void mouseDown(const MouseEvent& event) override;
    // While highlighted, the menu's highlight colour inside a 1-pixel margin; the content paints
    // itself.
    void paint(Graphics& g) override;
    void getIdealSize(int& idealWidth, int& idealHeight) override;
    virtual void refresh();
    void timerCallback() override;

    Component& getContent() const { return *content; }

private:
    const std::unique_ptr<Component> content;
    const int idealWidth;
    const int idealHeight;
    const int dismissDelayMs;
    const Scheduler scheduler;
};
} // namespace juce::ZebPopupMenu
