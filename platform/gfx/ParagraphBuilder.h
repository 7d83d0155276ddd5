#pragma once

#include "platform/gfx/FontCollection.h"
#include "platform/gfx/Paragraph.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx
{
// Collects styled runs of UTF-8 text for paragraphs. Text added before any style is pushed takes
// a default TextStyle. The builder keeps its text: every Build makes a paragraph of all of it.
class ParagraphBuilder
{
public:
    static std::unique_ptr<ParagraphBuilder> make(const ParagraphStyle& style,
                                                  std::shared_ptr<const FontCollection> fonts);

    ParagraphBuilder(const ParagraphStyle& style, std::shared_ptr<const FontCollection> fonts);

    void pushStyle(const TextStyle& style);
    // Returns to the style pushed before; does nothing when none is left.
    void pop();
    void addText(std::string_view utf8);
    std::unique_ptr<Paragraph> Build() const;

private:
    struct Run
    {
        std::size_t start, end;
        std::size_t style; // index into styles_
    };

    const TextStyle& currentStyle() const;

    ParagraphStyle paragraphStyle_;
    std::shared_ptr<const FontCollection> fonts_;
    std::string text_;
    std::vector<TextStyle> styles_;
    std::vector<std::size_t> stack_;
    std::vector<Run> runs_;
};
} // namespace gfx
