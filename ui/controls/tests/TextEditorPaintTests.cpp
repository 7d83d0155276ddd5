#include "ui/controls/ZebTextEditor.h"
#include "ui/controls/tests/WidgetPixels.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace text_editor_paint_tests {

namespace
{
using juce::ZebTextEditor;

TEST(TextEditorPaint, FieldSelectionAndCaret)
{
    ZebTextEditor editor;
    WidgetWindow host(editor, 200, 24);
    host.focus(editor);
    editor.text = "ab    cd";
    editor.relayout();
    const std::uint32_t field = editor.scaffold->getColour(ZebTextEditor::fieldColourId);
    const std::uint32_t highlight = editor.scaffold->getColour(ZebTextEditor::highlightColourId);
    const std::uint32_t caret = editor.scaffold->getColour(ZebTextEditor::textColourId);

    // The spaces selected: the highlight lies over the bare field there. The text starts 7 into
    // the component, which sits at (10, 10) of the window.
    editor.setHighlightedRegion({2, 6});
    RGBAImage image = host.composite();
    saveTestImage(image, "selection");
    // (A line's width leaves out the spaces at its end.)
    const float spacesEnd = textWidth("ab    cd") - textWidth("cd");
    const int spaceX = 10 + 7 + static_cast<int>((textWidth("ab") + spacesEnd) / 2);
    EXPECT_TRUE(near(image.at(spaceX, 10 + 12), over(highlight, opaque(field))));
    // The field's middle right, clear of the text and the shadowed edge.
    EXPECT_TRUE(near(image.at(10 + 180, 10 + 12), opaque(field)));
    // No caret while a selection is shown.
    const int endX = 10 + 7 + static_cast<int>(textWidth("ab    cd")) + 1;
    EXPECT_TRUE(near(image.at(endX, 10 + 12), opaque(field)));

    // The caret after the text: 2 wide, the first frame after a move shows it.
    editor.moveCaretTo(8, false);
    image = host.composite();
    saveTestImage(image, "caret");
    EXPECT_TRUE(near(image.at(endX, 10 + 12), opaque(caret)));
}

TEST(TextEditorPaint, ComposedTextIsUnderlinedWhereTheInputMethodSays)
{
    // Tall enough for the descent of the CJK face, where the underline goes.
    ZebTextEditor editor;
    WidgetWindow host(editor, 200, 32);
    host.focus(editor);
    editor.insertTextAtCaret(juce::String::fromUTF8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e")); // three CJK characters
    editor.moveCaretTo(0, false);
    const RGBAImage plain = host.composite();
    editor.setTemporaryUnderlining(juce::Array<juce::Range<int>>{juce::Range<int>(0, 1), juce::Range<int>(2, 3)});
    const RGBAImage underlined = host.composite();
    saveTestImage(underlined);
    const std::uint32_t text = editor.scaffold->getColour(ZebTextEditor::textColourId);

    // Each range's first box, from the paragraph: a 2-pixel bar at its bottom, moved by the origin.
    for (const auto& [start, end] : {std::pair{0, 1}, std::pair{2, 3}})
    {
        const juce::RectangleList<int> boxes = editor.getTextBounds({start, end});
        ASSERT_FALSE(boxes.isEmpty());
        const juce::Rectangle<int> box = boxes.getRectangle(0);
        const int row = 10 + box.getBottom() - 1;
        int barPixels = 0;
        for (int x = 10 + box.getX() + 1; x < 10 + box.getRight() - 1; ++x)
            barPixels += near(underlined.at(x, row), opaque(text)) ? 1 : 0;
        EXPECT_EQ(barPixels, box.getWidth() - 2) << start;
        // Without the underlining the glyphs alone do not fill that row.
        int plainPixels = 0;
        for (int x = 10 + box.getX() + 1; x < 10 + box.getRight() - 1; ++x)
            plainPixels += near(plain.at(x, row), opaque(text)) ? 1 : 0;
        EXPECT_LT(plainPixels, box.getWidth() - 2) << start;
    }
    // Between the ranges nothing is underlined.
    const juce::Rectangle<int> middle = editor.getTextBounds({1, 2}).getRectangle(0);
    EXPECT_FALSE(near(underlined.at(10 + middle.getCentreX(), 10 + middle.getBottom() - 1), opaque(text)));
}

} // namespace

}  // namespace text_editor_paint_tests
