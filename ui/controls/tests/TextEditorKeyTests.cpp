/*
 * Sends key presses to a focused text editor and checks the text, selection, caret, signals,
 * clipboard and context menu they leave behind. Table rows and single tests share one fixture that
 * places the editor in a window and sets text, anchor and caret. Keys go in by two routes: through
 * the window's peer, where a key the editor refuses lands in the window's own list, or straight
 * into keyPressed, whose return value tells whether the key was taken. Clipboard checks rely on
 * the system clipboard, which is shared between the tests.
 */
#include "ui/controls/ZebTextEditor.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace text_editor_key_tests {

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;

// The modifier columns hold raw juce flag bits, so a row can join them with | and pass the result
// to ModifierKeys unchanged.
constexpr int none = 0;
constexpr int shift = ModifierKeys::shiftModifier;
constexpr int ctrl = ModifierKeys::ctrlModifier;
constexpr int alt = ModifierKeys::altModifier;

// An editor 200 wide in a window, holding the keyboard focus.
struct FocusedEditor
{
    // Focus is given in the body because by then both members exist: the editor and the window
    // that holds it.
    FocusedEditor() : host(editor, 200, 24) { host.focus(editor); }

    // The text, with everything from anchor to caret selected and the caret at caret.
    void set(const juce::String& text, int anchor, int caret)
    {
        // The text is assigned as a plain member, so relayout has to follow before the caret is
        // placed by position in the new text.
        editor.text = text;
        editor.relayout();
        // The first move drops the selection and fixes the anchor, and the second extends from
        // there. Anchor 5 with caret 0 therefore selects [0, 5) and leaves the caret at the left
        // end.
        editor.moveCaretTo(anchor, false);
        editor.moveCaretTo(caret, true);
    }

    // Declared before host, so it is built before the window that takes it and destroyed after it.
    juce::ZebTextEditor editor;
    WidgetWindow host;
};

struct KeyCase
{
    const char* what;
    int key;
    int modifiers;
    // 0 where the key press brings no text, as in the rows for cursor keys.
    juce::juce_wchar character;
    const char* before;
    // Positions count characters, and the anchor may lie after the caret: "Right collapses to the
    // end" starts with 5 and 0.
    int anchor, caret;
    // True when the editor keeps the key, false when the key must go on to the window.
    bool consumed;
    const char* after;
    // The selection is given in ascending order whichever way it was made, so the caret needs its
    // own column. Shift+Left from 5 expects 4, 5 with the caret at 4; Shift+End from 3 expects 3,
    // 11 with the caret at 11.
    int selectionStart, selectionEnd, caretAfter;
};

// "hello world": the words are [0, 5) and [6, 11), the space [5, 6). On Linux Ctrl stands where
// the Part's Command does.
// clang-format off
const KeyCase keyCases[] = {
    {"Left steps back",                   KeyPress::leftKey, none, 0, "hello world", 5, 5, true, "hello world", 4, 4, 4},
    {"Left collapses to the start",       KeyPress::leftKey, none, 0, "hello world", 0, 5, true, "hello world", 0, 0, 0},
    {"Shift+Left extends",                KeyPress::leftKey, shift, 0, "hello world", 5, 5, true, "hello world", 4, 5, 4},
    {"Left at the start stays",           KeyPress::leftKey, none, 0, "hello world", 0, 0, true, "hello world", 0, 0, 0},
    {"Right steps on",                    KeyPress::rightKey, none, 0, "hello world", 5, 5, true, "hello world", 6, 6, 6},
    {"Right collapses to the end",        KeyPress::rightKey, none, 0, "hello world", 5, 0, true, "hello world", 5, 5, 5},
    {"Ctrl+Left to the word's start",     KeyPress::leftKey, ctrl, 0, "hello world", 8, 8, true, "hello world", 6, 6, 6},
    {"Alt+Left to the word's start",      KeyPress::leftKey, alt, 0, "hello world", 8, 8, true, "hello world", 6, 6, 6},
    {"Ctrl+Left from a word's start",     KeyPress::leftKey, ctrl, 0, "hello world", 6, 6, true, "hello world", 5, 5, 5},
    {"Ctrl+Right to the word's end",      KeyPress::rightKey, ctrl, 0, "hello world", 1, 1, true, "hello world", 5, 5, 5},
    {"Ctrl+Shift+Left selects a word",    KeyPress::leftKey, ctrl | shift, 0, "hello world", 11, 11, true, "hello world", 6, 11, 6},
    {"Ctrl+Alt+Left is not a move",       KeyPress::leftKey, ctrl | alt, 0, "hello world", 8, 8, false, "hello world", 8, 8, 8},
    {"Home",                              KeyPress::homeKey, none, 0, "hello world", 8, 8, true, "hello world", 0, 0, 0},
    {"Ctrl+Home",                         KeyPress::homeKey, ctrl, 0, "hello world", 8, 8, true, "hello world", 0, 0, 0},
    {"Shift+End extends",                 KeyPress::endKey, shift, 0, "hello world", 3, 3, true, "hello world", 3, 11, 11},
    {"Up to the start",                   KeyPress::upKey, none, 0, "hello world", 8, 8, true, "hello world", 0, 0, 0},
    {"Page Up to the start",              KeyPress::pageUpKey, none, 0, "hello world", 8, 8, true, "hello world", 0, 0, 0},
    {"Down to the end",                   KeyPress::downKey, none, 0, "hello world", 2, 2, true, "hello world", 11, 11, 11},
    {"Shift+Page Down extends",           KeyPress::pageDownKey, shift, 0, "hello world", 2, 2, true, "hello world", 2, 11, 11},
    {"Ctrl+Up to the start",              KeyPress::upKey, ctrl, 0, "hello world", 8, 8, true, "hello world", 0, 0, 0},
    {"Ctrl+Down to the end",              KeyPress::downKey, ctrl, 0, "hello world", 2, 2, true, "hello world", 11, 11, 11},
    {"Ctrl+Shift+Up extends",             KeyPress::upKey, ctrl | shift, 0, "hello world", 8, 8, true, "hello world", 0, 8, 0},
    {"Ctrl+Shift+Down extends",           KeyPress::downKey, ctrl | shift, 0, "hello world", 3, 3, true, "hello world", 3, 11, 11},
    {"Alt+Up is nothing",                 KeyPress::upKey, alt, 0, "hello world", 8, 8, false, "hello world", 8, 8, 8},
    {"Ctrl+Page Down is nothing",         KeyPress::pageDownKey, ctrl, 0, "hello world", 2, 2, false, "hello world", 2, 2, 2},
    {"Backspace",                         KeyPress::backspaceKey, none, 0, "hello world", 5, 5, true, "hell world", 4, 4, 4},
    {"Ctrl+Backspace, one character",     KeyPress::backspaceKey, ctrl, 0, "hello world", 5, 5, true, "hell world", 4, 4, 4},
    {"Backspace at the start",            KeyPress::backspaceKey, none, 0, "hello world", 0, 0, true, "hello world", 0, 0, 0},
    {"Backspace deletes the selection",   KeyPress::backspaceKey, none, 0, "hello world", 0, 6, true, "world", 0, 0, 0},
    {"Ctrl+Alt+Backspace is nothing",     KeyPress::backspaceKey, ctrl | alt, 0, "hello world", 5, 5, false, "hello world", 5, 5, 5},
    {"Delete",                            KeyPress::deleteKey, none, 0, "hello world", 5, 5, true, "helloworld", 5, 5, 5},
    {"Delete at the end",                 KeyPress::deleteKey, none, 0, "hello world", 11, 11, true, "hello world", 11, 11, 11},
    {"Shift+Delete cuts",                 KeyPress::deleteKey, shift, 0, "hello world", 0, 5, true, " world", 0, 0, 0},
    {"Ctrl+X cuts",                       'X', ctrl, 0, "hello world", 6, 11, true, "hello ", 6, 6, 6},
    {"Ctrl+A selects everything",         'A', ctrl, 0, "hello world", 3, 3, true, "hello world", 0, 11, 0},
    {"Ctrl+a, lower case",                'a', ctrl | shift, 0, "hello world", 3, 3, true, "hello world", 0, 11, 0},
    {"a character replaces the selection",'x', none, 'x', "hello world", 0, 5, true, "x world", 1, 1, 1},
    {"Shift and a character",             'Q', shift, 'Q', "hello world", 11, 11, true, "hello worldQ", 12, 12, 12},
    {"Alt and a character",               'e', alt, 0x00e9, "hello world", 0, 0, true, "\xc3\xa9hello world", 1, 1, 1},
    {"Ctrl never types",                  'B', ctrl, 'b', "hello world", 3, 3, false, "hello world", 3, 3, 3},
    {"Tab travels on",                    KeyPress::tabKey, none, '\t', "hello world", 3, 3, false, "hello world", 3, 3, 3},
};
// clang-format on

class EditorKeys : public ::testing::TestWithParam<KeyCase>
{
};

// Each row runs as a test of its own with a new editor and window, so no selection, text or
// recorded key carries over.
TEST_P(EditorKeys, MoveSelectAndEditAsTheKeyTableSays)
{
    const KeyCase& c = GetParam();
    FocusedEditor field;
    field.set(juce::String::fromUTF8(c.before), c.anchor, c.caret);
    int changes = 0;
    struct Counter : ZebSignals::Trackable
    {
        // Points at the test's local count and has to be set before a key can fire the signal.
        int* count;
        void changed() { ++*count; }
    } counter;
    counter.count = &changes;
    // Connected after the text is set, so only what the key press itself causes is counted.
    field.editor.textChanged.connect(&Counter::changed, &counter);

    // Through the window's peer, as juce delivers a key from the X server to the focused field;
    // a key the field does not take travels on to the window.
    field.host.window.getPeer()->handleKeyPress(KeyPress(c.key, ModifierKeys(c.modifiers), c.character));
    // The window records the keys that reach it. One key was sent, so an empty list means the
    // editor kept it.
    const bool consumed = field.host.window.keys.empty();

    EXPECT_EQ(consumed, c.consumed);
    // Decoding matters for the Alt row: its two bytes c3 a9 become one character, which is why the
    // caret is expected at 1.
    EXPECT_EQ(field.editor.text, juce::String::fromUTF8(c.after));
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(c.selectionStart, c.selectionEnd));
    EXPECT_EQ(field.editor.getCaretPosition(), c.caretAfter);
    // Every edit reports itself, also one that changed nothing.
    const bool edits = std::string(c.after) != c.before || c.key == KeyPress::backspaceKey ||
                       c.key == KeyPress::deleteKey || c.key == 'X' || c.character >= 32;
    // An edit key that was refused must stay silent, hence the second condition:
    // Ctrl+Alt+Backspace counts as an edit key but is not consumed. Backspace at position 0 is
    // consumed and must signal although the text stays the same. Tab brings character 9, below 32,
    // so it does not count as typing.
    EXPECT_EQ(changes > 0, edits && c.consumed);
}

// Rows are named by index, since gtest allows no spaces or punctuation in test names. The count
// starts at 0, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Linux, EditorKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Signalling and consuming are separate expectations: plain Return with the flag off still commits
// once but is passed on.
struct ReturnCase
{
    int key;
    int modifiers;
    bool consumeReturnAndEscape;
    bool readOnly;
    bool consumed;
    // How often each signal must fire for the one key press.
    int commits, cancels;
};

// clang-format off
const ReturnCase returnCases[] = {
    {KeyPress::returnKey, none, true, false, true, 1, 0},
    {KeyPress::returnKey, none, false, false, false, 1, 0},
    {KeyPress::returnKey, shift, true, false, false, 0, 0},
    {KeyPress::escapeKey, none, true, false, true, 0, 1},
    {KeyPress::escapeKey, shift, true, false, true, 0, 1},
    {KeyPress::escapeKey, none, false, false, false, 0, 1},
    {KeyPress::returnKey, none, true, true, false, 0, 0},
    {KeyPress::escapeKey, none, true, true, false, 0, 0},
};
// clang-format on

struct SignalCounts : ZebSignals::Trackable
{
    void commit() { ++commits; }
    void cancel() { ++cancels; }
    int commits = 0, cancels = 0;
};

TEST(EditorReturnAndEscape, SignalAndConsumeAsTheFlagsSay)
{
    // A new editor for each row keeps the flags and the signal counts apart.
    for (const ReturnCase& c : returnCases)
    {
        // All rows share one test body, so the trace is what tells a failing row from the others.
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers << " consume "
                                        << c.consumeReturnAndEscape << " read-only " << c.readOnly);
        FocusedEditor field;
        field.set("name", 4, 4);
        field.editor.consumeReturnAndEscape = c.consumeReturnAndEscape;
        field.editor.readOnly = c.readOnly;
        SignalCounts counts;
        field.editor.committed.connect(&SignalCounts::commit, &counts);
        field.editor.cancelled.connect(&SignalCounts::cancel, &counts);

        // Called directly, so the return value itself is compared and the window plays no part.
        // Shift separates the two keys: Shift+Return neither commits nor is consumed, while
        // Shift+Escape cancels like plain Escape. Read-only turns off both signals and
        // consumption.
        EXPECT_EQ(field.editor.keyPressed(KeyPress(c.key, ModifierKeys(c.modifiers), 0)), c.consumed);
        EXPECT_EQ(counts.commits, c.commits);
        EXPECT_EQ(counts.cancels, c.cancels);
    }
}

TEST(EditorReturnAndEscape, ReturnTravelsOnToTheWindowWhenNotConsumed)
{
    FocusedEditor field;
    field.set("name", 4, 4);
    field.editor.consumeReturnAndEscape = false;
    SignalCounts counts;
    field.editor.committed.connect(&SignalCounts::commit, &counts);

    // Through the window's peer, as juce delivers a key from the X server.
    field.host.window.getPeer()->handleKeyPress(KeyPress(KeyPress::returnKey));

    EXPECT_EQ(counts.commits, 1);
    // Has to stop the test on failure, because front() below needs an element.
    ASSERT_EQ(field.host.window.keys.size(), 1u);
    EXPECT_EQ(field.host.window.keys.front().getKeyCode(), KeyPress::returnKey);

    // The flag is changed on the same editor and must count from the next key on: a second commit
    // arrives, but the window's list stays at one key.
    field.editor.consumeReturnAndEscape = true;
    field.host.window.getPeer()->handleKeyPress(KeyPress(KeyPress::returnKey));
    EXPECT_EQ(counts.commits, 2);
    EXPECT_EQ(field.host.window.keys.size(), 1u);
}

TEST(EditorReadOnly, TakesOnlyCopyAndSelectAll)
{
    FocusedEditor field;
    // Selects "set", so that a deletion, a replacement or a caret move would show up in the checks
    // below.
    field.set("settings", 0, 3);
    field.editor.readOnly = true;
    // Typing, deleting, moving, pasting and cutting, one key press or more for each. An editable
    // field takes them; this one must refuse them and leave text and selection alone.
    for (const KeyPress& key : {KeyPress('x', {}, 'x'), KeyPress(KeyPress::backspaceKey), KeyPress(KeyPress::deleteKey),
                                KeyPress(KeyPress::leftKey), KeyPress(KeyPress::homeKey),
                                KeyPress('V', ModifierKeys(ctrl), 0), KeyPress('X', ModifierKeys(ctrl), 0)})
    {
        EXPECT_FALSE(field.editor.keyPressed(key)) << key.getTextDescription();
        EXPECT_EQ(field.editor.text, "settings");
        EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 3));
    }

    // A different text goes in first, so "set" can only come from the copy.
    juce::SystemClipboard::copyTextToClipboard("before");
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('C', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "set");
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('A', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(field.editor.getHighlightedRegion(), juce::Range<int>(0, 8));
    // The editor still has the focus here, so it is read-only that keeps text input off.
    EXPECT_FALSE(field.editor.isTextInputActive());
}

TEST(EditorClipboard, CopyCutAndPasteThroughTheSystemClipboard)
{
    FocusedEditor field;
    field.set("hello world", 6, 11);
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('C', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "world");

    // Leading and trailing white space, line breaks included, stays out; inner spaces stay in.
    juce::SystemClipboard::copyTextToClipboard("  big wide \r\n");
    // Also drops the selection of "world", so the paste inserts at the start instead of replacing
    // it.
    field.editor.moveCaretTo(0, false);
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('V', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(field.editor.text, "big widehello world");
    // The caret ends behind the inserted text: "big wide" has 8 characters.
    EXPECT_EQ(field.editor.getCaretPosition(), 8);

    // Only white space pastes nothing.
    juce::SystemClipboard::copyTextToClipboard(" \n\t ");
    // The key counts as taken even though nothing is inserted. The lower-case key code must work
    // like the upper-case one above.
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('v', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(field.editor.text, "big widehello world");
}

TEST(EditorPassword, ShowsBulletsAndNeverCopies)
{
    FocusedEditor field;
    // Set before the text, so the relayout inside set already runs in password mode.
    field.editor.passwordMode = true;
    field.set("secret", 0, 6);
    juce::SystemClipboard::copyTextToClipboard("untouched");

    // The shortcut is taken but must leave the clipboard as it was.
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('C', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "untouched");
    EXPECT_TRUE(field.editor.keyPressed(KeyPress('X', ModifierKeys(ctrl), 0)));
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "untouched");
    // Cut still removes the selected text, although it puts nothing on the clipboard.
    EXPECT_EQ(field.editor.text, "");

    std::vector<std::pair<int, juce::String>> items;
    const juce::PopupMenu menu = field.editor.makeContextMenu();
    // The iterator stands before the first item, so next() must succeed before getItem() may be
    // used. Separators are skipped to compare commands alone.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (!it.getItem().isSeparator)
            items.emplace_back(it.getItem().itemID, it.getItem().text);
    const std::vector<std::pair<int, juce::String>> expected = {
        {4101, "Paste"}, {4098, "Delete"}, {4102, "Select All"}};
    // Compares ids, labels and order together, so a Cut or Copy entry would fail the test.
    EXPECT_EQ(items, expected);
}
} // namespace

}  // namespace text_editor_key_tests
