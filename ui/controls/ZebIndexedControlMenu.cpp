/*
 * Builds, opens and answers the popup menu from which a choice control takes its value.
 * showChoiceMenu has the menu and its options made for the current choice and hands both to the
 * input environment with a callback, choiceMenuFinished, which turns the result back into a choice
 * or a reset. An item's id is its choice plus one, because a result of 0 means that nothing was
 * picked. The counters menusShown and openMenus tie each result to its menu and decide when the
 * keys are free again.
 */
#include "ui/controls/ZebIndexedControl.h"

#include "ui/controls/ZebControlPainter.h"
#include "ui/foundation/ZebDrawableCustomComponent.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZevDrawingData.h"

#include <string>

namespace juce
{
namespace
{
// The theme's text colour of the window's menus.
constexpr int menuTextColourId = 0x3000005;
// A dismissal this soon after the opening click counts as a click that meant the default.
constexpr std::int64_t quickDismissMs = 500;
// Every item of the choice menu, drawn or text, is this high.
constexpr int choiceItemHeight = 22;

// Every colour of the drawing in one plain colour, so that it reads like the menu's text.
void recolour(ZevDrawingList& drawing, std::uint32_t colour)
{
    for (ZevDrawingElement& element : drawing.elements)
    {
        if (element.shadow.isValid())
        {
            // The shadow is copied, changed and assigned back whole, so everything but its colour
            // survives.
            ZevDrawingElement::Shadow shadow = element.shadow.value();
            shadow.colour = colour;
            element.shadow = shadow;
        }
        if (element.stroke.isValid())
        {
            ZevDrawingElement::Stroke stroke = element.stroke.value();
            stroke.colour = colour;
            element.stroke = stroke;
        }
        // A fill with alpha 0 and no shader stays untouched, so that a shape drawn only by its
        // outline is not filled in. A half-transparent 0x80FFFFFF does take the new colour, alpha
        // included.
        if ((element.fillColour >> 24) != 0 || element.shader != nullptr)
        {
            element.fillColour = colour;
            element.shader = nullptr;
            element.juceFill = FillType(Colour(colour));
        }
    }
}
} // namespace

// Looks the drawing up by decimal numbers: value 3 of parameter 12 is found under
// param-string-translations, 12, 3. Theme 1 takes the dark style, any other number the default
// one.
ZevDrawingList ZebIndexedControl::readValueDrawing(ZevDrawingJSON& description, unsigned parameterIndex, int valueIndex,
                                                   std::int32_t language, std::int32_t theme)
{
    const ZevDrawingJSON::Document document = description.getDocument(language);
    const std::string style = theme == 1 ? "dark" : "default";
    return ZevDrawingData::makeDrawingList(
        ZevDrawingData::findInLanguage(
            *document, {"param-string-translations", std::to_string(parameterIndex), std::to_string(valueIndex)},
            language),
        style, {});
}

PopupMenu ZebIndexedControl::makeChoiceMenu(int current) const
{
    const ParameterSpec& spec = getSpec();
    const Painter::Data& paint = getPainter().dataMover.staging;
    const std::shared_ptr<ZevDrawingJSON> description = ZevDrawingJSON::getShared();
    PopupMenu menu;
    // The maximum is itself a choice: a maximum of 3 gives the choices 0, 1, 2 and 3.
    for (int i = 0; static_cast<float>(i) <= spec.maximum; ++i)
    {
        const auto choice = static_cast<std::size_t>(i);
        // A locked choice is left out altogether, while one that is merely not allowed now still
        // shows, disabled. The list may be shorter than the range; choices past its end count as
        // unlocked.
        if (choice < spec.lockedValues.size() && spec.lockedValues[choice])
            continue;
        const bool enabled = parameter.isValueAllowed(static_cast<float>(i));
        ZevDrawingList drawing = readValueDrawing(*description, getParameterIndex(), i, paint.language, paint.theme);
        if (spec.themeTextColour && !drawing.elements.empty())
        {
            recolour(drawing, scaffold->getColour(menuTextColourId));
            PopupMenu::Item item;
            item.itemID = i + 1;
            item.isEnabled = enabled;
            item.isTicked = i == current;
            // The id, enabled and ticked states are set before the item is passed to its
            // component. The item's reference-counted pointer then owns the component.
            item.customComponent = new ZebDrawableCustomComponent(item, {drawing, drawing}, choiceItemHeight);
            menu.addItem(std::move(item));
        }
        else
        {
            const String text = ZebAudioParameter::getValueText(getParameterIndex(), false, paint.language, false,
                                                                static_cast<float>(i))
                                    .text;
            menu.addItem(i + 1, text, enabled, i == current);
        }
    }
    return menu;
}

PopupMenu::Options ZebIndexedControl::makeChoiceMenuOptions(int current)
{
    return PopupMenu::Options()
        .withTargetComponent(this)
        .withTargetScreenArea(valueAnchor.getScreenBounds())
        .withMinimumWidth(static_cast<int>(getValueArea().getWidth()))
        .withMaximumNumColumns(1)
        .withStandardItemHeight(choiceItemHeight)
        .withInitiallySelectedItem(current + 1);
}

void ZebIndexedControl::showChoiceMenu()
{
    const int current = currentChoice();
    const PopupMenu menu = makeChoiceMenu(current);
    // Numbered and counted before the replaced menu can report, so that its result is known
    // as superseded and the menu state stays open.
    const int number = ++menusShown;
    ++openMenus;
    PopupMenu::dismissAllActiveMenus();
    keysSuspended = true;
    popupSignal.emit(true);
    // forComponent watches the control and passes null if it was deleted while the menu was open,
    // which choiceMenuFinished checks first.
    inputEnvironment().showMenu(menu, makeChoiceMenuOptions(current),
                                ModalCallbackFunction::forComponent(choiceMenuFinished, this, number));
    publish();
}

void ZebIndexedControl::choiceMenuFinished(int result, ZebIndexedControl* control, int menu)
{
    if (control == nullptr)
        return;
    // A menu replaced while the value changed reports 0 as well; that is no choice of the user.
    if (menu == control->menusShown)
    {
        if (result > 0)
        {
            control->beginGesture(ZebAudioParameter::pointerGesture);
            control->setFromDisplayValue(false, static_cast<float>(result - 1));
            control->endGesture(ZebAudioParameter::pointerGesture);
        }
        else if (control->inputEnvironment().wallClock() - control->getMouseDownTime() < quickDismissMs &&
                 control->keyEntryMode == KeyEntryMode::singleClick)
        {
            // Nothing was picked and the menu closed within the quick-dismiss time of the mouse
            // press. The wall clock is used because mouse event times are based on it.
            control->beginGesture(ZebAudioParameter::pointerGesture);
            control->resetToDefault();
            control->endGesture(ZebAudioParameter::pointerGesture);
        }
    }
    // Superseded menus count down too. After one replacement the count is 2: the old menu's result
    // makes it 1 and the keys stay suspended, the new menu's result makes it 0 and frees them.
    if (control->openMenus > 0)
        --control->openMenus;
    if (control->openMenus == 0)
    {
        control->keysSuspended = false;
        control->popupSignal.emit(false);
    }
    control->publish();
}
} // namespace juce
