#pragma once

#include "ui/foundation/ZebParagraph.h"

#include <deque>
#include <map>
#include <string>

namespace juce
{
struct TextCacheKey
{
    std::string text; // UTF-8
    ZebTextStyle style;
};

// Orders keys by text bytes, then the style's font id, size (sizes that do not compare count as
// equal), fill colour and alignment; the font and the outline do not count.
struct TextCacheKeyLess
{
    bool operator()(const TextCacheKey& a, const TextCacheKey& b) const;
};

// Laid-out paragraphs of the look-and-feel's texts, keyed by text and style, so that menu items
// and tooltips are not shaped again on every repaint. Holds at most capacity entries and evicts
// the one inserted first, however often it was used. Message thread.
class ZebTextCache
{
public:
    explicit ZebTextCache(int capacity);

    // The paragraph of the text in the style, laid out at width 300. Valid until capacity other
    // keys have been inserted after it.
    ZebParagraph* get(const std::string& text, const ZebTextStyle& style);

    const int capacity;

private:
    std::deque<TextCacheKey> order;
    std::map<TextCacheKey, ZebParagraph, TextCacheKeyLess> entries;
};
} // namespace juce
