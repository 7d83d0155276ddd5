/*
 * Finds the word, space run or single character around a byte offset by decoding the whole text,
 * giving each character a kind and growing outwards over neighbours of the same kind.
 */
#include "platform/gfx/text/WordBoundary.h"

#include "platform/gfx/text/CharClass.h"
#include "platform/gfx/text/Utf8.h"

#include <vector>

namespace gfx::detail
{
namespace
{
enum class Kind
{
    Word,
    Space,
    Single
};

Kind kindOf(char32_t cp)
{
    // Ideographs are tested first, so one that also counts as a word character still stands alone.
    if (isIdeographic(cp))
        return Kind::Single;
    if (isWordCharacter(cp))
        return Kind::Word;
    return isBreakingSpace(cp) ? Kind::Space : Kind::Single;
}
} // namespace

std::pair<std::size_t, std::size_t> wordBoundary(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return {text.size(), text.size()};
    struct Char
    {
        std::size_t start;
        Kind kind;
        char32_t cp;
    };
    std::vector<Char> chars;
    std::size_t index = 0;
    for (std::size_t pos = 0; pos < text.size();)
    {
        const DecodedChar c = decodeUtf8(text, pos);
        // The last character starting at or before the offset wins, so an offset inside a
        // character selects that character.
        if (pos <= at)
            index = chars.size();
        chars.push_back({pos, kindOf(c.codePoint), c.codePoint});
        pos += c.length;
    }
    // A joining character between two word characters is part of the word.
    for (std::size_t i = 1; i + 1 < chars.size(); ++i)
        if (joinsWord(chars[i].cp) && chars[i - 1].kind == Kind::Word && chars[i + 1].kind == Kind::Word)
            chars[i].kind = Kind::Word;
    const Kind kind = chars[index].kind;
    std::size_t first = index, last = index + 1;
    // Neighbouring single characters stay apart. In "don't go" offset 4 grows over the joined
    // apostrophe to [0, 5).
    if (kind != Kind::Single)
    {
        while (first > 0 && chars[first - 1].kind == kind)
            --first;
        while (last < chars.size() && chars[last].kind == kind)
            ++last;
    }
    return {chars[first].start, last < chars.size() ? chars[last].start : text.size()};
}
} // namespace gfx::detail
