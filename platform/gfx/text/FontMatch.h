#pragma once

#include "platform/gfx/Typeface.h"

#include <memory>
#include <string>

namespace gfx::detail
{
// fontconfig's best match for a family and style (an empty family: fontconfig's default); null
// where nothing is installed.
std::shared_ptr<const Typeface> matchTypeface(const std::string& family, FontStyle style);
// fontconfig's best match for the family and style among the fonts that have the character;
// null when no installed font has it. Answers are remembered, and each font file is opened once.
std::shared_ptr<const Typeface> matchTypefaceForCharacter(const std::string& family, FontStyle style,
                                                          char32_t codePoint);
} // namespace gfx::detail
