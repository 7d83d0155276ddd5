/*
 * Looks colours up by binary search in a sorted id list, with each colour at the same position in
 * a parallel vector of atomics. Both vectors keep their size after construction, so lookups need
 * no lock while storeColour replaces values.
 */
#include "ui/foundation/ZebColorPalette.h"

#include <algorithm>

namespace juce
{
ZebColorPalette::ZebColorPalette(const Pairs& pairs) : colours(pairs.size())
{
    ids.reserve(pairs.size());
    for (const auto& pair : pairs)
        ids.push_back(pair.first);
    // Must come before storeColour, whose find() needs sorted ids. Pairs for 7 and 3 give ids 3,
    // 7, and the colour of 7 lands at position 1.
    std::sort(ids.begin(), ids.end());
    for (const auto& [id, colour] : pairs)
        storeColour(id, colour);
}

ZebColorPalette::Pairs ZebColorPalette::toPairs() const
{
    Pairs pairs;
    pairs.reserve(ids.size());
    // Each colour is loaded on its own, so a copy taken during a theme switch can hold old and new
    // colours side by side.
    for (std::size_t i = 0; i < ids.size(); ++i)
        pairs.emplace_back(ids[i], colours[i].load());
    return pairs;
}

bool ZebColorPalette::contains(int id) const
{
    return find(id) < ids.size();
}

std::uint32_t ZebColorPalette::getColour(int id) const
{
    const std::size_t position = find(id);
    return position < ids.size() ? colours[position].load() : 0u;
}

void ZebColorPalette::storeColour(int id, std::uint32_t colour)
{
    if (const std::size_t position = find(id); position < ids.size())
        colours[position].store(colour);
}

std::size_t ZebColorPalette::find(int id) const
{
    const auto found = std::lower_bound(ids.begin(), ids.end(), id);
    // lower_bound stops at the first id not below the wanted one: in 3, 7 a search for 5 stops at
    // 7, fails the comparison and returns 2, the size.
    return found != ids.end() && *found == id ? static_cast<std::size_t>(found - ids.begin()) : ids.size();
}
} // namespace juce
