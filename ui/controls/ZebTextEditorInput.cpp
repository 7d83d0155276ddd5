/*
 * Turns mouse, menu and keyboard events into caret moves and edits. A key is tried as a caret
 * movement, then as an editing command, then as Return or Escape, and what is left may be inserted
 * as text; a key taken by one step does not reach the next. Mouse positions become text positions
 * through indexAt, and a menu choice arrives later through a callback that runs performMenuItem.
 */
#include "ui/controls/ZebTextEditor.h"

namespace juce
{
namespace
{
// The menu's standard item height.
constexpr int menuItemHeight = 22;

// Ctrl with the letter, in either case, and without Alt: the editing shortcuts.
bool isShortcut(const KeyPress& key, char letter)
{
    const ModifierKeys mods = key.getModifiers();
    return mods.isCtrlDown() && !mods.isAltDown() &&
           CharacterFunctions::toUpperCase(static_cast<juce_wchar>(key.getKeyCode())) ==
               static_cast<juce_wchar>(letter);
}

// Ctrl and Alt: at most one of them may be held for caret movement and deletion.
int countedModifiers(ModifierKeys mods)
{
    return (mods.isCtrlDown() ? 1 : 0) + (mods.isAltDown() ? 1 : 0);
}
} // namespace

void ZebTextEditor::mouseDown(const MouseEvent& event)
{
    if (selectAllField)
        return;
    if (event.mods.isPopupMenu())
        showContextMenu(event);
    else
        moveCaretTo(indexAt(event.position), event.mods.isShiftDown());
}

void ZebTextEditor::mouseDrag(const MouseEvent& event)
{
    if (selectAllField || event.mods.isPopupMenu())
        return;
    // The press has already placed the caret, so extending from there selects up to the pointer.
    moveCaretTo(indexAt(event.position), true);
}

void ZebTextEditor::mouseUp(const MouseEvent& event)
{
    if (selectAllField || event.mods.isPopupMenu() || event.mouseWasDraggedSinceMouseDown())
        return;
    // After a drag the caret is already where mouseDrag left it, so it is set here for a press
    // without one.
    caret = indexAt(event.position);
    relayout();
}

void ZebTextEditor::mouseDoubleClick(const MouseEvent& event)
{
    if (selectAllField)
        return;
    // Further clicks of a quick series arrive here too, and from the third on the whole text is
    // selected.
    if (event.getNumberOfClicks() >= 3)
    {
        selectAll();
        return;
    }
    if (!paragraph || !paragraph->paragraph)
        return;
    // The boundary is looked up in the shown text, so in password mode it is found among the
    // bullets and not in the hidden words.
    const gfx::TextRange word = paragraph->paragraph->getWordBoundary(unitsBefore(indexAt(event.position)));
    selectFromEnd(positionOfUnits(word.start), positionOfUnits(word.end));
}

void ZebTextEditor::showContextMenu(const MouseEvent& event)
{
    PopupMenu::dismissAllActiveMenus();
    const Point<int> at = event.getScreenPosition();
    const auto options = PopupMenu::Options()
                             .withTargetComponent(this)
                             .withTargetScreenArea({at.x, at.y, 0, 0})
                             .withMaximumNumColumns(1)
                             .withStandardItemHeight(menuItemHeight);
    makeContextMenu().showMenuAsync(options, ModalCallbackFunction::forComponent(
                                                 +[](int itemId, ZebTextEditor* editor) {
                                                     // The menu outlives this call. JUCE passes a null
                                                     // editor if the component was deleted in the
                                                     // meantime, and item 0 if the menu was dismissed
                                                     // without a choice.
                                                     if (editor != nullptr && itemId > 0)
                                                         editor->performMenuItem(itemId);
                                                 },
                                                 this));
}

PopupMenu ZebTextEditor::makeContextMenu() const
{
    PopupMenu menu;
    if (!passwordMode)
    {
        menu.addItem(cutItem, "Cut", !readOnly);
        menu.addItem(copyItem, "Copy", !selection.isEmpty());
    }
    menu.addItem(pasteItem, "Paste", !readOnly);
    menu.addItem(deleteItem, "Delete", !readOnly);
    menu.addSeparator();
    menu.addItem(selectAllItem, "Select All", true);
    return menu;
}

void ZebTextEditor::performMenuItem(int itemId)
{
    // The editor may have changed while the menu was open, so the greyed items are no guard; the
    // edit methods test the mode flags and the selection themselves.
    switch (itemId)
    {
    case deleteItem: deleteSelection(); break;
    case cutItem: cut(); break;
    case copyItem: copy(); break;
    case pasteItem: paste(); break;
    case selectAllItem: selectAll(); break;
    default: break;
    }
}

bool ZebTextEditor::keyPressed(const KeyPress& key)
{
    // A read-only field turns down the other keys here, the arrows, Return and Escape included, so
    // they go on to the parent.
    if (readOnly && !isShortcut(key, 'C') && !isShortcut(key, 'A'))
        return false;
    if (handleCaretKey(key) || handleEditKey(key))
        return true;

    const ModifierKeys mods = key.getModifiers();
    const bool escape = key.getKeyCode() == KeyPress::escapeKey;
    if (escape || (key.getKeyCode() == KeyPress::returnKey && !mods.isAnyModifierKeyDown()))
    {
        if (escape)
            cancelled.emit();
        else
            committed.emit();
        publishPainterData();
        markDirty();
        // When this is false the signal has still been emitted, but JUCE offers the key to the
        // parent components as well.
        return consumeReturnAndEscape;
    }

    // A key with Ctrl held is a command, never text.
    const juce_wchar character = key.getTextCharacter();
    // Keys that produce no text give 0, which this test turns away together with the control
    // characters.
    if (mods.isCtrlDown() || character < 32)
        return false;
    insertTextAtCaret(String::charToString(character));
    return true;
}

bool ZebTextEditor::handleCaretKey(const KeyPress& key)
{
    const ModifierKeys mods = key.getModifiers();
    if (countedModifiers(mods) > 1)
        return false;
    const bool byWord = mods.isCtrlDown() || mods.isAltDown();
    const bool shift = mods.isShiftDown();
    const bool plain = countedModifiers(mods) == 0;
    // Up and Down go to the ends alone or with Command, which is Ctrl on Linux; the page keys only
    // alone.
    const bool vertical = !mods.isAltDown();
    const int code = key.getKeyCode();
    const int end = text.length();

    // Without Shift, Ctrl or Alt, Left and Right collapse a selection to its near end: with 2 to 6
    // selected they go to 2 and 6. Otherwise the target may be -1 or one past the end, which
    // moveCaretTo clamps.
    int target = 0;
    if (code == KeyPress::leftKey)
    {
        // Looks at the character before the caret, so that a caret at the start of a word moves on
        // to what precedes it instead of staying put.
        if (byWord)
            target = caret > 0 && paragraph && paragraph->paragraph
                         ? positionOfUnits(paragraph->paragraph->getWordBoundary(unitsBefore(caret - 1)).start)
                         : 0;
        else
            target = !shift && !selection.isEmpty() ? selection.getStart() : caret - 1;
    }
    else if (code == KeyPress::rightKey)
    {
        if (byWord)
            target = caret < end && paragraph && paragraph->paragraph
                         ? positionOfUnits(paragraph->paragraph->getWordBoundary(unitsBefore(caret)).end)
                         : end;
        else
            target = !shift && !selection.isEmpty() ? selection.getEnd() : caret + 1;
    }
    else if (code == KeyPress::homeKey || (vertical && code == KeyPress::upKey) ||
             (plain && code == KeyPress::pageUpKey))
        target = 0;
    else if (code == KeyPress::endKey || (vertical && code == KeyPress::downKey) ||
             (plain && code == KeyPress::pageDownKey))
        target = end;
    else
        return false;
    moveCaretTo(target, shift);
    return true;
}

bool ZebTextEditor::handleEditKey(const KeyPress& key)
{
    const ModifierKeys mods = key.getModifiers();
    const int code = key.getKeyCode();
    // Shift+Delete has to be tested ahead of Delete, whose condition it also meets; in the other
    // order it would delete without copying.
    if (isShortcut(key, 'C'))
        copy();
    else if (isShortcut(key, 'X') || (code == KeyPress::deleteKey && mods.isShiftDown() && countedModifiers(mods) == 0))
        cut();
    else if (isShortcut(key, 'V'))
        paste();
    else if (code == KeyPress::deleteKey && countedModifiers(mods) <= 1)
        deleteForward();
    else if (code == KeyPress::backspaceKey && countedModifiers(mods) <= 1)
        deleteBackward();
    else if (isShortcut(key, 'A'))
        selectAll();
    else
        return false;
    // A recognised key counts as handled even if it changed nothing, such as Backspace at the
    // start of the text.
    return true;
}
} // namespace juce
