#pragma once

// The items of the task-button row and the two toolbars, by task id.

#include "product/CanvasTypes.h"
#include "product/ProductMap.h"

#include <cstdint>
#include <vector>

// The toolbar an item belongs to.
inline constexpr std::int32_t taskButtonRow = 0;
inline constexpr std::int32_t mainToolbar = 1;
inline constexpr std::int32_t bannerToolbar = 2;

struct ToolbarItemLayout
{
    std::int32_t id;
    CanvasRect bounds;
    // Point size of the item's glyph or text.
    std::int32_t textSize;
    std::int32_t toolbar;
};

extern const ProductMap<std::int32_t, ToolbarItemLayout> toolbarItems;

// The ids of the items of one toolbar, ascending.
std::vector<std::int32_t> toolbarItemIds(std::int32_t toolbar);
