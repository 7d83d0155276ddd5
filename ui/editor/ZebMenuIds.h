#pragma once

// Menu result ids: a group (which action) and an item (its argument) packed into the one integer
// that juce's popup menus hand back.

#include <optional>

namespace juce
{
// The groups a result id can carry.
enum class ZebMenuGroup : int
{
    copySettings = 1,
    pasteSettings = 2,
    resetAll = 3,
    resetToPreset = 5,
    createPreset = 6,
    updatePreset = 7,
    resetParameter = 8,
    showInManual = 9,
    advancedPane = 11,
    keyboardFocus = 12,
    metering = 13,
    scrollInput = 14,
    tooltips = 15,
    granularity = 16,
    hoverMarkers = 17,
    windowSize80 = 18,
    windowSize200 = 22,
    language = 23,
    parameterLock = 24,
    darkMode = 25,
    diagnosticsRow = 26,
    readManual = 27,
    gpuAcceleration = 28,
    midiLearn = 29,
};

inline constexpr int lastMenuGroup = 29;

// The Cantor pairing of group and item: (g + i)(g + i + 1) / 2 + i.
constexpr int menuItemId(int group, int item)
{
    return (group + item) * (group + item + 1) / 2 + item;
}

constexpr int menuItemId(ZebMenuGroup group, int item = 0)
{
    return menuItemId(static_cast<int>(group), item);
}

struct ZebMenuChoice
{
    int group;
    int item;

    friend bool operator==(const ZebMenuChoice&, const ZebMenuChoice&) = default;
};

// The group and item of a result; none for a result of 0 or less or a group outside 1 to 29. The
// square root is taken in single precision, as the ids have always been decoded.
std::optional<ZebMenuChoice> decodeMenuItemId(int result);
} // namespace juce
