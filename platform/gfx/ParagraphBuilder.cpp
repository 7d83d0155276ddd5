/*
 * Gathers text and styles until Build hands them to detail::shapeParagraph. Styles are named by
 * index: pushStyle appends to styles_ and puts the new index on stack_, addText tags its bytes
 * with the top index, and Build turns indices back into styles. Entries stay in styles_ after a
 * pop, so the indices held by runs remain valid.
 */
#include "platform/gfx/ParagraphBuilder.h"

#include "platform/gfx/text/ParagraphContent.h"

namespace gfx
{
std::unique_ptr<ParagraphBuilder> ParagraphBuilder::make(const ParagraphStyle& style,
                                                         std::shared_ptr<const FontCollection> fonts)
{
    return std::make_unique<ParagraphBuilder>(style, std::move(fonts));
}

ParagraphBuilder::ParagraphBuilder(const ParagraphStyle& style, std::shared_ptr<const FontCollection> fonts)
    : paragraphStyle_(style), fonts_(std::move(fonts)), styles_(1)
{
}

const TextStyle& ParagraphBuilder::currentStyle() const
{
    return styles_[stack_.empty() ? 0 : stack_.back()];
}

void ParagraphBuilder::pushStyle(const TextStyle& style)
{
    styles_.push_back(style);
    stack_.push_back(styles_.size() - 1);
}

void ParagraphBuilder::pop()
{
    if (!stack_.empty())
        stack_.pop_back();
}

void ParagraphBuilder::addText(std::string_view utf8)
{
    if (utf8.empty())
        return;
    const std::size_t style = stack_.empty() ? 0 : stack_.back();
    // Runs join on an equal index, not on equal styles. With 2 bytes under style 1, a pop and 3
    // more bytes, the runs are 0 to 2 (style 1) and 2 to 5 (style 0).
    if (!runs_.empty() && runs_.back().style == style)
        runs_.back().end += utf8.size();
    else
        runs_.push_back({text_.size(), text_.size() + utf8.size(), style});
    text_ += utf8;
}

std::unique_ptr<Paragraph> ParagraphBuilder::Build() const
{
    std::vector<detail::StyledRun> runs;
    for (const Run& r : runs_)
        runs.push_back({r.start, r.end, styles_[r.style]});
    // Without text the paragraph still has the height of a line in the current style.
    if (runs.empty())
        runs.push_back({0, 0, currentStyle()});
    return std::make_unique<Paragraph>(detail::shapeParagraph(text_, std::move(runs), paragraphStyle_,
                                                              fonts_ ? fonts_ : std::make_shared<FontCollection>()));
}
} // namespace gfx
