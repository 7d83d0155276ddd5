// Typing into the text editor through the X server: key events made by the server's test
// extension reach the field along juce's own X event path (focus, key map, modifier state), and
// what the field copies is on the X clipboard for any other program to read.

#include "testing/Deadlines.h"
#include "ui/controls/ZebTextEditor.h"
#include "ui/controls/tests/WidgetTestSupport.h"
#include "ui/foundation/tests/support/XClipboard.h"
#include "ui/foundation/tests/support/XServerInput.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace text_editor_typing_tests {

namespace
{
// An editor 200 wide in a window that holds the X server's input focus, the field juce's.
struct TypedEditor
{
    TypedEditor() : host(editor, 200, 24)
    {
        input.focus(host.window);
        host.focus(editor);
    }

    void expectText(const juce::String& expected)
    {
        runMessagesUntil([&] { return editor.text == expected; },
                         "the field to read \"" + expected.toStdString() + "\"", testDeadline);
    }

    juce::ZebTextEditor editor;
    WidgetWindow host;
    XServerInput input;
};
} // namespace

TEST(EditorTyping, CharactersFromTheKeyboardMapAndBeyondIt)
{
    TypedEditor field;
    // Shifted and plain keys of the server's map, then characters it has no key for.
    field.input.type("Hello, World!");
    field.expectText("Hello, World!");
    field.input.type(juce::String::fromUTF8("\xc3\xa9\xe2\x82\xac"));
    field.expectText(juce::String::fromUTF8("Hello, World!\xc3\xa9\xe2\x82\xac"));
    saveTestImage(field.host.composite());
}

TEST(EditorTyping, EditingKeysAndShortcutsWithModifiersHeld)
{
    TypedEditor field;
    field.input.type("crossfeed on");
    field.expectText("crossfeed on");
    field.input.tap(XK_BackSpace);
    field.input.tap(XK_BackSpace);
    field.input.tap(XK_BackSpace);
    field.expectText("crossfeed");
    field.input.tap(XK_Home);
    field.input.type("a ");
    field.expectText("a crossfeed");
    // Ctrl+Shift+Left selects the last word; typing replaces it.
    field.input.tap(XK_End);
    field.input.tap(XK_Left, {XK_Control_L, XK_Shift_L});
    field.input.type("headphones");
    field.expectText("a headphones");
    // A key with Ctrl held never types.
    field.input.tap(XK_q, {XK_Control_L});
    field.input.type("!");
    field.expectText("a headphones!");
}

TEST(EditorTyping, CopiedTextIsOnTheXClipboard)
{
    TypedEditor field;
    field.input.type("Amount 100 %");
    field.expectText("Amount 100 %");
    field.input.tap(XK_a, {XK_Control_L});
    field.input.tap(XK_c, {XK_Control_L});
    waitForClipboard("Amount 100 %");
    // Cut empties the field and leaves its text on the clipboard.
    field.input.tap(XK_End);
    field.input.type(" on");
    field.input.tap(XK_a, {XK_Control_L});
    field.input.tap(XK_x, {XK_Control_L});
    field.expectText("");
    waitForClipboard("Amount 100 % on");
}

}  // namespace text_editor_typing_tests
