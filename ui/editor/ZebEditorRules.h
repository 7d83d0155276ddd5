#pragma once

// The window's decisions that depend on nothing but their inputs, so that each can be checked
// against a table.

#include "plugin/ZebProcessingStatus.h"
#include "product/CanvasTypes.h"
#include "product/ParameterSpec.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>

namespace juce
{
class ZebAudioProcessorEditor;
}

namespace ZebEditorRules
{
// The interface language: the preference, or for 12 (follow the system) the system's language tag
// by its first two characters ("zh…" is Simplified Chinese); a language the product does not
// offer is English.
std::int32_t languageIndex(const juce::String& systemTag, std::int32_t preference);

// The advanced pane at the window's start: the plug-in state's word when it has one, else the
// AlwaysOpenAdvPane preference (1 open).
bool advancedPaneOpenAtStart(std::optional<bool> stored, std::int32_t alwaysOpenPreference);

// The panels that hold controls, as the parameter table's pane names them.
enum class Panel : std::int32_t
{
    main = 0,
    strip = 1,
    advanced = 2,
    bottom = 5,
    none = -1,
};

// Placements 2 and 3 are both the advanced panel; 4 (an extra panel) and unknown ones place the
// control nowhere.
Panel panelForPlacement(std::int32_t placement);
// The panel's rectangle on the 736 x 382 design canvas; empty for none.
CanvasRect panelBounds(Panel panel);
// A control's bounds in its panel: its canvas rectangle truncated to integers, less the panel's
// origin.
juce::Rectangle<int> boundsInPanel(const CanvasRect& canvasRect, Panel panel);

// The three copy-on-click group ids of a parameter (0 = none): the first index listed under the
// link-group keys 0, 1 and 2.
std::array<std::int32_t, 3> linkGroupIds(const ParameterSpec& spec);

// Whether a context passes the window's requirements: shaders available and the number at the
// start of GL_VERSION (up to the first blank, read whole without one) at least 3.2.
bool meetsRequiredGLVersion(const char* versionText, bool shadersAvailable);

// Whether GL_RENDERER names one of Mesa's software rasterisers (llvmpipe, softpipe, swrast, in
// any case): there the software road draws the same pixels for a fraction of the processor time.
bool isSoftwareRasteriser(const char* rendererText);

// Whether two processing statuses agree in what the window shows of them (the meter hub is not
// compared).
bool sameProcessingStatus(const ZebAudioParamsForUI& a, const ZebAudioParamsForUI& b);

// The renderer is woken only when its last frame began more than 3,999,999 ns ago.
bool rendererNeedsWaking(std::int64_t nanosecondsSinceLastFrame);

// Whether a control of the kind takes wheel input while scroll input is on: sliders, number boxes
// and wide arrow selectors.
bool takesWheel(ParameterControlKind kind);

// The window widths a plug-in format allows.
struct WindowWidthRange
{
    int minimum;
    int maximum;
};

// 453 to 1511 under AAX, 100 to 2000 otherwise.
WindowWidthRange allowedWindowWidths(bool aax);
// The design width: 736 with the advanced pane open, 520 without.
int designWidthFor(bool advancedPaneOpen);

// The window's size for a factor of the design (736 or 520 x 382): the width floor(factor x design
// width) in single precision (a negative factor counts as 0) clamped to the range, the height
// floor(382 x the scale that width gives).
juce::Rectangle<int> windowSizeFor(bool advancedPaneOpen, float factor, WindowWidthRange range = {100, 2000});
} // namespace ZebEditorRules
