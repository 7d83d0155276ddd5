#pragma once

#include "ui/controls/ZebControl.h"
#include "ui/foundation/ZevDrawingElement.h"
#include "ui/foundation/ZevDrawingJSON.h"

#include <cstdint>
#include <memory>

namespace juce
{
// The control of a parameter whose value is one of a few numbered choices: switch buttons, small
// switches and selectors with arrow zones. Clicks, arrow keys and Return step through the
// choices (both ways round), a click on a selector's label or Return opens a menu of every
// choice, and while the pointer is over the value the tooltip names the current choice.
// Message thread.
class ZebIndexedControl : public ZebControl
{
public:
    enum HoverZone : int
    {
        noZone = 0,
        leftArrow = 1,
        rightArrow = 2,
    };

    class ControlPainter;

    ZebIndexedControl(ZebAudioParameter& parameter, unsigned index, ZebInputEnvironment environment = {});

    void mouseDown(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    void mouseMove(const MouseEvent& event) override;
    void mouseExit(const MouseEvent& event) override;

    bool keyDown(const KeyRecord& key) override;
    bool keyUp(const KeyRecord& key) override;
    void increment(ModifierKeys modifiers) override;
    void decrement(ModifierKeys modifiers) override;
    void valueChanged() override;
    void arrowKey(const KeyRecord& key) override;

    // Replaces any open menu by a menu of the choices with the current one ticked.
    void showChoiceMenu();
    // The result of the menu numbered `menu` (0: dismissed, else the choice + 1). Nothing for a
    // destroyed control; the result of a menu that a newer one replaced is ignored.
    static void choiceMenuFinished(int result, ZebIndexedControl* control, int menu);
    // The drawing of one choice in a language and theme: the language's own, else the English one.
    static ZevDrawingList readValueDrawing(ZevDrawingJSON& description, unsigned parameterIndex, int valueIndex,
                                           std::int32_t language, std::int32_t theme);
    // The tooltip: the choice's state text while the pointer is over the value, else the name.
    void updateValueTooltip(float display);

    // The menu of the choices and how it is shown, with `current` ticked and selected.
    PopupMenu makeChoiceMenu(int current) const;
    PopupMenu::Options makeChoiceMenuOptions(int current);

    int getOpenMenus() const { return openMenus; }
    int getHoverZone() const;
    bool isHoveringValue() const { return hoveringValue; }
    Rectangle<float> getValueArea() const { return valueArea; }
    Rectangle<float> getLeftZone() const { return leftZone; }
    Rectangle<float> getRightZone() const { return rightZone; }

private:
    int currentChoice() const;
    bool hasArrowZones() const;
    void setHoverZone(int zone);
    void step(bool up, const MouseEvent& event);

    // Never shown: it only gives the menu its place on the screen.
    Component valueAnchor;
    const Rectangle<float> valueArea;
    const std::shared_ptr<ControlPainter> controlPainter;
    const Rectangle<float> leftZone;
    const Rectangle<float> rightZone;
    int openMenus = 0;
    // Numbers the menus shown, so that a replaced menu's late result is recognised.
    int menusShown = 0;
    bool hoveringValue = false;
};
} // namespace juce
