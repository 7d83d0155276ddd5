/*
 * Resolves an embedding level for each byte of UTF-8 text through FriBidi, and turns run levels
 * into display order. FriBidi works on decoded code points, and its levels are spread back over
 * the bytes so that callers can index by byte offset. Reordering is a separate step that takes one
 * level per run and gives back run indices.
 */
#include "platform/gfx/text/Bidi.h"

#include "platform/gfx/text/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace gfx::detail
{
BidiLevels resolveBidi(std::string_view text, std::uint8_t requestedLevel)
{
    BidiLevels out;
    // ASCII has no right-to-left characters: in a left-to-right paragraph all of it stays at level 0.
    if ((requestedLevel == 0 || requestedLevel == 254) &&
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        out.levels.assign(text.size(), 0);
        return out;
    }
    // 254 and 255 are tested before parity, as 255 would otherwise count as a plain odd level.
    FriBidiParType direction = requestedLevel == 254   ? FRIBIDI_PAR_WLTR
                               : requestedLevel == 255 ? FRIBIDI_PAR_WRTL
                               : requestedLevel % 2    ? FRIBIDI_PAR_RTL
                                                       : FRIBIDI_PAR_LTR;
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();)
    {
        const DecodedChar c = decodeUtf8(text, at);
        chars.push_back(c.codePoint);
        starts.push_back(at);
        at += c.length;
    }
    // The extra entry closes the last character's byte range, so starts[i + 1] is valid for each
    // i.
    starts.push_back(text.size());
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size(), 0);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // direction goes in as the request and comes out resolved, which the paragraph level below
    // relies on. A return of 0 is a failure, and the text then stays at level 0.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    out.paragraphLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    out.levels.resize(text.size());
    // For 'a' and a two-byte Hebrew letter, starts is {0, 1, 3} and levels {0, 1} become the byte
    // levels {0, 1, 1}.
    for (std::size_t i = 0; i < chars.size(); ++i)
        std::fill(out.levels.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                  out.levels.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]),
                  static_cast<std::uint8_t>(levels[i]));
    return out;
}

std::vector<std::size_t> visualOrder(std::span<const std::uint8_t> runLevels)
{
    std::vector<std::size_t> order(runLevels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (runLevels.empty())
        return order;
    const std::uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    // An even minimum is raised to the next odd level, so 0 gives 1; runs all at level 0 skip the
    // loop.
    const int lowestOdd = *std::min_element(runLevels.begin(), runLevels.end()) | 1;
    for (int level = highest; level >= lowestOdd; --level)
        for (std::size_t i = 0; i < order.size();)
        {
            if (runLevels[order[i]] < level)
            {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level)
                ++j;
            // With levels {0, 1, 2, 2}, level 2 turns the order into 0 1 3 2, then level 1 into 0
            // 2 3 1.
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    return order;
}
} // namespace gfx::detail
