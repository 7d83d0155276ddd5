/*
 * Holds the screen layout of the task-button row and the two toolbars in one constant table keyed
 * by item id, and answers which ids belong to a given toolbar. Each entry records its toolbar
 * itself, so the query is a plain filter over the table.
 */
#include "product/ToolbarItems.h"

namespace
{
// Writes the id both as the key and into the layout, so the two can't disagree.
std::pair<const std::int32_t, ToolbarItemLayout> item(std::int32_t id, CanvasRect bounds, std::int32_t textSize,
                                                      std::int32_t toolbar)
{
    return {id, {id, bounds, textSize, toolbar}};
}
} // namespace

// Ids don't follow screen order: 16 sits at x 143, left of 15 at 162.
const ProductMap<std::int32_t, ToolbarItemLayout> toolbarItems = {
    item(0, {469, 260, 40, 40}, 26, taskButtonRow),  item(1, {469, 300, 40, 40}, 26, taskButtonRow),
    item(2, {462, 342, 54, 38}, 46, taskButtonRow),  item(3, {458, 0, 62, 62}, 62, taskButtonRow),
    item(4, {5, 330, 25, 30}, 13, mainToolbar),      item(5, {30, 330, 25, 30}, 13, mainToolbar),
    item(6, {60, 330, 25, 30}, 15, mainToolbar),     item(7, {85, 330, 284, 30}, 13, mainToolbar),
    item(8, {369, 330, 25, 30}, 15, mainToolbar),    item(9, {398, 333, 21, 24}, 15, mainToolbar),
    item(10, {419, 333, 14, 24}, 15, mainToolbar),   item(11, {433, 333, 21, 24}, 15, mainToolbar),
    item(12, {86, 360, 19, 22}, 14, bannerToolbar),  item(13, {105, 360, 19, 22}, 14, bannerToolbar),
    item(14, {124, 360, 19, 22}, 14, bannerToolbar), item(15, {162, 360, 19, 22}, 14, bannerToolbar),
    item(16, {143, 360, 19, 22}, 14, bannerToolbar), item(17, {430, 360, 24, 22}, 14, bannerToolbar),
    item(18, {406, 360, 24, 22}, 14, bannerToolbar), item(19, {181, 360, 19, 22}, 14, bannerToolbar),
};

std::vector<std::int32_t> toolbarItemIds(std::int32_t toolbar)
{
    std::vector<std::int32_t> ids;
    for (const auto& [id, layout] : toolbarItems)
    {
        if (layout.toolbar == toolbar)
            ids.push_back(id);
    }
    return ids;
}
