/*
 * Exercises a single-line text field in a test window: placeholder, scrolling, mouse selection,
 * context menu and the text-input interface. Tests set the editor's public fields and call
 * relayout(), or send it keys and mouse events, then read back the caret, the selection, the text
 * origin or the laid-out paragraph. Positions are computed from measured text widths plus a border
 * of 2 and a margin of 7, so they do not depend on the font's exact metrics. Focus is part of the
 * state under test, as gaining or losing it changes what is laid out and where the caret stands.
 */
#include "ui/controls/ZebTextEditor.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace text_editor_field_tests {

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;

// The editor is declared before the host because the host is constructed with a reference to it.
struct Field
{
    explicit Field(int width = 200) : host(editor, width, 24) {}

    // Read from the data staged for the painter, in the same coordinates as getTextOrigin(), so
    // the two can be compared directly.
    float caretLeft() const { return editor.painter->data.staging.caretRect.left; }

    juce::ZebTextEditor editor;
    WidgetWindow host;
};

// The laid-out text is recognised by the width of its longest line; a null inner paragraph means
// there is nothing to show.
TEST(EditorPlaceholder, ShowsOnlyWhileEmptyAndUnfocused)
{
    Field field;
    field.editor.placeholder = "Preset name";
    field.editor.placeholderColour = 0xff808080;
    field.editor.relayout();
    ASSERT_NE(field.editor.paragraph->paragraph, nullptr);
    EXPECT_FLOAT_EQ(field.editor.paragraph->paragraph->getLongestLine(), textWidth("Preset name"));

    // Focus lays the (empty) text out at once: nothing is shown.
    field.host.focus(field.editor);
    EXPECT_EQ(field.editor.paragraph->paragraph, nullptr);

    field.editor.insertTextAtCaret("a");
    field.host.unfocus(field.editor);
    // Without the focus a non-empty field shows its own text, not the placeholder.
    EXPECT_FLOAT_EQ(field.editor.paragraph->paragraph->getLongestLine(), textWidth("a"));

    field.host.focus(field.editor);
    // Losing the focus put the caret back to 0, where Backspace has nothing before it to delete,
    // so End comes first.
    field.editor.keyPressed(KeyPress(KeyPress::endKey));
    field.editor.keyPressed(KeyPress(KeyPress::backspaceKey));
    EXPECT_EQ(field.editor.paragraph->paragraph, nullptr);
    field.host.unfocus(field.editor);
    ASSERT_NE(field.editor.paragraph->paragraph, nullptr);
    EXPECT_FLOAT_EQ(field.editor.paragraph->paragraph->getLongestLine(), textWidth("Preset name"));
}

TEST(EditorScrolling, KeepsTheCaretInsideAndReturnsToTheMargin)
{
    Field field;
    field.host.focus(field.editor);
    // The room for the caret in a 200-pixel field with a border of 2: 200 - 4 - 7.
    const float rightLimit = 189.0f;
    const juce::String typed = "the quick brown fox jumps over the lazy dog, twice over";
    // Typed key by key so that the limits are checked after every character, both while the text
    // still fits and once it scrolls.
    for (const juce::juce_wchar character : typed)
    {
        field.editor.keyPressed(KeyPress(static_cast<int>(character), {}, character));
        EXPECT_LE(field.caretLeft(), rightLimit + 1e-3f);
        EXPECT_GE(field.caretLeft(), 7.0f - 1e-3f);
    }
    // Makes sure the text is wider than the room; otherwise the field would not need to scroll and
    // the checks below would mean nothing.
    ASSERT_GT(textWidth(typed), rightLimit);
    EXPECT_NEAR(field.caretLeft(), rightLimit, 1e-3f);
    // The text's end meets the caret at the limit.
    EXPECT_NEAR(field.editor.getTextOrigin().x, rightLimit - textWidth(typed), 0.01f);

    field.editor.keyPressed(KeyPress(KeyPress::homeKey));
    EXPECT_FLOAT_EQ(field.editor.getTextOrigin().x, 7.0f);
    // Scrolls to the end again, so that losing the focus has both a caret position and a scroll
    // offset to reset.
    field.editor.keyPressed(KeyPress(KeyPress::endKey));
    field.host.unfocus(field.editor);
    EXPECT_EQ(field.editor.getCaretPosition(), 0);
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 0));
    EXPECT_FLOAT_EQ(field.editor.getTextOrigin().x, 7.0f);
}

// In "hello world" the words cover 0 to 5 and 6 to 11. Selecting by clicks leaves the caret at the
// start of the selection, not at its end.
TEST(EditorMouse, DoubleClickSelectsAWordTripleClickEverything)
{
    Field field;
    field.editor.text = "hello world";
    field.editor.relayout();
    // Inside "world", on the left half of its "r", past the border and the margin.
    const juce::Point<float> inWorld(2 + 7 + textWidth("hello wo") + 1, 12);
    const juce::Point<float> inHello(2 + 7 + textWidth("he"), 12);

    // Clicks in quick succession through the window's peer; the field is at (10, 10).
    const juce::Point<float> window(10, 10);
    field.host.click(inWorld + window);
    field.host.click(inWorld + window, 0, juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(6, 11));
    EXPECT_EQ(field.editor.getCaretPosition(), 6);

    // Starts a new series of clicks: counted as the third of the previous one, it would select
    // everything.
    field.host.click(inHello + window);
    field.host.click(inHello + window, 0, juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 5));
    field.host.click(inHello + window, 0, juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 11));
    EXPECT_EQ(field.editor.getCaretPosition(), 0);
}

// A press sets the anchor and the caret; Shift and dragging move only the caret. The anchor stays
// at 5, so the selection goes from 5 to 11 and then flips to 0 to 5 once the caret passes it.
TEST(EditorMouse, PressPlacesShiftPressAndDragExtend)
{
    Field field;
    field.editor.text = "hello world";
    field.editor.relayout();
    // Just right of the middle of the boundary between "hello" and " ".
    const juce::Point<float> afterHello(2 + 7 + textWidth("hello") + 0.5f, 12);
    // At x = 6, left of the text's start at 9, which gives index 0; the point past the end
    // likewise gives the last index, 11.
    const juce::Point<float> beforeHello(2 + 7 - 3, 12);
    const juce::Point<float> pastEnd(190, 12);

    field.editor.mouseDown(field.host.mouse(field.editor, afterHello));
    EXPECT_EQ(field.editor.getCaretPosition(), 5);
    field.editor.mouseDown(field.host.mouse(field.editor, pastEnd, ModifierKeys::shiftModifier));
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(5, 11));
    field.editor.mouseDrag(field.host.mouse(field.editor, beforeHello));
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 5));
    EXPECT_EQ(field.editor.getCaretPosition(), 0);

    // A select-all field ignores the mouse.
    field.editor.selectAllField = true;
    // An ordinary press here would drop the selection and put the caret at 11.
    field.editor.mouseDown(field.host.mouse(field.editor, pastEnd));
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 5));
}

TEST(EditorMenu, OffersTheEditsTheFieldAllowsAndPerformsThem)
{
    Field field;
    field.editor.text = "hello world";
    field.editor.relayout();
    // Gives Cut, Copy and Delete something to act on.
    field.editor.setHighlightedRegion({0, 6});

    struct Item
    {
        int id;
        juce::String text;
        bool enabled;
        // Compares id, text and enabled state, which lets whole menus be compared as vectors.
        bool operator==(const Item&) const = default;
    };
    const auto items = [&field] {
        std::vector<Item> out;
        const juce::PopupMenu menu = field.editor.makeContextMenu();
        // The iterator stands before the first item until next() is called, so next() serves as
        // the loop condition.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            out.push_back(
                {it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text, it.getItem().isEnabled});
        return out;
    };
    const std::vector<Item> editable = {{4099, "Cut", true},    {4100, "Copy", true}, {4101, "Paste", true},
                                        {4098, "Delete", true}, {0, "-", true},       {4102, "Select All", true}};
    EXPECT_EQ(items(), editable);

    field.editor.readOnly = true;
    // Also collapses the selection to the caret; of the commands, only Select All is left enabled.
    field.editor.moveCaretTo(2, false);
    const std::vector<Item> readOnly = {{4099, "Cut", false},    {4100, "Copy", false}, {4101, "Paste", false},
                                        {4098, "Delete", false}, {0, "-", true},        {4102, "Select All", true}};
    EXPECT_EQ(items(), readOnly);

    field.editor.readOnly = false;
    field.editor.performMenuItem(juce::ZebTextEditor::selectAllItem);
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 11));
    // Acts on the selection made by the item before it, here the whole text.
    field.editor.performMenuItem(juce::ZebTextEditor::deleteItem);
    EXPECT_EQ(field.editor.text, "");
}

TEST(EditorTextInput, ReportsRangesAndTheCaretOfTheText)
{
    Field field;
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // "cd" would become part of the last escape.
    field.editor.text = juce::String::fromUTF8("ab\xf0\x9f\x8e\xa7"
                                               "cd"); // a code point beyond 16 bits
    field.editor.relayout();
    // Indices count code points, not bytes or 16-bit units, so the wide character is one position
    // and the range 2 to 4 holds it and the "c".
    EXPECT_EQ(field.editor.getTotalNumChars(), 5);
    EXPECT_EQ(field.editor.getTextInRange({2, 4}), juce::String::fromUTF8("\xf0\x9f\x8e\xa7"
                                                                          "c"));

    field.editor.setHighlightedRegion({1, 4});
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(1, 4));
    EXPECT_EQ(field.editor.getCaretPosition(), 4);
    // Replaces the selected three characters, leaving "a", "X" and "d" with the caret after the
    // "X".
    field.editor.insertTextAtCaret("X");
    EXPECT_EQ(field.editor.text, "aXd");
    EXPECT_EQ(field.editor.getCaretPosition(), 2);

    // The caret rectangle is the caret's, whatever index is asked: 2 wide, 24 - 4 - 6 high.
    const juce::Rectangle<int> caret = field.editor.getCaretRectangleForCharIndex(0);
    EXPECT_EQ(caret.getWidth(), 2);
    EXPECT_EQ(caret.getHeight(), 14);
    EXPECT_EQ(caret.getY(), 2 + 3);
    EXPECT_NEAR(caret.getX(), 7 + textWidth("aX"), 0.5f);
    EXPECT_EQ(caret, field.editor.getCaretRectangleForCharIndex(3));
    // The character under a point.
    EXPECT_EQ(field.editor.getCharIndexForPoint({static_cast<int>(2 + 7 + textWidth("aX") + 1), 12}), 2);

    field.editor.readOnly = true;
    EXPECT_FALSE(field.editor.isTextInputActive());
    field.editor.readOnly = false;
    EXPECT_TRUE(field.editor.isTextInputActive());
    // Disabling the window is enough: in JUCE a component counts as enabled only while its parents
    // are.
    field.host.window.setEnabled(false);
    EXPECT_FALSE(field.editor.isTextInputActive());
}
} // namespace

}  // namespace text_editor_field_tests
