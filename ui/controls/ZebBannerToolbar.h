#pragma once

#include "product/ToolbarItems.h"
#include "ui/controls/ZebToolbar.h"

namespace juce
{
// The toolbar along the window's bottom edge: the menu items and the window-size items.
class ZebBannerToolbar : public ZebToolbar
{
public:
    ZebBannerToolbar() : ZebToolbar(bannerToolbar) {}
};
} // namespace juce
