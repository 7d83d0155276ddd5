#pragma once

// The Diagnostics submenu: one row showing the short diagnostics text with live loads, which
// copies the complete text when clicked and confirms it before the menus close. Message thread.

#include "plugin/ZebCPUUsage.h"
#include "ui/controls/ZebAsyncFunction.h"
#include "ui/editor/ZebDiagnosticsText.h"
#include "ui/editor/ZebPopupMenuItems.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace juce::ZebDiagnostic
{
// The menu's item id: group 26, item 0 of the menu id pairing.
inline constexpr int itemId = 351;
// How long the confirmation shows before the menus close, and how often the loads refresh.
inline constexpr int dismissDelayMs = 850;
inline constexpr int refreshIntervalMs = 1000;

// The submenu of the brief map's text. Arms both meters (their loads read "Loading..." until
// they measure again); the click callback copies the complete text. The look-and-feel is not
// used: the row takes its colours from the menu it sits in.
PopupMenu getPopupMenu(ZebDiagnosticsInfo info, std::shared_ptr<ZebCPUUsage> processingLoad,
                       std::shared_ptr<ZebCPUUsage> renderingLoad, LookAndFeel& lookAndFeel,
                       std::function<void()> clicked,
                       ZebPopupMenu::CustomComponent::Scheduler scheduler = &ZebHelpers::callAfterFullDelay);
} // namespace juce::ZebDiagnostic
