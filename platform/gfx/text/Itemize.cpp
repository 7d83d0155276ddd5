/*
 * Cuts a byte range of text into stretches that share bidi level, script and typeface. The range
 * is first decoded and a script settled for each character; then one pass picks a typeface per
 * character and starts a new item wherever one of the three changes. The font choice depends on
 * earlier answers, so characters must be fed to it in logical order.
 */
#include "platform/gfx/text/Itemize.h"

#include "platform/gfx/text/FontMatch.h"
#include "platform/gfx/text/Utf8.h"

namespace gfx::detail
{
namespace
{
struct CharInfo
{
    std::size_t start, length;
    char32_t codePoint;
    hb_script_t script;
};

bool isRealScript(hb_script_t s)
{
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Characters drawn with whatever font their neighbours use: controls, line and paragraph
// separators, joiners and other invisible format characters, variation selectors.
bool followsNeighbours(char32_t cp, hb_unicode_general_category_t category)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           category == HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR ||
           category == HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool isMark(hb_unicode_general_category_t category)
{
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

std::vector<CharInfo> decodeWithScripts(std::string_view text, std::size_t start, std::size_t end)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<CharInfo> chars;
    for (std::size_t at = start; at < end;)
    {
        // Cutting the view at end keeps a character from reaching past the range, while offsets
        // still count from the start of the whole text.
        const DecodedChar c = decodeUtf8(text.substr(0, end), at);
        chars.push_back({at, c.length, c.codePoint, hb_unicode_script(unicode, c.codePoint)});
        at += c.length;
    }
    // Common and inherited characters take the script before them, leading ones the first real
    // script after them.
    hb_script_t current = HB_SCRIPT_COMMON;
    // In "(a β" the bracket and the space both become Latin and β is Greek; with no real script at
    // all, everything becomes Common.
    for (const CharInfo& c : chars)
        if (isRealScript(c.script))
        {
            current = c.script;
            break;
        }
    for (CharInfo& c : chars)
    {
        if (isRealScript(c.script))
            current = c.script;
        else
            c.script = current;
    }
    return chars;
}

// Picks a typeface for one character after another. It keeps references to the caller's typeface
// and fallback, so it must not outlive them.
class FontChooser
{
public:
    FontChooser(const std::shared_ptr<const Typeface>& typeface, const FontFallback& fallback)
        : primary_(typeface), fallback_(fallback), previous_(typeface)
    {
    }

    // Each return hands out previous_ itself, so the result changes with the next call and must be
    // copied to be kept.
    const std::shared_ptr<const Typeface>& choose(char32_t cp)
    {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, cp);
        // Without a primary typeface previous_ stays null, and so do the items' typefaces.
        if (!primary_ || followsNeighbours(cp, category))
            return previous_;
        // Tried before the primary typeface, so that an accent stays in one item with its base
        // letter when that letter's font has it.
        if (isMark(category) && previous_->hasGlyph(cp))
            return previous_;
        if (primary_->hasGlyph(cp))
            return previous_ = primary_;
        for (const std::shared_ptr<const Typeface>& own : fallback_.typefaces)
            if (own && own->hasGlyph(cp))
                return previous_ = own;
        // Asking the last found font first keeps a foreign passage in one font and saves a lookup.
        if (found_ && found_->hasGlyph(cp))
            return previous_ = found_;
        if (auto candidate = matchTypefaceForCharacter(fallback_.family, fallback_.style, cp))
        {
            found_ = std::move(candidate);
            return previous_ = found_;
        }
        return previous_ = primary_;
    }

private:
    const std::shared_ptr<const Typeface>& primary_;
    const FontFallback& fallback_;
    std::shared_ptr<const Typeface> previous_, found_;
};
} // namespace

std::vector<TextItem> itemize(std::string_view text, std::size_t start, std::size_t end,
                              std::span<const std::uint8_t> levels, const std::shared_ptr<const Typeface>& typeface,
                              const FontFallback& fallback)
{
    std::vector<TextItem> items;
    FontChooser fonts(typeface, fallback);
    for (const CharInfo& c : decodeWithScripts(text, start, end))
    {
        const std::shared_ptr<const Typeface>& face = fonts.choose(c.codePoint);
        // levels is indexed from the beginning of the whole text, not from the range's start.
        const std::uint8_t level = levels[c.start];
        if (items.empty() || items.back().level != level || items.back().script != c.script ||
            items.back().typeface != face)
            items.push_back({c.start, c.start, level, c.script, face});
        items.back().end = c.start + c.length;
    }
    return items;
}
} // namespace gfx::detail
