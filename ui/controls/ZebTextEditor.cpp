/*
 * Keeps a text, its caret and its selection in step with a laid-out paragraph, and hands the
 * painter finished rectangles to draw. Edits replace the selection through insertTextAtCaret and
 * caret moves go through moveCaretTo; both call relayout, which rebuilds the paragraph, scrolls it
 * and publishes. Queries by point or position are answered from the last layout, so a changed text
 * needs a relayout before they fit it.
 */
#include "ui/controls/ZebTextEditor.h"

#include <algorithm>

namespace juce
{
namespace
{
// The paragraph's size, whatever the style's.
constexpr float textSize = 14.5f;
// Laid out this wide, the text never wraps.
constexpr float layoutWidth = 10000.0f;
// The text's margin from the field's left edge, and its top.
constexpr float leftMargin = 7.0f;
constexpr float textTop = 3.0f;
constexpr juce_wchar bullet = 0x2022;

gfx::Rect offsetBy(const gfx::Rect& rect, gfx::Point by)
{
    return gfx::Rect::MakeLTRB(rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y);
}
} // namespace

ZebTextEditor::ZebTextEditor()
    : painter(std::make_shared<Painter>(scaffold)), style(1, 0xffffffff, 0, 0xff111111, 0, 11.0f)
{
    setMouseCursor(MouseCursor::IBeamCursor);
    setWantsKeyboardFocus(true);
    setInterceptsMouseClicks(true, true);
    setPainter(painter);
    needsRepaint = true;
}

ZebTextEditor::~ZebTextEditor() = default;

void ZebTextEditor::relayout()
{
    // One bullet for each character keeps a position in text the same position in shown.
    shown = passwordMode ? String::repeatedString(String::charToString(bullet), text.length()) : text;
    ZebTextStyle run = style;
    run.size = textSize;
    run.fillColour = scaffold->getColour(textColourId);
    // The placeholder depends on the focus as well as on the text, so both focus callbacks lay out
    // again.
    if (!hasKeyboardFocus(false) && text.isEmpty() && placeholder.isNotEmpty())
    {
        shown = placeholder;
        run.fillColour = placeholderColour;
    }

    auto next = std::make_shared<ZebParagraph>();
    next->reset(false);
    // An empty run would lay out a paragraph without lines; none is laid out instead.
    if (shown.isNotEmpty())
    {
        next->addText(shown.toStdString(), run);
        next->layout(layoutWidth);
    }
    // Must be set before caretX below, which measures in it. The painter gets a new object each
    // time, so a frame that has loaded the previous paragraph can finish drawing it.
    paragraph = next;
    painter->paragraph.store(next);

    // Sideways scroll: the caret stays inside the field, and text that fits sits at the margin.
    const float available = static_cast<float>(getWidth() - 2 * border) - leftMargin;
    float x = textOrigin.x;
    if (!paragraph->paragraph)
        x = leftMargin;
    else
    {
        // With 200 available and x at 7, a caret at 250 moves x to -50, and one then at 20 moves
        // it to -13. If instead the text shrinks to 220 with the caret at its end, x goes from -50
        // to -20, which closes the gap on the right.
        const float c = caretX();
        const float longest = paragraph->paragraph->getLongestLine();
        if (available < x + c)
            x = available - c;
        else if (x + c < leftMargin)
            x = leftMargin - c;
        else if (available > x + longest)
            x = available - leftMargin < longest ? available - longest : leftMargin;
    }
    textOrigin = {x, textTop};
    publishPainterData();
}

void ZebTextEditor::publishPainterData()
{
    // Each field of Data is written before publish, so nothing left in staging from an earlier
    // call reaches the painter.
    Painter::Data& data = painter->data.staging;
    data.caretShown = !readOnly && selection.isEmpty();
    data.textOrigin = textOrigin;
    data.fieldRect = gfx::Rect::MakeLTRB(static_cast<float>(border), static_cast<float>(border),
                                         static_cast<float>(getWidth() - border),
                                         static_cast<float>(getHeight() - border));
    data.caretRect = caretRect();
    data.highlightRect = selection.isEmpty() ? gfx::Rect{}
                                             : offsetBy(firstBox(selection.getStart(), selection.getEnd()), textOrigin);
    data.underlinePath = gfx::Path();
    for (const Range<int>& range : underlines)
    {
        gfx::Rect box = firstBox(range.getStart(), range.getEnd());
        if (box.isEmpty())
            continue;
        box.top = box.bottom - 2.0f;
        data.underlinePath.addRect(offsetBy(box, textOrigin));
    }
    painter->data.publish();
}

void ZebTextEditor::moveCaretTo(int position, bool extendSelection)
{
    caret = std::clamp(position, 0, text.length());
    // This publishes with the old selection still in place, so the data is published again at the
    // end.
    relayout();
    if (!extendSelection)
    {
        dragMode = 0;
        selection = {caret, caret};
    }
    else
    {
        // The first extending move drags the nearer end, or the end on a tie. From an empty
        // selection at 5, a move to 3 starts in mode 2, finds the caret before the start, switches
        // to mode 1 and selects 3 to 5. Switching at the crossing keeps 5 as the fixed end for
        // later moves.
        if (dragMode == 0)
            dragMode = std::abs(selection.getStart() - caret) < std::abs(caret - selection.getEnd()) ? 1 : 2;
        int start = 0, end = 0;
        if (dragMode == 1)
        {
            start = caret;
            end = selection.getEnd();
            if (caret >= end)
                dragMode = 2;
        }
        else
        {
            start = selection.getStart();
            end = caret;
            if (caret < start)
                dragMode = 1;
        }
        selection = {std::min(start, end), std::max(start, end)};
    }
    painter->resetBlink = true;
    publishPainterData();
    markDirty();
}

void ZebTextEditor::selectFromEnd(int start, int end)
{
    moveCaretTo(end, false);
    moveCaretTo(start, true);
}

void ZebTextEditor::selectAll()
{
    selectFromEnd(0, text.length());
}

void ZebTextEditor::insertTextAtCaret(const String& textToInsert)
{
    // An empty selection makes this a plain insertion. readOnly is not tested here;
    // deleteSelection, paste and keyPressed test it before they call.
    text = text.substring(0, selection.getStart()) + textToInsert + text.substring(selection.getEnd());
    // Replacing 2 to 5 with two characters puts the caret at 4.
    caret = std::clamp(selection.getStart() + textToInsert.length(), 0, text.length());
    dragMode = 0;
    selection = {caret, caret};
    painter->resetBlink = true;
    publishPainterData();
    // Emitted ahead of the layout, so that a text replaced by a listener is what relayout then
    // shows.
    textChanged.emit();
    relayout();
}

void ZebTextEditor::deleteSelection()
{
    if (readOnly)
        return;
    caret = selection.getEnd();
    insertTextAtCaret({});
}

void ZebTextEditor::deleteBackward()
{
    // At the start of the text the selection stays empty and no character is removed.
    if (selection.isEmpty() && selection.getStart() > 0)
        selection = {selection.getStart() - 1, selection.getStart()};
    deleteSelection();
}

void ZebTextEditor::deleteForward()
{
    if (selection.isEmpty() && selection.getEnd() < text.length())
        selection = {selection.getStart(), selection.getEnd() + 1};
    deleteSelection();
}

void ZebTextEditor::paste()
{
    if (readOnly)
        return;
    // A clipboard with nothing but whitespace is empty after the trim and leaves the selection
    // alone.
    const String clip = SystemClipboard::getTextFromClipboard().trim();
    if (clip.isNotEmpty())
        insertTextAtCaret(clip);
}

void ZebTextEditor::copy()
{
    if (!passwordMode && !selection.isEmpty())
        SystemClipboard::copyTextToClipboard(text.substring(selection.getStart(), selection.getEnd()));
}

void ZebTextEditor::cut()
{
    // A password is deleted without being copied; a read-only text is copied, and deleteSelection
    // then leaves it in place.
    if (!passwordMode)
        copy();
    deleteSelection();
}

void ZebTextEditor::focusGained(FocusChangeType)
{
    if (selectAllField)
    {
        // Selecting forwards leaves the caret behind the text, whereas selectAll leaves it at the
        // start.
        moveCaretTo(0, false);
        moveCaretTo(text.length(), true);
    }
    painter->resetBlink = true;
    relayout();
    needsRepaint = true;
}

void ZebTextEditor::focusLost(FocusChangeType)
{
    underlines.clear();
    dragMode = 0;
    // A caret at 0 makes relayout scroll back to the beginning of the text.
    caret = 0;
    selection = {0, 0};
    relayout();
    needsRepaint = true;
}

bool ZebTextEditor::updateFrame(bool force)
{
    // Read and cleared in one step ahead of the other tests, so a request is used up even when
    // force is set.
    const bool requested = needsRepaint.exchange(false);
    // A focused field repaints on each call because the painter advances the blink by painted
    // frames.
    const bool repaint = force || requested || hasKeyboardFocus(false);
    if (repaint)
    {
        publishPainterData();
        scaffold->markDirty();
    }
    return repaint;
}

void ZebTextEditor::markDirty()
{
    scaffold->markDirty();
}

bool ZebTextEditor::isTextInputActive() const
{
    return !readOnly && isEnabled();
}

void ZebTextEditor::setHighlightedRegion(const Range<int>& range)
{
    dragMode = 0;
    caret = std::clamp(range.getStart(), 0, text.length());
    selection = {caret, caret};
    moveCaretTo(range.getEnd(), true);
}

void ZebTextEditor::setTemporaryUnderlining(const Array<Range<int>>& ranges)
{
    underlines = ranges;
    publishPainterData();
}

String ZebTextEditor::getTextInRange(const Range<int>& range) const
{
    return text.substring(range.getStart(), range.getEnd());
}

Rectangle<int> ZebTextEditor::getCaretRectangleForCharIndex(int) const
{
    const gfx::Rect rect = caretRect();
    return Rectangle<float>(rect.left, rect.top, rect.width(), rect.height()).toNearestInt();
}

int ZebTextEditor::getCharIndexForPoint(Point<int> point) const
{
    return indexAt(point.toFloat());
}

RectangleList<int> ZebTextEditor::getTextBounds(Range<int> textRange) const
{
    const gfx::Rect box = firstBox(textRange.getStart(), textRange.getEnd());
    if (box.isEmpty())
        return {};
    const gfx::Rect placed = offsetBy(box, textOrigin);
    return RectangleList<int>(
        Rectangle<float>(placed.left, placed.top, placed.width(), placed.height()).getSmallestIntegerContainer());
}

std::size_t ZebTextEditor::unitsBefore(int position) const
{
    // A character above 0xffff takes two units: with one such character between two letters,
    // position 2 gives 3 units. A position past the end gives the length of the whole text.
    std::size_t units = 0;
    auto character = shown.getCharPointer();
    for (int i = 0; i < position && !character.isEmpty(); ++i)
        units += character.getAndAdvance() > 0xffff ? 2 : 1;
    return units;
}

int ZebTextEditor::positionOfUnits(std::size_t units) const
{
    // The inverse of unitsBefore. Units that fall inside a pair round up to the position after it,
    // so in the same text both 2 and 3 units give position 2.
    int position = 0;
    std::size_t counted = 0;
    for (auto character = shown.getCharPointer(); counted < units && !character.isEmpty(); ++position)
        counted += character.getAndAdvance() > 0xffff ? 2 : 1;
    return position;
}

int ZebTextEditor::indexAt(Point<float> point) const
{
    if (!paragraph || !paragraph->paragraph)
        return 0;
    const gfx::PositionWithAffinity hit = paragraph->paragraph->getGlyphPositionAtCoordinate(
        point.x - (textOrigin.x + static_cast<float>(border)), point.y - (textOrigin.y + static_cast<float>(border)));
    // Clamped to text, not shown: a hit in the placeholder gives 0.
    return std::clamp(positionOfUnits(static_cast<std::size_t>(std::max(hit.position, 0))), 0, text.length());
}

gfx::Rect ZebTextEditor::firstBox(int start, int end) const
{
    if (!paragraph || !paragraph->paragraph || start >= end)
        return {};
    const std::vector<gfx::TextBox> boxes = paragraph->paragraph->getRectsForRange(unitsBefore(start),
                                                                                   unitsBefore(end));
    return boxes.empty() ? gfx::Rect{} : boxes.front().rect;
}

float ZebTextEditor::caretX() const
{
    return caret > 0 ? firstBox(caret - 1, caret).right : 0.0f;
}

gfx::Rect ZebTextEditor::caretRect() const
{
    const float left = caretX() + textOrigin.x;
    const float top = static_cast<float>(border) + textOrigin.y;
    // In a field 24 high with a border of 2, the caret runs from 5 to 19, which is 3 inside the
    // border at both ends.
    return gfx::Rect::MakeLTRB(left, top, left + 2.0f, top + static_cast<float>(getHeight() - 2 * border - 6));
}
} // namespace juce
