#pragma once

// The window's two kinds of custom popup-menu rows, measured and drawn to match the
// look-and-feel's menu items: inert section headers, and rows that host a component of their own.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce::ZebPopupMenu
{
// A section title ("Plugin Settings", a control's name): its text is its component name; clicking
// it neither chooses it nor closes the menu.
class Header : public PopupMenu::CustomComponent
{
public:
    explicit Header(const String& text);
    ~Header() override;

    // The look-and-feel's header measure of the text; unchanged under another look-and-feel.
    void getIdealSize(int& idealWidth, int& idealHeight) override;
    // The look-and-feel's header drawing; nothing under another look-and-feel.
    void paint(Graphics& g) override;
};

// Adds a header with the text, result id -1, to the menu.
void addHeader(PopupMenu& menu, const String& text);

// A row that owns and shows a component (the Diagnostics panel). A click does not choose it; with
// a dismiss delay, every open menu is dismissed that long after a click.
class CustomComponent : public PopupMenu::CustomComponent, public Timer
{
public:
    // Runs a job after a delay in milliseconds on the message thread.
    using Scheduler = std::function<void(int, std::function<void()>)>;

    CustomComponent(std::unique_ptr<Component> content, int idealWidth, int idealHeight, int dismissDelayMs,
                    Scheduler scheduler = &Timer::callAfterDelay);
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
