/*
 * Copies a popup menu's rows into plain structs in one non-recursive walk; the text list is built
 * from that copy, and the lookup searches it.
 */
#pragma once

// A popup menu's top-level rows, as the tests compare them.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct MenuRow
{
    juce::String text;
    int id = 0;
    bool enabled = false;
    bool ticked = false;
    bool separator = false;
    // Borrowed from the menu's item, so valid only while that menu lives unchanged; null without a
    // submenu.
    const juce::PopupMenu* submenu = nullptr;
};

inline std::vector<MenuRow> menuRows(const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        rows.push_back({item.text, item.itemID, item.isEnabled, item.isTicked, item.isSeparator, item.subMenu.get()});
    }
    return rows;
}

inline std::vector<juce::String> menuTexts(const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (const MenuRow& row : menuRows(menu))
        texts.push_back(row.separator ? juce::String("---") : row.text);
    return texts;
}

// Gives the first of several equal texts, or null; the result points into rows, which must outlive
// it.
inline const MenuRow* findRow(const std::vector<MenuRow>& rows, const juce::String& text)
{
    for (const MenuRow& row : rows)
        if (row.text == text)
            return &row;
    return nullptr;
}
