#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace gfx::detail
{
// The bytes [first, second) of what surrounds the character at byte `at`: a word (letters,
// digits and marks, with an apostrophe, full stop, comma or colon between two of them), a run
// of spaces, a single ideograph or a single other character. At or after the end: (size, size).
std::pair<std::size_t, std::size_t> wordBoundary(std::string_view text, std::size_t at);
} // namespace gfx::detail
