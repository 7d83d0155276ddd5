/*
 * Assembles the preset forms' rows from a control, a caption painter and a fixed geometry. Each
 * builder makes its control, lets fitRow place it and derive the row's size, installs the painter,
 * and appends the control to the caller's focus list. The order of the builder calls is therefore
 * the order of that list. The painter works only from values copied at construction, so it needs
 * no synchronisation with the row.
 */
#include "ui/presets/ZebComponentWithLabel.h"

#include "ui/presets/ZebAlignedText.h"

namespace juce
{
namespace
{
const Rectangle<int> captionBox{0, 4, 96, 26};
constexpr int controlWidth = 192;
constexpr int controlHeight = 26;
constexpr int rowHeight = 34;
// alignedTextPoint treats anything but 2 as centred, so this value only has to differ from 2.
constexpr int centredVertically = 1;

// Puts the control into the row at the position and sizes the row to end with it.
template <typename Row, typename T>
void fitRow(Row& row, std::shared_ptr<T> control, Point<int> position)
{
    row.control = std::move(control);
    row.addAndMakeVisible(*row.control);
    row.control->setSize(controlWidth, controlHeight);
    row.control->setTopLeftPosition(position);
    // Read after the control has its size and position, since the row's width is the control's
    // right edge: 104 + 192 = 296 for a text row, 108 + 192 = 300 for a toggle row.
    row.setSize(row.control->getRight(), rowHeight);
}

template <typename Row>
void installPainter(Row& row, const std::string& label, bool optional)
{
    row.painter = std::make_shared<typename Row::Painter>(label, optional, captionBox);
    row.setPainter(row.painter);
}
} // namespace

template <typename T>
void ZebComponentWithLabel<T>::Painter::paint(gfx::Canvas* canvas)
{
    const auto box = gfx::Rect::MakeXYWH(static_cast<float>(labelBounds.getX()), static_cast<float>(labelBounds.getY()),
                                         static_cast<float>(labelBounds.getWidth()),
                                         static_cast<float>(labelBounds.getHeight()));
    if (optional)
        drawAlignedText(canvas, "Optional", ZebTextStyle(1, 0x88ffffff, 2, 0xff111111, 0, 10), centredVertically, box);
    drawAlignedText(canvas, label.c_str(), ZebTextStyle(0, 0xffffffff, 0, 0xff111111, 0, 14), centredVertically, box);
}

// paint is defined in this file and the header declares these instantiations extern, so a row with
// another control type needs a line here and one there.
template class ZebComponentWithLabel<ZebTextEditor>;
template class ZebComponentWithLabel<ZebTextButton>;

std::shared_ptr<ZebTextEditorWithLabel> makeTextEditorRow(const std::string& label, bool optional,
                                                          std::uint32_t fieldColour,
                                                          std::vector<std::shared_ptr<Component>>& focusList)
{
    auto row = std::make_shared<ZebTextEditorWithLabel>();
    fitRow(*row, std::make_shared<ZebTextEditor>(), {104, 4});
    installPainter(*row, label, optional);
    // fitRow took over the new field, so it is fetched back from the row; both members then share
    // ownership of one object.
    row->editor = row->control;
    row->editor->style = ZebTextStyle(0, 0xffffffff, 0, 0xff111111, 0, 18);
    row->editor->scaffold->setColour(ZebTextEditor::fieldColourId, fieldColour);
    row->editor->consumeReturnAndEscape = false;
    row->editor->relayout();
    focusList.push_back(row->editor);
    return row;
}

std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> makeToggleRow(const std::string& label,
                                                                    std::vector<std::shared_ptr<Component>>& focusList)
{
    auto box = std::make_shared<ZebTextButton>(0u, 2u);
    // Both values are staged first and handed to the painter by a single publish.
    box->painter->data.staging.shape = ZebTextButton::checkBox;
    box->painter->data.staging.outline = true;
    box->painter->data.publish();
    box->setWantsKeyboardFocus(true);
    box->setMouseClickGrabsKeyboardFocus(true);

    auto row = std::make_shared<ZebComponentWithLabel<ZebTextButton>>();
    fitRow(*row, box, {108, 4});
    installPainter(*row, label, false);
    focusList.push_back(row->control);
    return row;
}
} // namespace juce
