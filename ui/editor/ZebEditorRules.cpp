/*
 * Works out the window's choices from arguments and constant tables: language, panel geometry,
 * whether an OpenGL context will do, and window size. No function keeps state, so they can be
 * called in any order. For a control's place, panelForPlacement() turns the table's number into a
 * Panel, and boundsInPanel() subtracts the origin that panelBounds() gives for it. Unknown
 * languages, unknown placements and null OpenGL strings end in a default instead of an error.
 */
#include "ui/editor/ZebEditorRules.h"

#include "product/Languages.h"
#include "product/WindowRects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace ZebEditorRules
{
namespace
{
constexpr std::int32_t followSystem = 12;
constexpr float designWidth = 736.0f;
constexpr float closedWidth = 520.0f;
constexpr float designHeight = 382.0f;
// Mesa's software rasterisers as GL_RENDERER names them.
constexpr std::array<const char*, 3> softwareRasteriserNames{"llvmpipe", "softpipe", "swrast"};

// The system tags the window knows by their first two characters.
constexpr std::array<std::pair<const char*, std::int32_t>, 9> systemLanguages{{
    {"en", 0},
    {"ko", 1},
    {"ja", 2},
    {"pt", 3},
    {"fr", 4},
    {"it", 5},
    {"es", 6},
    {"ar", 7},
    {"he", 11},
}};

std::int32_t systemLanguage(const juce::String& tag)
{
    // Matches by prefix, so "zh-CN" and "zh-TW" both give 8. The comparison here and below heeds
    // case.
    if (tag.startsWith("zh"))
        return 8;
    const juce::String prefix = tag.substring(0, 2);
    for (const auto& [code, language] : systemLanguages)
        if (prefix == code)
            return language;
    // The index of "en": a tag outside the table, such as "de", gives English.
    return 0;
}
} // namespace

std::int32_t languageIndex(const juce::String& systemTag, std::int32_t preference)
{
    const std::int32_t language = preference == followSystem ? systemLanguage(systemTag) : preference;
    // The stored preference passes through this test as well, so an index that is not in the list
    // gives 0 too.
    const bool offered = std::find(availableLanguages.begin(), availableLanguages.end(), language) !=
                         availableLanguages.end();
    return offered ? language : 0;
}

bool advancedPaneOpenAtStart(std::optional<bool> stored, std::int32_t alwaysOpenPreference)
{
    // A stored false wins over a preference of 1. Without a stored value, anything but 1 leaves
    // the pane closed.
    return stored.value_or(alwaysOpenPreference == 1);
}

Panel panelForPlacement(std::int32_t placement)
{
    switch (placement)
    {
    case 0: return Panel::main;
    case 1: return Panel::strip;
    case 2:
    case 3: return Panel::advanced;
    case 5: return Panel::bottom;
    default: return Panel::none;
    }
}

CanvasRect panelBounds(Panel panel)
{
    switch (panel)
    {
    case Panel::main: return mainPanelBounds;
    case Panel::strip: return stripBounds;
    case Panel::advanced: return advancedPaneBounds;
    case Panel::bottom: return bannerBounds;
    case Panel::none: break;
    }
    return {};
}

juce::Rectangle<int> boundsInPanel(const CanvasRect& canvasRect, Panel panel)
{
    const CanvasRect origin = panelBounds(panel);
    // Both terms are truncated before the subtraction: x 100.2 in a panel at 20.5 gives 100 - 20 =
    // 80, where truncating the difference 79.7 would give 79.
    return {static_cast<int>(canvasRect.x) - static_cast<int>(origin.x),
            static_cast<int>(canvasRect.y) - static_cast<int>(origin.y), static_cast<int>(canvasRect.width),
            static_cast<int>(canvasRect.height)};
}

std::array<std::int32_t, 3> linkGroupIds(const ParameterSpec& spec)
{
    std::array<std::int32_t, 3> ids{};
    for (std::int32_t key = 0; key < 3; ++key)
    {
        const auto found = spec.linkGroups.find(key);
        // A key that is missing or has an empty list leaves its id at 0. Of several indices the
        // first counts: {4, 9} gives 4.
        if (found != spec.linkGroups.end() && !found->second.empty())
            ids[static_cast<std::size_t>(key)] = found->second.front();
    }
    return ids;
}

bool meetsRequiredGLVersion(const char* versionText, bool shadersAvailable)
{
    if (!shadersAvailable || versionText == nullptr)
        return false;
    const std::string text(versionText);
    // "3.1 Mesa" gives "3.1" and is refused. "OpenGL ES 3.2" gives "OpenGL", which reads as 0 and
    // is refused as well.
    const std::string number = text.substr(0, text.find(' '));
    return juce::String(number).getDoubleValue() >= 3.2;
}

bool isSoftwareRasteriser(const char* rendererText)
{
    if (rendererText == nullptr)
        return false;
    const juce::String text(rendererText);
    return std::any_of(softwareRasteriserNames.begin(), softwareRasteriserNames.end(),
                       [&](const char* name) { return text.containsIgnoreCase(name); });
}

// On true, applyProcessingStatus() leaves the controls and the stored status as they are, so a
// field that the window comes to show has to be compared here.
bool sameProcessingStatus(const ZebAudioParamsForUI& a, const ZebAudioParamsForUI& b)
{
    return a.innerBlockSize == b.innerBlockSize && a.outerBlockSize == b.outerBlockSize &&
           a.innerSampleRate == b.innerSampleRate && a.outerSampleRate == b.outerSampleRate &&
           a.inputChannels == b.inputChannels && a.outputChannels == b.outputChannels && a.latency == b.latency &&
           a.inputLayoutId == b.inputLayoutId && a.outputLayoutId == b.outputLayoutId;
}

bool rendererNeedsWaking(std::int64_t nanosecondsSinceLastFrame)
{
    return nanosecondsSinceLastFrame > 3'999'999;
}

WindowWidthRange allowedWindowWidths(bool aax)
{
    return aax ? WindowWidthRange{453, 1511} : WindowWidthRange{100, 2000};
}

int designWidthFor(bool advancedPaneOpen)
{
    return static_cast<int>(advancedPaneOpen ? designWidth : closedWidth);
}

juce::Rectangle<int> windowSizeFor(bool advancedPaneOpen, float factor, WindowWidthRange range)
{
    const float design = advancedPaneOpen ? designWidth : closedWidth;
    const auto scaled = static_cast<int>(std::floor(std::max(factor, 0.0f) * design));
    // The height follows from the clamped width, which keeps the proportions at the limits. Factor
    // 3 with the pane open gives 2208, clamped to 2000; the scale is then about 2.717 and the
    // height 1038.
    const int width = std::clamp(scaled, range.minimum, range.maximum);
    const float scale = static_cast<float>(width) / design;
    return {width, static_cast<int>(std::floor(designHeight * scale))};
}
bool takesWheel(ParameterControlKind kind)
{
    return kind == ParameterControlKind::slider || kind == ParameterControlKind::numberBox ||
           kind == ParameterControlKind::wideArrowSelector;
}
} // namespace ZebEditorRules
