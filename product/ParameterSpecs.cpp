/*
 * Builds the 24 parameter descriptors once and serves them by index. The rows written out here
 * give names, layout, styles and dependency rules; a completion step then adds what the range
 * table and the mapping already define, together with texts and click rectangles derived from the
 * row itself. The finished vector lives in a function-local static, which at, begin and end of
 * ParameterSpecTable all go through. Records keep the order of the rows and nothing sorts them, so
 * the row at place k must carry index k.
 */
#include "product/ParameterSpec.h"

#include <stdexcept>
#include <string>

namespace
{
using Unit = ParameterUnitKind;
using Control = ParameterControlKind;
using Value = ParameterValueKind;
using Pane = ParameterPane;

// Packed values compare in version order as long as minor and patch stay below 256. version(1, 0,
// 0) is 65536, and version(3, 12, 0) is 3 * 65536 + 12 * 256 = 199680.
constexpr std::int32_t version(std::int32_t major, std::int32_t minor, std::int32_t patch)
{
    return major * 65536 + minor * 256 + patch;
}

constexpr ColourRGB white = colourFromBytes(255, 255, 255);
constexpr ColourRGB crossfeedBlue = colourFromBytes(26, 79, 133);
// The dark partner of crossfeedBlue for the four vertical sliders Amount, Angle, Bass Gain and
// Treble Gain, and for Mid Gain and Side Gain.
constexpr ColourRGB crossfeedBlueDark = colourFromBytes(34, 104, 176);
// A second dark partner of crossfeedBlue, used by other rows of the advanced pane. One light
// colour thus has two dark ones, so the dark colour cannot be derived from the light one and each
// row names both.
constexpr ColourRGB advancedBlueDark = colourFromBytes(89, 155, 223);
constexpr ColourRGB switchGrey = colourFromBytes(83, 97, 110);
constexpr ColourRGB switchGreyDark = colourFromBytes(220, 224, 229);
// L/R Balance and Output Gain give this colour for both themes.
constexpr ColourRGB outputSlate = colourFromBytes(118, 135, 152);

// Each row sets its textStyles through this helper, so every control has exactly one style, the
// one for its value text.
std::vector<ParameterTextStyle> textStyle(std::int32_t fontId, float size)
{
    // From the outside in, the braces are the vector, its one style, the variations map and that
    // map's single entry.
    return {{fontId, size, {{"", 0.0f}}}};
}

// The position in the list is the plain value, 0 for Off and 1 for On. The rows copy this object,
// so its definition must stay above builtAtLoad: within one file, namespace-scope objects with
// dynamic initialisation are initialised in the order of their definitions.
const std::vector<std::string> offOn{"Off", "On"};

// Every parameter but the master, which switching the master off disables.
ParameterIndexList allButMaster()
{
    // Yields 1 to 23 and grows with parameterCount. Starting at 0 would put the master among the
    // parameters that its own off value disables. The master row's dependentParameters names the
    // same 23 indices by hand, because their order matters there, so a new parameter has to be
    // added to that list separately.
    ParameterIndexList indices;
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(parameterCount); ++i)
        indices.push_back(i);
    // Compensation (16) is in this list as well; its exception is expressed in its own row, where
    // ignoredDisablers names 0.
    return indices;
}

// The rows hold what is particular to each parameter; the range, the short id, the scale, the
// step count, the state texts and the value rectangles of switches and choices follow from the
// range table, the mapping and the row itself (completed below).
std::vector<ParameterSpec> rows()
{
    // clang-format off
    return {
        {
            .index = 0, .displayPosition = 11, .horizontal = true,
            .displayName = "Master On/Off", .key = "MasterOnOff",
            .lightColour = white, .darkColour = white,
            .bounds = {463, 197, 52, 52}, .valueArea = {3, 3, 46, 46}, .focusRect = {1.5f, 1.5f, 49, 49},
            .cornerRadius = 23,
            .unitKind = Unit::onOff, .controlKind = Control::switchButton, .controlStyle = 5,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::strip,
            .thumbWidth = 46,
            .valueNames = offOn,
            .disabledByValue = {{0.0f, allButMaster()}},
            .dependentParameters = {1, 2, 12, 3, 16, 11, 8, 15, 18, 6, 19, 9, 20, 5, 10, 7, 23, 22, 17, 21, 14, 13, 4},
            .disabledSketchesByValue = {{0.0f, {2, 0}}},
            .dependentSketches = {2, 0},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 1, .displayPosition = 0, .horizontal = false,
            .displayName = "Amount", .key = "Amount",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {0, 36, 60, 129}, .valueArea = {0, 18, 60, 78}, .focusRect = {1.5f, 2, 56.5f, 125},
            .cornerRadius = 4,
            .unitKind = Unit::percent, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 40,
            .unit = "%", .format = "%1.0f",
            .scaleLabels = {{0, 88, 104}, {150, 10, 26}, {100, 36, 52}, {50, 62, 78}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 2, .displayPosition = 1, .horizontal = false,
            .displayName = "Angle", .key = "Angle",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {60, 36, 60, 129}, .valueArea = {0, 18, 60, 78}, .focusRect = {2, 2, 56, 125},
            .cornerRadius = 4,
            .unitKind = Unit::degrees, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 28,
            .unit = "°", .format = "%1.0f",
            .scaleLabels = {{0, 88, 104}, {75, 10, 26}, {15, 72.4f, 88.4f}, {30, 56.8f, 72.8f},
                            {45, 41.2f, 57.2f}, {60, 25.6f, 41.6f}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 3, .displayPosition = 2, .horizontal = false,
            .displayName = "Bass Gain", .key = "BassGain",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {0, 201, 60, 129}, .valueArea = {0, 18, 60, 78}, .focusRect = {1.5f, 2, 56.5f, 125},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 51,
            .unit = "dB", .format = "%0.1f",
            .scaleLabels = {{-15, 88, 104}, {15, 10, 26}, {0, 49, 65}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 4, .displayPosition = 3, .horizontal = false,
            .displayName = "Treble Gain", .key = "TrebleGain",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {60, 201, 60, 129}, .valueArea = {0, 18, 60, 78}, .focusRect = {2, 2, 56, 125},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 51,
            .unit = "dB", .format = "%0.1f",
            .scaleLabels = {{-15, 88, 104}, {15, 10, 26}, {0, 49, 65}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 5, .displayPosition = 5, .horizontal = true,
            .displayName = "Mono", .key = "Mono",
            .lightColour = switchGrey, .darkColour = switchGreyDark,
            .bounds = {370, 0, 88, 30}, .valueArea = {3, 3, 82, 24}, .focusRect = {2, 2, 84.5f, 26},
            .cornerRadius = 3,
            .unitKind = Unit::onOff, .controlKind = Control::switchButton, .controlStyle = 4,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::main,
            .thumbWidth = 82,
            .valueNames = offOn,
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 6, .displayPosition = 6, .horizontal = true,
            .displayName = "Flip L/R", .key = "FlipLR",
            .lightColour = switchGrey, .darkColour = switchGreyDark,
            .bounds = {370, 30, 88, 30}, .valueArea = {3, 3, 82, 24}, .focusRect = {2, 2, 84.5f, 26},
            .cornerRadius = 3,
            .unitKind = Unit::onOff, .controlKind = Control::switchButton, .controlStyle = 4,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::main,
            .thumbWidth = 82,
            .valueNames = offOn,
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 7, .displayPosition = 7, .horizontal = true,
            .displayName = "Polarity", .key = "Polarity",
            .lightColour = switchGrey, .darkColour = switchGreyDark,
            .bounds = {370, 60, 88, 30}, .valueArea = {3, 3, 82, 24}, .focusRect = {2, 2, 84.5f, 26},
            .cornerRadius = 3,
            .unitKind = Unit::onOff, .controlKind = Control::switchButton, .controlStyle = 4,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::main,
            .thumbWidth = 82,
            .valueNames = offOn,
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 8, .displayPosition = 8, .horizontal = true,
            .displayName = "Dim", .key = "Dim",
            .lightColour = switchGrey, .darkColour = switchGreyDark,
            .bounds = {370, 90, 88, 30}, .valueArea = {3, 3, 82, 24}, .focusRect = {2, 2, 84.5f, 26},
            .cornerRadius = 3,
            .unitKind = Unit::onOff, .controlKind = Control::switchButton, .controlStyle = 4,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::main,
            .thumbWidth = 82,
            .valueNames = offOn,
            .disabledByValue = {{0.0f, {16}}},
            .dependentParameters = {16},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 9, .displayPosition = 4, .horizontal = true,
            .displayName = "L/R Balance", .key = "LRBalance",
            .lightColour = outputSlate, .darkColour = outputSlate,
            .bounds = {120, 250, 250, 80}, .valueArea = {25, 0, 200, 70}, .focusRect = {2, 2, 246, 76},
            .cornerRadius = 4,
            .unitKind = Unit::balance, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .bipolar = true, .thumbWidth = 45,
            .unit = "%", .format = "%1.0f",
            .scaleLabels = {{-100, 17, 33}, {0, 117, 133}, {100, 217, 233}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 10, .displayPosition = 9, .horizontal = false,
            .displayName = "Output Gain", .key = "OutputGain",
            .lightColour = outputSlate, .darkColour = outputSlate,
            .bounds = {370, 120, 88, 150}, .valueArea = {0, 18, 88, 99}, .focusRect = {2, 2, 84.5f, 146},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::slider, .controlStyle = 0,
            .textStyles = textStyle(4, 17), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 51,
            .unit = "dB", .format = "%0.1f",
            .disabledByValue = {{0.0f, {16}}},
            .dependentParameters = {16},
            .scaleLabels = {{-36, 109, 125}, {12, 10, 26}, {0, 34.75f, 50.75f}, {-24, 84.25f, 100.25f},
                            {-12, 59.5f, 75.5f}},
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 11, .displayPosition = 12, .horizontal = true,
            .displayName = "Crossfeed Realism", .key = "CrossfeedRealism",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {520, 0, 216, 72}, .valueArea = {17, 17, 182, 26}, .focusRect = {1.5f, 2, 213, 68},
            .cornerRadius = 13,
            .unitKind = Unit::choice, .controlKind = Control::arrowSelector, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::advanced,
            .thumbWidth = 182,
            .valueNames = {"Hyperrealistic", "Realistic", "Standard"},
            .disabledByValue = {{2.0f, {2}}},
            .dependentParameters = {2},
            .lockedValues = {false, false, false},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 12, .displayPosition = 13, .horizontal = true,
            .displayName = "Bass Freq", .key = "BassFreq",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {520, 72, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {1.5f, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::hertz, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 48,
            .unit = "Hz", .format = "%1.0f",
            .detents = {20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 13, .displayPosition = 14, .horizontal = true,
            .displayName = "Treble Freq", .key = "TrebleFreq",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {628, 72, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {2, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::hertz, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 48,
            .unit = "Hz", .format = "%1.0f",
            .detents = {1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 14, .displayPosition = 17, .horizontal = true,
            .displayName = "Soft Start Time", .key = "SoftStartTime",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {520, 216, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {1.5f, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::milliseconds, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .tapFactor = 1000, .thumbWidth = 51,
            .unit = "ms", .format = "%1.0f",
            .specialTexts = {{0, 0, "Off"}},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 15, .displayPosition = 18, .horizontal = true,
            .displayName = "Dim Level", .key = "DimLevel",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {628, 216, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {2, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 52,
            .unit = "dB", .format = "%0.1f",
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 16, .displayPosition = 10, .horizontal = true,
            .displayName = "Compensation", .key = "Compensation",
            .lightColour = switchGrey, .darkColour = switchGreyDark,
            .bounds = {370, 270, 88, 60}, .valueArea = {12, 11, 64, 26}, .focusRect = {2, 2, 84.5f, 56},
            .cornerRadius = 4,
            .unitKind = Unit::percent, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::main,
            .thumbWidth = 42,
            .unit = "%", .format = "%1.0f",
            .followsDisablers = 1,
            .ignoredDisablers = {0},
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 17, .displayPosition = 19, .horizontal = true,
            .displayName = "Safe Gain", .key = "SafeGain",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {520, 288, 108, 72}, .valueArea = {14, 16, 80, 28}, .focusRect = {1.5f, 2, 104.5f, 68.5f},
            .cornerRadius = 2,
            .unitKind = Unit::onOff, .controlKind = Control::toggle, .controlStyle = 1,
            .textStyles = textStyle(0, 15), .valueKind = Value::discrete, .pane = Pane::advanced,
            .thumbWidth = 80,
            .valueRects = {{538, 307, 33, 22}, {577, 307, 33, 22}},
            .valueNames = offOn,
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 18, .displayPosition = 20, .horizontal = true,
            .displayName = "Dither", .key = "Dither",
            .lightColour = crossfeedBlue, .darkColour = advancedBlueDark,
            .bounds = {628, 288, 108, 72}, .valueArea = {14, 16, 80, 28}, .focusRect = {2, 2, 104.5f, 68.5f},
            .cornerRadius = 2,
            .unitKind = Unit::onOff, .controlKind = Control::toggle, .controlStyle = 1,
            .textStyles = textStyle(0, 15), .valueKind = Value::discrete, .pane = Pane::advanced,
            .thumbWidth = 80,
            .valueRects = {{646, 307, 33, 22}, {685, 307, 33, 22}},
            .valueNames = offOn,
            .versionHint = version(1, 0, 0),
        },
        {
            .index = 19, .displayPosition = 21, .horizontal = true,
            .displayName = "HQ Mode", .key = "HQMode",
            .lightColour = white, .darkColour = white,
            .bounds = {524, 360, 30, 22}, .valueArea = {0, 2, 30, 18}, .focusRect = {0, 4, 30, 14},
            .cornerRadius = 1,
            .unitKind = Unit::choice, .controlKind = Control::smallSwitchButton, .controlStyle = 0,
            .textStyles = textStyle(4, 18), .valueKind = Value::discrete, .pane = Pane::advanced,
            .thumbWidth = 30,
            .valueNames = offOn,
            .versionHint = version(1, 0, 0), .themeTextColour = true,
        },
        {
            .index = 20, .displayPosition = 15, .horizontal = true,
            .displayName = "Mid Gain", .key = "MidGain",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {520, 144, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {1.5f, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 52,
            .unit = "dB", .format = "%0.1f",
            .specialTexts = {{-96, 0, "-Inf"}},
            .versionHint = version(3, 12, 0), .themeTextColour = true,
        },
        {
            .index = 21, .displayPosition = 16, .horizontal = true,
            .displayName = "Side Gain", .key = "SideGain",
            .lightColour = crossfeedBlue, .darkColour = crossfeedBlueDark,
            .bounds = {628, 144, 108, 72}, .valueArea = {12, 17, 84, 26}, .focusRect = {2, 2, 104.5f, 68},
            .cornerRadius = 4,
            .unitKind = Unit::decibels, .controlKind = Control::numberBox, .controlStyle = 1,
            .textStyles = textStyle(4, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 52,
            .unit = "dB", .format = "%0.1f",
            .specialTexts = {{-96, 0, "-Inf"}},
            .versionHint = version(3, 12, 0), .themeTextColour = true,
        },
        {
            .index = 22, .displayPosition = 22, .horizontal = false,
            .displayName = "Preprocess Input Gain", .key = "PreprocessInputGain",
            .lightColour = white, .darkColour = white,
            .bounds = {598, 360, 42, 21}, .valueArea = {3, 3, 36, 15}, .focusRect = {1.5f, 1.5f, 39, 18},
            .cornerRadius = 0,
            .unitKind = Unit::decibels, .controlKind = Control::numberBox, .controlStyle = 9, .textLayout = 2,
            .textStyles = textStyle(5, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 38,
            .format = "+%0.1f",
            .versionHint = version(3, 12, 0), .themeTextColour = true,
        },
        {
            .index = 23, .displayPosition = 23, .horizontal = false,
            .displayName = "Postprocess Output Gain", .key = "PostprocessOutputGain",
            .lightColour = white, .darkColour = white,
            .bounds = {640, 360, 42, 21}, .valueArea = {3, 3, 36, 15}, .focusRect = {1.5f, 1.5f, 39, 18},
            .cornerRadius = 0,
            .unitKind = Unit::decibels, .controlKind = Control::numberBox, .controlStyle = 9, .textLayout = 2,
            .textStyles = textStyle(5, 18), .valueKind = Value::continuous, .pane = Pane::advanced,
            .thumbWidth = 38,
            .format = "+%0.1f",
            .versionHint = version(3, 12, 0), .themeTextColour = true,
        },
    };
    // clang-format on
}

// Selects the kinds whose valueRects are generated. The toggle kind stays out because its buttons
// lie at different places: Safe Gain lists {538, 307, 33, 22} and {577, 307, 33, 22}, and
// generation would replace them with two identical rectangles.
bool isIndexedControl(ParameterControlKind kind)
{
    // Among the present rows this holds for 0, 5 to 8, 11 and 19. A row of one of these kinds
    // needs valueNames, since their count sets the number of rectangles.
    return kind == Control::switchButton || kind == Control::smallSwitchButton || kind == Control::arrowSelector ||
           kind == Control::wideArrowSelector;
}

// Takes the row by value, so the caller can move it in and the additions are made on an object
// that is then returned. The index must already be set, because the range and the scale are looked
// up with it.
ParameterSpec completed(ParameterSpec spec)
{
    // A negative index becomes a very large number in the cast, so at() throws for it just as for
    // one above 23. Thrown during the build at load, the exception ends the program through
    // std::terminate. The range table is constant-initialised, so reading it this early does not
    // depend on the order of initialisation between files.
    const ParameterRangeSpec& range = parameterRangeSpecs.at(static_cast<std::size_t>(spec.index));
    // Default and limits are overwritten with the values the quantiser works with, so the
    // descriptor cannot disagree with it. A default or limit written into a row would be lost
    // here; change it in the range table instead.
    spec.defaultValue = range.defaultValue;
    spec.minimum = range.minimum;
    spec.maximum = range.maximum;
    spec.shortIds = {range.shortId};
    // Bass Freq and Treble Freq come out logarithmic, Mid Gain and Side Gain as gainTaper, the
    // others linear. The field only reports the scale: the conversion functions read the mapping's
    // own table, so changing it here alone would not change a conversion.
    spec.scale = parameterScale(static_cast<unsigned>(spec.index));
    // Multiplying by the denominator and dividing by the numerator avoids a rounded 0.1. Bass Gain
    // gives (15 - -15) * 10 / 1 + 1 = 301, where the final 1 counts the starting value as well.
    // The stored fine step is used without its adaptation to the value, so L/R Balance gives 201
    // although its step is finer below 10.
    spec.steps = (range.maximum - range.minimum) * static_cast<float>(range.fineStep.denominator) /
                     static_cast<float>(range.fineStep.numerator) +
                 1.0f;
    // Appending in the order of the names makes stateTexts[k] belong to plain value k: Mono gets
    // "Mono: Off" and "Mono: On". The continuous parameters have no value names and so get no
    // state texts. The display name is wrapped in std::string because a character pointer and a
    // string literal cannot be joined with +.
    for (const std::string& name : spec.valueNames)
        spec.stateTexts.push_back(std::string(spec.displayName) + ": " + name);
    // Switches and choices are clicked anywhere on their value area, whatever the value.
    if (isIndexedControl(spec.controlKind))
    {
        // valueArea is relative to the control, while valueRects are canvas coordinates, so the
        // control's origin is added and the size kept. Mono has its bounds at (370, 0) and the
        // value area {3, 3, 82, 24}, which gives {373, 3, 82, 24}.
        const CanvasRect onCanvas{spec.bounds.x + spec.valueArea.x, spec.bounds.y + spec.valueArea.y,
                                  spec.valueArea.width, spec.valueArea.height};
        // Stores one copy per value, two for Mono and three for Crossfeed Realism, so valueRects
        // can be indexed by plain value here as for the toggles. assign discards rectangles given
        // in the row.
        spec.valueRects.assign(spec.valueNames.size(), onCanvas);
    }
    return spec;
}

// Shared by checkedParameterIndex and ParameterSpecTable::at, so that both fail with the exception
// type and text their declarations state.
[[noreturn]] void throwIndexOutOfRange()
{
    throw std::out_of_range("array::at");
}

// Holds the one set of finished descriptors. The language runs the initialiser of a function-local
// static once, even when several threads arrive together, and makes the others wait for it; if it
// throws, the next call tries again. The vector is const once built, so pointers and references
// into it stay valid until it is destroyed at exit.
const std::vector<ParameterSpec>& records()
{
    static const std::vector<ParameterSpec> table = [] {
        // Code called from this initialiser must not use parameterSpecs: at, begin and end would
        // enter records() again, and re-entering the initialisation of a local static is undefined
        // behaviour. That is why completed reads the range table and the mapping instead.
        std::vector<ParameterSpec> built;
        // The vector returned by rows() lives until the loop ends, so its elements can be moved
        // from. A row's place decides under which index it is found, but completed goes by
        // spec.index: a misplaced row would carry its own range and still be served for another
        // parameter.
        for (ParameterSpec& row : rows())
            built.push_back(completed(std::move(row)));
        return built;
    }();
    return table;
}

// Built when the module loads, so that no reader pays for it later; a reader during static
// initialisation still finds it built on first use.
[[maybe_unused]] const std::vector<ParameterSpec>& builtAtLoad = records();
} // namespace

// The signed 64-bit parameter lets a table entry of -1, the default of fields such as
// rangeUpperPartner, arrive as a negative number and be refused. 0 and 23 pass and are returned
// unchanged; -1 and 24 throw.
std::size_t checkedParameterIndex(std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(parameterCount))
        throwIndexOutOfRange();
    return static_cast<std::size_t>(index);
}

// The index is unsigned here, so a negative argument has already been converted to a value far
// above 23 and fails the same test. The result refers into the shared table and is not a copy, so
// callers may keep its address while the table exists.
const ParameterSpec& ParameterSpecTable::at(std::size_t index) const
{
    if (index >= parameterCount)
        throwIndexOutOfRange();
    // The vector's own [] does not test the index. The check above compares with parameterCount
    // and not with the vector's size, so rows() must supply exactly 24 records.
    return records()[index];
}

// Together with end this lets a range-based for run over parameterSpecs, as parameterDisplayOrder
// does. The table object has no data of its own, so any instance gives the same records.
const ParameterSpec* ParameterSpecTable::begin() const
{
    return records().data();
}

// Uses the vector's actual size, while size() returns parameterCount; the two agree as long as
// there are 24 rows.
const ParameterSpec* ParameterSpecTable::end() const
{
    return records().data() + records().size();
}

// Nothing is computed from the theme, since each record stores both colours: Mono gives (83, 97,
// 110) in the light theme and (220, 224, 229) in the dark one.
ColourRGB accentColour(const ParameterSpec& spec, bool darkTheme)
{
    return darkTheme ? spec.darkColour : spec.lightColour;
}
