#pragma once

#include "ui/foundation/ZebParagraph.h"

#include <cstdint>
#include <string>
#include <vector>

namespace juce
{
// Where a run of rich text goes: whether a paragraph is open and its alignment.
struct ParagraphRunState
{
    bool open = false;
    int alignment = 0;
};

// Appends a run of rich text in the style, coloured: runs of one alignment share a paragraph, a
// new alignment starts the next one (an empty run too, which the next run then fills). The caller
// lays out and paints the paragraphs.
void appendParagraphText(ParagraphRunState& state, std::vector<ZebParagraph>& paragraphs, std::uint32_t colour,
                         const std::string& text, ZebTextStyle style);
} // namespace juce
