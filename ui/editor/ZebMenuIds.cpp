/*
 * Unpacks a popup menu's result id into its group and item, undoing menuItemId.
 */
#include "ui/editor/ZebMenuIds.h"

#include <cmath>

namespace juce
{
std::optional<ZebMenuChoice> decodeMenuItemId(int result)
{
    if (result <= 0)
        return std::nullopt;
    // For id 30 the root is about 15.52, so w is 7, item is 30 - 28 = 2 and group is 5.
    const float root = std::sqrt(8.0f * static_cast<float>(result) + 1.0f);
    const int w = static_cast<int>(std::floor((root - 1.0f) * 0.5f));
    const int item = result - w * (w + 1) / 2;
    const int group = w - item;
    if (group <= 0 || group > lastMenuGroup)
        return std::nullopt;
    return ZebMenuChoice{group, item};
}
} // namespace juce
