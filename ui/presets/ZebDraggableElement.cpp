/*
 * Works out where a dragged preset row would land and shows that place as a line over the section.
 * startDrag picks the row, the owner then writes dragOffset and calls updateInsertionLine, and
 * endDrag resets everything. The drop target therefore has to be read through insertionPoint
 * before endDrag. The painter sees the result only through two atomics, and the rows themselves
 * stay where they are during the drag.
 */
#include "platform/gfx/Canvas.h"
#include "ui/presets/ZebHeaderElement.h"

#include <algorithm>
#include <utility>

namespace juce
{
namespace
{
constexpr int insertionLineColourId = 0x3000001;
// The overlay starts under the section's band.
constexpr int overlayTop = 20;
} // namespace

ZebHeaderElement::DraggableElement::DraggableElement(std::vector<std::shared_ptr<ZebPresetElement>> sectionRows)
    : rows(std::move(sectionRows)), painter(std::make_shared<Painter>(scaffold))
{
    setPainter(painter);
    setVisible(false);
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
}

ZebHeaderElement::DraggableElement::~DraggableElement() = default;

void ZebHeaderElement::DraggableElement::startDrag(unsigned row)
{
    // With fewer than two rows there is nowhere to move to; dragging then stays false and the
    // overlay hidden.
    if (rows.size() < 2 || row >= rows.size())
        return;
    draggedRow = row;
    dragging = true;
    setVisible(true);
}

void ZebHeaderElement::DraggableElement::endDrag()
{
    setVisible(false);
    dragging = false;
    draggedRow = 0;
    dragOffset = 0;
}

KRNChecked<unsigned> ZebHeaderElement::DraggableElement::insertionPoint() const
{
    if (draggedRow >= rows.size())
        return {};
    // The moved top edge is compared with the rows' middles. With rows 30 high at 21, 51 and 81,
    // the middles are 36, 66 and 96: row 0 dragged by 40 has its top at 61, finds row 1 and gives
    // target 2, while row 2 dragged by -40 has its top at 41, finds row 1 and gives target 1.
    const int movedTop = rows[draggedRow]->getY() + dragOffset;
    const auto below = std::find_if(rows.begin(), rows.end(), [movedTop](const auto& row) {
        return row->getY() + row->getHeight() / 2 >= movedTop;
    });
    if (below == rows.end())
        return {};
    const auto first = static_cast<unsigned>(below - rows.begin());
    // An offset of 0 counts as downwards.
    const unsigned target = dragOffset >= 0 ? first + 1 : first;
    // These are the gaps directly above and below the dragged row, where a drop would leave the
    // order as it is.
    if (target == draggedRow || target == draggedRow + 1)
        return {};
    return target;
}

void ZebHeaderElement::DraggableElement::updateInsertionLine()
{
    const KRNChecked<unsigned> target = insertionPoint();
    // Row positions are relative to the header, the line's to the overlay, hence the subtraction.
    // A target equal to the row count means after the last row and uses the overlay's bottom edge.
    if (target.isValid())
        painter->lineY.store(target.value() < rows.size() ? rows[target.value()]->getY() - overlayTop : getHeight(),
                             std::memory_order_relaxed);
    painter->lineVisible.store(target.isValid(), std::memory_order_relaxed);
}

void ZebHeaderElement::DraggableElement::Painter::paint(gfx::Canvas* canvas)
{
    const std::shared_ptr<ZebSkiaComponent::Scaffold> owner = scaffold.lock();
    if (owner == nullptr || !lineVisible.load(std::memory_order_relaxed))
        return;
    gfx::Paint line;
    line.color = owner->getColour(insertionLineColourId);
    line.style = gfx::PaintStyle::Stroke;
    line.strokeWidth = 3;
    const auto y = static_cast<float>(lineY.load(std::memory_order_relaxed));
    canvas->drawLine(0, y, static_cast<float>(owner->bounds.getWidth()), y, line);
}
} // namespace juce
