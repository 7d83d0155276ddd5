/*
 * Measures and draws popup-menu rows, both ordinary items and section headers, with text
 * paragraphs taken from the popup text cache and glyphs from the symbols font. Measuring and
 * drawing choose the same font, text size and icon for a row, so the size reported to juce has to
 * be changed together with the drawing. A row is laid out from both ends: the tick column on the
 * left, the sub-menu arrow and then the icon on the right, with the text starting after the tick
 * column.
 */
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "ui/foundation/ZebLookAndFeel.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace juce
{
namespace
{
// Glyphs of the symbols font: tick, sub-menu arrow.
constexpr const char* tickGlyph = "\u2714";
constexpr const char* subMenuGlyph = "\uE238";
constexpr std::uint32_t outlineColour = 0xFF111111u;
constexpr float textSize = 14.0f;
constexpr int textFont = 0;
constexpr int headerFont = 2;
constexpr int symbolsFont = 3;

struct ItemIcon
{
    std::string_view text;
    const char* icon;
};

// Items whose exact text has an icon (texts of 8 to 12 bytes).
constexpr std::array<ItemIcon, 5> exactIcons = {{
    {"Language", "\uE11C"},
    {"MIDI Learn", "\uE120"},
    {"Diagnostics", "\uE11E"},
    {"Preferences", "\uE104"},
    {"Reset Meters", "\uE11F"},
}};
// Matched as the end of an item's text, so words may stand before it.
constexpr ItemIcon manualIcon = {"Manual", "\uE11B"};
// Matched as the start of an item's text, so words may follow it.
constexpr ItemIcon copyURLIcon = {"Copy as URL", "\uE11D"};

// The colour with its alpha multiplied (rounded to the nearest, ties to even; at most 255).
std::uint32_t withAlphaTimes(std::uint32_t colour, float factor)
{
    // An alpha of 255 times 0.5 is 127.5, which rounds to the even 128, or 0x80.
    const float alpha = std::nearbyint(static_cast<float>(colour >> 24) * factor);
    return static_cast<std::uint32_t>(std::min(alpha, 255.0f)) << 24 | (colour & 0x00FFFFFFu);
}

// Decides whether a row gets an arrow. An item with id 0 gets one even for an empty sub-menu;
// another item needs at least one entry in it that is not a separator.
bool hasVisibleSubMenu(const PopupMenu::Item& item)
{
    if (item.subMenu == nullptr)
        return false;
    if (item.itemID == 0)
        return true;
    for (PopupMenu::MenuItemIterator items(*item.subMenu); items.next();)
        if (!items.getItem().isSeparator)
            return true;
    return false;
}

// A laid-out paragraph with text in it, or null.
const ZebParagraph* withText(const ZebParagraph* paragraph)
{
    return paragraph != nullptr && paragraph->paragraph != nullptr && !paragraph->isEmpty ? paragraph : nullptr;
}
} // namespace

ZebParagraph* ZebLookAndFeel::cachedParagraph(TextCache& cache, const std::string& text, std::uint32_t colour)
{
    return cache.get(text, ZebTextStyle(textFont, colour, 0, outlineColour, 0, textSize));
}

std::string ZebLookAndFeel::popupMenuItemIcon(const std::string& text, bool header)
{
    if (header)
        return {};
    // The length test skips the comparisons for texts that cannot match. An exact text shorter
    // than 8 or longer than 12 bytes would need this range widened.
    if (text.size() >= 8 && text.size() <= 12)
        for (const ItemIcon& exact : exactIcons)
            if (text == exact.text)
                return exact.icon;
    // The end is tested before the start, so a text that fits both patterns gets the manual icon.
    if (std::string_view(text).ends_with(manualIcon.text))
        return manualIcon.icon;
    if (std::string_view(text).starts_with(copyURLIcon.text))
        return copyURLIcon.icon;
    return {};
}

void ZebLookAndFeel::drawSimpleText(gfx::Canvas* canvas, const char* utf8, std::uint32_t colour, float x0, float y0,
                                    float x1, float y1, float size)
{
    const ZebTextStyle style(symbolsFont, colour, 1, outlineColour, 0, size);
    const float width = style.font.measureText(utf8);
    // The canvas wants a baseline, not a top edge. In a box from 0 to 20 with capitals 12 high the
    // baseline lies at 10 + 6 = 16, and the capitals fill 4 to 16.
    gfx::FontMetrics metrics;
    style.font.getMetrics(&metrics);
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    // Centred; the baseline centres capital letters vertically.
    canvas->drawSimpleText(utf8, x0 + (x1 - x0) / 2 - width / 2, y0 + (y1 - y0) / 2 + metrics.capHeight / 2, style.font,
                           paint);
}

void ZebLookAndFeel::getIdealPopupMenuItemSizeWithOptions(const String& text, bool isSeparator,
                                                          int standardMenuItemHeight, int& idealWidth, int& idealHeight,
                                                          const PopupMenu::Options& options)
{
    measurePopupMenuItem(text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight, options, false);
}

void ZebLookAndFeel::measurePopupMenuItem(const String& text, bool isSeparator, int, int& idealWidth, int& idealHeight,
                                          const PopupMenu::Options& options, bool header)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 8;
        return;
    }
    const std::uint32_t colour = palette.getColour(PopupMenu::textColourId);
    const std::string utf8 = text.toStdString();
    const ZebParagraph* paragraph = withText(
        header ? popupTextCache.get(utf8, ZebTextStyle(headerFont, colour, 0, outlineColour, 0, textSize))
               : cachedParagraph(popupTextCache, utf8, colour));
    const float textWidth = paragraph != nullptr ? paragraph->paragraph->getLongestLine() : 0.0f;
    const float textHeight = paragraph != nullptr ? paragraph->paragraph->getHeight() : 0.0f;
    // The fraction of the text height is cut off before the margin is added: 16.8 gives 20 for an
    // item and 23 for a header.
    idealHeight = static_cast<int>(textHeight) + (header ? 7 : 4);
    // The options' minimum width is added, not used as a lower bound. A text 80.6 wide measures 80
    // + 34 + 30 = 144 with an icon, and 214 without one when the minimum width is 100.
    idealWidth = static_cast<int>(textWidth) + 34 +
                 (popupMenuItemIcon(utf8, header).empty() ? options.getMinimumWidth() : 30);
}

void ZebLookAndFeel::drawPopupMenuItemWithOptions(Graphics& g, const Rectangle<int>& area, bool isHighlighted,
                                                  const PopupMenu::Item& item, const PopupMenu::Options& options)
{
    const Rectangle<int> clip = g.getClipBounds();
    drawSkiaIntoGraphics(
        g, [&](gfx::Canvas* canvas) { drawPopupMenuItemContent(canvas, area, isHighlighted, item, options, false); },
        {0.0f, 0.0f, static_cast<float>(clip.getWidth()), static_cast<float>(clip.getHeight())});
}

void ZebLookAndFeel::drawPopupMenuItemContent(gfx::Canvas* canvas, Rectangle<int> area, bool isHighlighted,
                                              const PopupMenu::Item& item, const PopupMenu::Options&, bool header)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    const bool subMenu = hasVisibleSubMenu(item);
    if (item.isSeparator)
    {
        // The text colour's red, green and blue at alpha 0x26 (black when the palette lacks it).
        paint.color = (palette.getColour(PopupMenu::textColourId) & 0x00FFFFFFu) | 0x26000000u;
        paint.style = gfx::PaintStyle::Stroke;
        paint.strokeWidth = 1.0f;
        canvas->drawLine(10.0f, 5.0f, static_cast<float>(area.getWidth() - 10), 5.0f, paint);
        return;
    }
    // Leaves a border of one unit on each side; the lower limit of 0 keeps a tiny area from giving
    // a negative size.
    const Rectangle<int> r(area.getX() + 1, area.getY() + 1, std::max(area.getWidth() - 2, 0),
                           std::max(area.getHeight() - 2, 0));
    std::uint32_t colour;
    // A disabled item under the mouse takes the other branch, so it gets no highlight and stays
    // dimmed.
    if (isHighlighted && item.isEnabled)
    {
        paint.color = palette.getColour(PopupMenu::highlightedBackgroundColourId);
        canvas->drawRect(gfx::Rect::MakeXYWH(static_cast<float>(r.getX()), static_cast<float>(r.getY()),
                                             static_cast<float>(r.getWidth()), static_cast<float>(r.getHeight())),
                         paint);
        colour = palette.getColour(PopupMenu::highlightedTextColourId);
    }
    else
    {
        // An ARGB value of 0, which is juce's default for an item's colour, counts as no colour of
        // its own and falls back to the palette's text colour.
        const std::uint32_t own = item.colour.getARGB();
        colour = withAlphaTimes(own != 0 ? own : palette.getColour(PopupMenu::textColourId),
                                item.isEnabled ? 1.0f : 0.5f);
    }

    // The side margin grows with the width and stops at 5: a width of 60 gives 3, and 100 or more
    // gives 5.
    const int inset = std::min(5, area.getWidth() / 20);
    // For an ordinary item at x 0 with width 200, r is 198 wide, avail is 188 and left is 6. The
    // tick column takes 14, which leaves rest at 174 for the text, icon and arrow.
    const int avail = std::max(r.getWidth() - 2 * inset, 0);
    const int left = r.getX() + inset;
    const int tickWidth = std::min(avail, header ? 4 : 14);
    int rest = avail - tickWidth;
    const auto top = static_cast<float>(r.getY());
    const auto bottom = static_cast<float>(r.getBottom());
    if (item.isTicked)
        drawSimpleText(canvas, tickGlyph, colour, static_cast<float>(left - 2), top,
                       static_cast<float>(left + tickWidth - 2), bottom, 16.0f);
    if (subMenu)
    {
        const int arrowWidth = std::min(rest, 16);
        drawSimpleText(canvas, subMenuGlyph, colour, static_cast<float>(left + avail - arrowWidth), top,
                       static_cast<float>(left + avail), bottom, 16.0f);
        // Taking the arrow's width off rest moves the icon to its left. In the 200-wide row the
        // arrow covers 178 to 194, rest becomes 158, and the icon covers 162 to 178.
        rest -= arrowWidth;
    }
    const std::string text = item.text.toStdString();
    if (const std::string icon = popupMenuItemIcon(text, header); !icon.empty())
    {
        // The limit to rest keeps the icon's box from starting left of the tick column's end in a
        // narrow row.
        const int iconWidth = std::min(rest, subMenu ? 16 : 30);
        drawSimpleText(canvas, icon.c_str(), withAlphaTimes(colour, 0.75f),
                       static_cast<float>(left + tickWidth + rest - iconWidth), top,
                       static_cast<float>(left + tickWidth + rest), bottom, textSize);
    }
    const ZebParagraph* paragraph = withText(
        header ? popupTextCache.get(text, ZebTextStyle(headerFont, colour, 0, outlineColour, 0, textSize))
               : cachedParagraph(popupTextCache, text, colour));
    // The text starts 4 below the area's top for a header and 2 for an item; of the 7 and 4 that
    // measuring adds, 3 and 2 remain beneath it.
    if (paragraph != nullptr)
        paragraph->paragraph->paint(canvas, static_cast<float>(left + tickWidth),
                                    static_cast<float>(area.getY() + (header ? 4 : 2)));
}
} // namespace juce
