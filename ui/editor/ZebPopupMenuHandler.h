#pragma once

#include <cstdint>

namespace juce
{
// Whether a popup menu of the window or of one of its controls is open: while it is, the window
// takes no clicks. Written by the menus' open and close signals, message thread.
class ZebPopupMenuHandler
{
public:
    std::uint8_t popupMenuOpen = 0;
};
} // namespace juce
