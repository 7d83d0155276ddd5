#pragma once

#include "product/CanvasTypes.h"
#include "product/ParameterMapping.h"
#include "product/ParameterRangeSpec.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The full description of one parameter: identity and names, range, unit and text formatting,
// the kind and style of its control, its place in the window and the rules by which its value
// affects other parameters. Behaviour that differs per parameter is data here, not code.

enum class ParameterUnitKind : std::int32_t
{
    choice = 0,
    percent = 1,
    onOff = 2,
    degrees = 3,
    decibels = 4,
    hertz = 5,
    balance = 7,
    milliseconds = 8,
};

// Which control the editor creates for a parameter; kinds 4, 5, 9, 10 and above 13 create none.
enum class ParameterControlKind : std::int32_t
{
    slider = 0, // or a range control when rangeUpperPartner is 0 or more
    switchButton = 1,
    smallSwitchButton = 2,
    arrowSelector = 3,
    numberBox = 6,
    toggle = 7,    // one button per value, on valueRects
    toggleRow = 8, // one button per value, on valueRects
    blank = 11,    // a bare control, with tap tempo when tapFactor is not 0
    sketch = 12,
    wideArrowSelector = 13,
};

enum class ParameterValueKind : std::int32_t
{
    continuous = 0,
    discrete = 1, // reported to the host as discrete
    notAutomatable = 2,
};

enum class ParameterPane : std::int32_t
{
    main = 0,
    strip = 1,
    advanced = 2,
};

// The font of one of a control's texts; the first style of a control is its value text.
struct ParameterTextStyle
{
    std::int32_t fontId = 0;
    float size = 0.0f;
    std::map<std::string, float> variations;
};

// Text shown instead of the number while the plain value equals `value`.
struct ParameterSpecialText
{
    float value = 0.0f;
    std::int32_t code = 0;
    const char* text = "";
};

// A clickable label along a slider's axis, from start to end in control coordinates.
struct ParameterScaleLabel
{
    float value = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
};

struct ChannelCountPair
{
    std::int32_t inputs = 0;
    std::int32_t outputs = 0;
};

using ParameterIndexList = std::vector<std::int32_t>;

struct ParameterSpec
{
    std::int32_t index = 0;
    // Position in the display order: keyboard focus, the parameter menu, the heads-up rows.
    std::int32_t displayPosition = 0;
    float defaultValue = 0.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;
    // The control is dragged and clicked along x (true) or y (false).
    bool horizontal = false;
    const char* displayName = "";
    // The display name without blanks and "/".
    const char* key = "";
    ParameterIndexList coupledParameters{};
    ParameterIndexList mutualLinks{};

    // Layout: bounds and valueRects on the canvas, the other rectangles relative to the control.
    ColourRGB lightColour{};
    ColourRGB darkColour{};
    CanvasRect bounds{};
    CanvasRect valueArea{};
    CanvasRect focusRect{};
    std::vector<CanvasRect> hitRects{};
    float cornerRadius = 0.0f;

    std::vector<std::string> shortIds{};
    std::int32_t rangeUpperPartner = -1;
    std::int32_t rangeLowerPartner = -1;
    float rangeRatio = -1.0f;
    ParameterUnitKind unitKind = ParameterUnitKind::choice;
    ParameterControlKind controlKind = ParameterControlKind::slider;
    std::int32_t controlStyle = 0;
    std::int32_t textLayout = 0;
    std::vector<ParameterTextStyle> textStyles{};
    // 1 would mark an output parameter that the processor writes; 0 in every record.
    std::int32_t role = 0;
    ParameterValueKind valueKind = ParameterValueKind::continuous;
    ParameterScale scale = ParameterScale::linear;
    ParameterPane pane = ParameterPane::main;
    std::int32_t sketchId = -1;
    // 0: no tap tempo; otherwise the factor from tapped seconds to the parameter's unit.
    float tapFactor = 0.0f;
    // The value text of a non-zero value below 10 in magnitude shows the fine step's decimals.
    bool bipolar = false;
    std::int32_t thumbWidth = 0;
    // One canvas rectangle per value of a switch or choice.
    std::vector<CanvasRect> valueRects{};

    // Texts, indexed by the plain value where they name values.
    std::vector<std::string> valueNames{};
    std::map<std::string, std::vector<std::string>> localisedValueNames{};
    std::vector<std::string> stateTexts{}; // "display name: value name"
    const char* unit = nullptr;
    const char* format = "%1.0f";
    std::vector<ParameterSpecialText> specialTexts{};

    // Dependency rules, keyed by this parameter's quantised plain value.
    std::vector<ParameterIndexList> shownByValue{};
    std::vector<ParameterIndexList> hiddenByValue{};
    std::map<float, ParameterIndexList> disabledByValue{};
    ParameterIndexList dependentParameters{}; // in the order their controls are updated
    std::int32_t followsDisablers = 0;
    ParameterIndexList ignoredDisablers{};
    std::map<float, std::vector<std::int32_t>> disabledSketchesByValue{};
    std::vector<std::int32_t> dependentSketches{};

    // Links, range pairs, mirrored values and channel exclusions: no parameter of this product
    // uses them, the fields keep their meaning for the readers.
    std::map<std::int32_t, ParameterIndexList> linkGroups{};
    std::int32_t linkLeader = -1;
    bool hasLinkLeader = false;
    ParameterIndexList linkFollowers{};
    std::int32_t mirrorSource = -1;
    bool mirrorEnabled = false;
    std::int32_t mirrorCondition = -1;
    std::int32_t mirrorInverted = 0;
    std::map<float, std::vector<ChannelCountPair>> channelExclusions{};

    // Ascending plain values that coarse granularity snaps to.
    std::vector<float> detents{};
    std::vector<ParameterScaleLabel> scaleLabels{};
    // Number of distinct values: (maximum - minimum) / fine step + 1.
    float steps = 0.0f;
    std::vector<float> valueTable{};
    std::vector<std::string> entryPatterns{};
    bool inverted = false;
    // Bit k set: plain value k cannot be chosen.
    std::vector<bool> lockedValues{};
    // major * 65536 + minor * 256 + patch of the version that introduced the parameter.
    std::int32_t versionHint = 0;
    // The value texts of an indexed control take the look-and-feel's theme text colour.
    bool themeTextColour = false;
    std::map<std::string, float> languageAdjustments{};
};

// A parameter index read from a table, tested before use: one outside 0..23 fails with
// std::out_of_range "array::at".
std::size_t checkedParameterIndex(std::int64_t index);

// The 24 descriptors by parameter index. Every access tests the index: one above 23 fails with
// std::out_of_range "array::at". Built on first use from constants, read-only afterwards.
class ParameterSpecTable
{
public:
    const ParameterSpec& at(std::size_t index) const;
    const ParameterSpec& operator[](std::size_t index) const { return at(index); }
    static constexpr std::size_t size() { return parameterCount; }
    const ParameterSpec* begin() const;
    const ParameterSpec* end() const;
};

inline constexpr ParameterSpecTable parameterSpecs{};

// The accent colour of the parameter in the dark or the light theme.
ColourRGB accentColour(const ParameterSpec& spec, bool darkTheme);
