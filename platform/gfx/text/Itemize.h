#pragma once

#include "platform/gfx/TextBlob.h"
#include "platform/gfx/Typeface.h"

#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx::detail
{
// A stretch of text shaped in one go: one bidi level, one script, one typeface.
struct TextItem
{
    std::size_t start = 0, end = 0; // bytes
    std::uint8_t level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    std::shared_ptr<const Typeface> typeface;
};

// Splits the bytes [start, end) of the text into items in logical order. levels holds each
// byte's bidi level. Characters of Common and Inherited script join the script around them;
// characters the typeface lacks take the first of the fallback's own typefaces that has them, else
// an installed font that has them (the last one found while it still serves), or stay with the
// typeface when no font has them.
std::vector<TextItem> itemize(std::string_view text, std::size_t start, std::size_t end,
                              std::span<const std::uint8_t> levels, const std::shared_ptr<const Typeface>& typeface,
                              const FontFallback& fallback);
} // namespace gfx::detail
