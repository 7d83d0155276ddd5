/*
 * Looks up laid-out paragraphs by text and style and makes the missing ones. The map holds the
 * paragraphs and the deque their keys in order of insertion, so both must change together.
 */
#include "ui/foundation/ZebTextCache.h"

namespace juce
{
namespace
{
// Byte-wise for texts. -1, 0 or 1 as a is less than, equal to or greater than b; values that do not compare are equal.
template <typename T>
int compare(const T& a, const T& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}
} // namespace

bool TextCacheKeyLess::operator()(const TextCacheKey& a, const TextCacheKey& b) const
{
    const int order[] = {
        compare(a.text, b.text),
        compare(a.style.fontId, b.style.fontId),
        compare(a.style.size, b.style.size),
        compare(a.style.fillColour, b.style.fillColour),
        compare(a.style.alignment, b.style.alignment),
    };
    // The first field that differs decides; if none does, the keys are equivalent and share one
    // paragraph.
    for (const int o : order)
        if (o != 0)
            return o < 0;
    return false;
}

ZebTextCache::ZebTextCache(int maximumEntries) : capacity(maximumEntries) {}

ZebParagraph* ZebTextCache::get(const std::string& text, const ZebTextStyle& style)
{
    TextCacheKey key{text, style};
    if (const auto found = entries.find(key); found != entries.end())
        return &found->second;
    if (static_cast<int>(order.size()) >= capacity && !order.empty())
    {
        // Erased from the map first, while the key still exists in the deque.
        entries.erase(order.front());
        order.pop_front();
    }
    order.push_back(key);
    ZebParagraph& paragraph = entries.emplace(std::move(key), ZebParagraph()).first->second;
    paragraph.reset(false);
    paragraph.addText(text, style);
    paragraph.layout(300);
    // Later insertions do not move map entries, so the address holds until this entry is evicted.
    return &paragraph;
}
} // namespace juce
