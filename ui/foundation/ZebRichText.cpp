/*
 * Sorts runs of text into paragraphs by alignment, which the state carries between calls.
 */
#include "ui/foundation/ZebRichText.h"

namespace juce
{
void appendParagraphText(ParagraphRunState& state, std::vector<ZebParagraph>& paragraphs, std::uint32_t colour,
                         const std::string& text, ZebTextStyle style)
{
    if (!state.open || state.alignment != style.alignment)
    {
        // An empty run returns before the state changes, so the next run reuses its blank
        // paragraph.
        if (paragraphs.empty() || !paragraphs.back().isEmpty)
        {
            paragraphs.emplace_back();
            paragraphs.back().reset(false);
        }
    }
    if (text.empty())
        return;
    style.fillColour = colour;
    paragraphs.back().addText(text, style);
    state.alignment = style.alignment;
    state.open = true;
}
} // namespace juce
