/*
 * Answers yes-or-no questions about single code points, from fixed values and from HarfBuzz's
 * Unicode categories and scripts. The functions keep no state and see one character at a time, so
 * rules that depend on neighbours are left to the caller.
 */
#include "platform/gfx/text/CharClass.h"

#include <hb.h>

namespace gfx::detail
{
namespace
{
hb_unicode_general_category_t categoryOf(char32_t cp)
{
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
}
} // namespace

bool isHardBreak(char32_t cp)
{
    return cp == U'\n' || cp == U'\r' || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
}

bool isParagraphSeparator(char32_t cp)
{
    return isHardBreak(cp) && cp != 0x2028;
}

bool isBreakingSpace(char32_t cp)
{
    // A tab's category is control, so the category test below would refuse it.
    if (cp == U'\t')
        return true;
    // These no-break spaces are in the space separator category too, and must be turned away
    // before it is tested.
    if (cp == 0xA0 || cp == 0x2007 || cp == 0x202F)
        return false;
    return categoryOf(cp) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

bool isBreakingDash(char32_t cp)
{
    return cp == U'-' || cp == 0x2013;
}

bool isIdeographic(char32_t cp)
{
    // Goes by script, so the ideographic comma and full stop, whose script is Common, give false.
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), cp))
    {
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_BOPOMOFO:
    case HB_SCRIPT_HANGUL: return true;
    default: return false;
    }
}

bool isPunctuation(char32_t cp)
{
    // Symbols such as '+' and '$' have categories of their own and give false.
    switch (categoryOf(cp))
    {
    case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION: return true;
    default: return false;
    }
}

bool isDecimalDigit(char32_t cp)
{
    return categoryOf(cp) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

bool isWordCharacter(char32_t cp)
{
    // The underscore, a connector, is both punctuation and a word character; a superscript two
    // counts here but is no decimal digit.
    switch (categoryOf(cp))
    {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION: return true;
    default: return false;
    }
}

bool joinsWord(char32_t cp)
{
    return cp == U'\'' || cp == 0x2019 || cp == U'.' || cp == U',' || cp == U':';
}
} // namespace gfx::detail
