#pragma once

// The panels of the window's fixed layout. The window is 736 wide with the advanced pane open
// and 520 without it.

#include "product/CanvasTypes.h"

inline constexpr CanvasRect mainPanelBounds{0, 0, 458, 330};
inline constexpr CanvasRect advancedPaneBounds{520, 0, 216, 382};
// Between main panel and advanced pane; the task-button row fills it.
inline constexpr CanvasRect stripBounds{458, 0, 62, 382};
// The preset browser covers the main panel.
inline constexpr CanvasRect presetViewBounds{0, 0, 458, 330};
inline constexpr CanvasRect mainToolbarBounds{0, 330, 458, 30};
// The bottom panel with the banner toolbar.
inline constexpr CanvasRect bannerBounds{0, 360, 458, 22};
