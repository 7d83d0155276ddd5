/*
 * Builds a row of buttons from a configuration, turns their clicks into requests for parameter
 * values and paints the faint panel behind them. A button's click signal leads to buttonClicked,
 * which looks up the value of the reached column, refreshes the tooltip and emits the normalised
 * value through the changed signal. The parameter itself is set in applyChange, which is meant for
 * the receiver of that signal. The configured cells, the buttons and the remembered values run in
 * parallel and share one index. In picking mode a press serves keyboard focus instead of the
 * button.
 */
#include "ui/controls/ZebHUDControl.h"

#include "platform/gfx/Canvas.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebInputEnvironment.h"
#include "ui/controls/ZebLatin1.h"

#include <mutex>
#include <string>

namespace juce
{
namespace
{
constexpr gfx::Color backdropColour = 0x0d000000;
constexpr gfx::Color edgeColour = 0x2b000000;
// The cells' rounded rectangles, as the text button draws them.
constexpr float cellCornerRadius = 2.0f;

int whole(float value)
{
    return static_cast<int>(value);
}
} // namespace

// The remembered values are sized from the config member, not from the argument, which has been
// moved from by then. This relies on config being declared before remembered.
ZebHUDControl::ZebHUDControl(HudRowConfig rowConfig)
    : painter(std::make_shared<Painter>(scaffold)), config(std::move(rowConfig)), remembered(config.cells.size(), 0.0f)
{
    for (std::size_t i = 0; i < config.cells.size(); ++i)
    {
        const HudCellConfig& cell = config.cells[i];
        auto button = std::make_unique<Cell>(static_cast<unsigned>(i), static_cast<unsigned>(cell.states.size()),
                                             cell.parameter);
        button->cycleOnClick = true;
        button->painter->data.staging.shape = ZebTextButton::roundedRectangle;
        button->painter->data.publish();
        button->painter->data.staging.shadow = true;
        button->painter->data.publish();
        // With the off colours transparent already, no state draws a background.
        button->scaffold->setColour(ZebTextButton::backgroundOnColourId, 0);
        button->scaffold->setColour(ZebTextButton::outlineOnColourId, 0);
        // Both positions are cut to whole pixels before the subtraction: a cell at 10.6 in a row
        // at 3.7 lands at 10 - 3 = 7, where cutting the difference 6.9 would give 6.
        button->setBounds(whole(cell.bounds.x) - whole(config.bounds.x), whole(cell.bounds.y) - whole(config.bounds.y),
                          whole(cell.bounds.width), whole(cell.bounds.height));
        addAndMakeVisible(*button);
        // Starting from the first column's value means there is nothing else to go back to;
        // buttonClicked then uses the column's own value.
        if (cell.flag && !cell.states.empty())
            remembered[i] = cell.states.front().value;
        buttons.push_back(std::move(button));
    }
    for (const auto& button : buttons)
        button->clicked.connect(&ZebHUDControl::buttonClicked, this);
    setPainter(painter);
}

ZebHUDControl::~ZebHUDControl() = default;

void ZebHUDControl::setPicking(bool picking, bool doubleClickEntry, std::int32_t theme)
{
    for (const auto& button : buttons)
    {
        // The ring's id is the cell's parameter index, set in the Cell constructor. An index
        // outside the table throws here.
        const ParameterSpec& spec = parameterSpecs.at(static_cast<std::size_t>(button->focusRingData->id));
        {
            // Covers just the colour write, because the OpenGL thread may be copying this record.
            // The inner block releases the lock before the focus calls below.
            const std::scoped_lock ringWrite(ZebFocusRing::recordLock());
            button->setFocusRingColour(theme == 1 ? spec.darkColour : spec.lightColour);
        }
        button->picking = picking;
        button->setWantsKeyboardFocus(picking);
        // In double-click entry mode this stays off even while picking, and Cell::mouseDown reads
        // it to tell the two modes apart.
        button->setMouseClickGrabsKeyboardFocus(picking && !doubleClickEntry);
        // The ring goes with learning.
        if (!picking && button->hasKeyboardFocus(false))
            moveFocusToEditor(*button, {});
    }
}

void ZebHUDControl::buttonClicked(unsigned state, unsigned buttonId)
{
    // The constructor used the cell's position as the button's id, so the position found here also
    // indexes the config and the remembered values. An unknown id is ignored.
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [buttonId](const auto& button) { return button->id == buttonId; });
    if (found == buttons.end())
        return;
    const auto cellIndex = static_cast<std::size_t>(found - buttons.begin());
    const HudCellConfig& cell = config.cells[cellIndex];
    if (state >= cell.states.size())
        return;
    float value = cell.states[state].value;
    // Applies to flag cells leaving their second column. With columns 0 and 1 and 0.5 remembered,
    // state 1 asks for 1 and state 0 asks for 0.5; with 0 remembered, state 0 asks for 0.
    if (cell.flag && cell.states.size() > 1 && value != cell.states[1].value &&
        remembered[cellIndex] != cell.states[0].value)
        value = remembered[cellIndex];
    const auto index = static_cast<unsigned>(cell.parameter);
    const float normalised = normalisedValueFromPlain(index, value);
    updateCellTooltip(state, static_cast<unsigned>(cellIndex));
    changed.emit(index, normalised);
}

void ZebHUDControl::updateCellTooltip(unsigned column, unsigned cellIndex)
{
    if (cellIndex >= config.cells.size() || column >= config.cells[cellIndex].states.size())
        return;
    const HudCellConfig& cell = config.cells[cellIndex];
    const String name = fromLatin1(parameterSpecs[static_cast<std::size_t>(cell.parameter)].displayName);
    const String label = fromLatin1(cell.states[column].text.c_str());
    // A column without a label shows the name alone, so no dash is left hanging.
    buttons[cellIndex]->setTooltipText(label.isEmpty() ? name : name + String::fromUTF8(" \u2014 ") + label);
}

void ZebHUDControl::rebuildButtonData(std::int32_t language)
{
    // Takes the place of a document that could not be had, so the lookups below run on an empty
    // node and the loop needs no special case.
    static const nlohmann::json nothing;
    const ZevDrawingJSON::Document document = drawing.getDocument(language);
    const nlohmann::json& root = document != nullptr ? *document : nothing;
    for (std::size_t i = 0; i < config.cells.size(); ++i)
        for (std::size_t j = 0; j < config.cells[i].states.size(); ++j)
        {
            // Cells and columns are keyed by their positions written as text: the first column of
            // the third cell is under "hud-controls", "2", "0".
            const nlohmann::json& node = ZevDrawingData::findInLanguage(
                root, {"hud-controls", std::to_string(i), std::to_string(j)}, language);
            if (j >= buttons[i]->getStateCount())
                continue;
            auto data = std::make_shared<ZebTextButton::ButtonData>();
            data->icon = std::make_unique<ZevDrawingList>(ZevDrawingData::makeDrawingList(node, "default", {}));
            buttons[i]->setButtonData(static_cast<unsigned>(j), std::move(data), false);
        }
}

bool ZebHUDControl::updateFrame(bool force)
{
    for (const auto& button : buttons)
        button->updateFrame(force);
    // The backdrop never changes; only the buttons repaint.
    return false;
}

void ZebHUDControl::applyChange(ZebAudioParameter& parameter, float normalised)
{
    // Both calls name the pointer gesture, so the one opened here is the one closed, and the value
    // must change between them to belong to it.
    parameter.beginGesture(ZebAudioParameter::pointerGesture);
    parameter.setValueNotifyingHost(normalised);
    parameter.endGesture(ZebAudioParameter::pointerGesture);
}

ZebHUDControl::Cell::Cell(unsigned buttonId, unsigned stateCount, std::int32_t parameter)
    : ZebTextButton(buttonId, stateCount), ZebFocusRing(parameter)
{
}

void ZebHUDControl::Cell::mouseDown(const MouseEvent& event)
{
    // A popup click keeps its normal handling even while picking. Other presses then never reach
    // the text button's mouseDown.
    if (!picking || event.mods.isPopupMenu())
    {
        ZebTextButton::mouseDown(event);
        return;
    }
    // The click gave the cell the focus already, unless in double-click entry mode, where a single
    // click moves it to the window, as on a control.
    if (getMouseClickGrabsKeyboardFocus() || hasKeyboardFocus(false))
        return;
    // The two presses of a double click arrive with counts 1 and 2: the first moves the focus to
    // the window, the second takes it for the cell.
    if (event.getNumberOfClicks() == 2)
        grabKeyboardFocus();
    else
        moveFocusToEditor(*this, {});
}

void ZebHUDControl::Cell::resized()
{
    ZebTextButton::resized();
    // The ring follows the cell's full size, so it has to be placed again after a resize. The
    // setBounds call in the row's constructor brings the first placement.
    placeFocusRing({0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight())}, cellCornerRadius);
}

void ZebHUDControl::Painter::paint(gfx::Canvas* canvas)
{
    // The painter holds its owner weakly and may outlive it, in which case nothing is drawn. The
    // locked pointer keeps the scaffold alive until painting ends.
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (owner == nullptr)
        return;
    const auto area = gfx::Rect::MakeXYWH(0, 0, static_cast<float>(owner->bounds.getWidth()),
                                          static_cast<float>(owner->bounds.getHeight()));
    const gfx::RRect rounded = gfx::RRect::MakeRectXY(area, 2, 2);
    // Clipping comes before both draws: it rounds the plain backdrop rectangle and cuts off the
    // outer half of the blurred stroke, so the edge fades inwards only.
    canvas->clipRRect(rounded, gfx::ClipOp::Intersect, true);
    gfx::Paint fill;
    fill.color = backdropColour;
    canvas->drawRect(area, fill);
    gfx::Paint edge;
    edge.color = edgeColour;
    edge.style = gfx::PaintStyle::Stroke;
    edge.strokeWidth = 1;
    edge.maskFilter = gfx::MaskFilter::Blur(gfx::RadiusToSigma(1));
    canvas->drawRRect(rounded, edge);
}
} // namespace juce
