// Every value text a control draws fits where its kind draws it: each parameter's text at its
// minimum, maximum and default and each of its special texts, with its unit, shaped in its
// value-text style into a control's line set, against the width of the rectangle the text is
// drawn into and clipped to.

#include "plugin/ZebAudioParameter.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebTextLine.h"
#include "ui/foundation/ZebTextStyle.h"
#include "ui/foundation/ZebUnitGlyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace value_text_fit_tests {

namespace
{
constexpr std::int32_t english = 0;

struct ValueTextLine
{
    juce::String text;
    float width;
};

std::vector<gfx::VariationCoordinate> axesOf(const ParameterTextStyle& style)
{
    std::vector<gfx::VariationCoordinate> axes;
    for (const auto& [name, value] : style.variations)
    {
        gfx::FourByteTag tag = 0;
        for (std::size_t i = 0; i < 4 && i < name.size(); ++i)
            tag |= static_cast<gfx::FourByteTag>(static_cast<unsigned char>(name[i])) << (24 - 8 * i);
        axes.push_back({tag, value});
    }
    return axes;
}

// The value, then a thin space (the style's font at a quarter of its size) and the unit's glyphs
// in font id 4 when there is a unit, as lines of a control's line set. Font id 13, which draws
// units differently, is no style of this product.
ValueTextLine valueTextLine(const ParameterSpec& spec, float plain)
{
    const auto index = static_cast<unsigned>(spec.index);
    const ParameterTextStyle& style = spec.textStyles.front();
    const auto axes = axesOf(style);
    const auto styleOf = [&](int fontId, float size) {
        return juce::ZebTextStyle(fontId, 0xff000000u, 1, 0xff111111u, 0, size, axes);
    };
    const juce::String value = juce::ZebAudioParameter::getValueText(index, false, english, false, plain).text;
    const juce::String unit = juce::ZebAudioParameter::getUnitText(index, false, plain);
    juce::ZebTextLineSet set;
    float width = set.append(value.toStdString(), styleOf(style.fontId, style.size));
    if (unit.isNotEmpty())
    {
        set.append(" ", styleOf(style.fontId, style.size * 0.25f));
        width = set.append(juce::unitGlyphText(unit, 0).toStdString(), styleOf(4, style.size));
    }
    return {value + (unit.isNotEmpty() ? " " + unit : ""), width};
}

// The width a kind draws its value text into: a slider's thumb, a number box's value area, or
// for the compact number box that area less 2 on either side. 0 for the kinds that show their
// values as artwork of the drawing description.
float textAreaWidth(const ParameterSpec& spec)
{
    switch (spec.controlKind)
    {
    case ParameterControlKind::slider: return static_cast<float>(spec.thumbWidth);
    case ParameterControlKind::numberBox:
        return spec.controlStyle == 9 ? spec.valueArea.width - 4.0f : spec.valueArea.width;
    default: return 0.0f;
    }
}

std::vector<float> valuesShown(const ParameterSpec& spec)
{
    std::vector<float> values = {spec.minimum, spec.maximum, spec.defaultValue};
    for (const ParameterSpecialText& special : spec.specialTexts)
        values.push_back(special.value);
    return values;
}

TEST(ValueTextFit, EveryValueTextFitsWhereItsControlDrawsIt)
{
    int measured = 0;
    for (const ParameterSpec& spec : parameterSpecs)
    {
        const float area = textAreaWidth(spec);
        if (area == 0.0f)
            continue;
        ASSERT_NE(spec.textStyles.front().fontId, 13) << spec.displayName;
        for (const float plain : valuesShown(spec))
        {
            const ValueTextLine line = valueTextLine(spec, plain);
            const std::string where = std::string(spec.displayName) + ": \"" + line.text.toStdString() + "\" " +
                                      std::to_string(line.width) + " wide in " + std::to_string(area);
            ++measured;
            EXPECT_GT(line.width, 0.0f) << where;
            EXPECT_LE(line.width, area) << where;
        }
    }
    EXPECT_GE(measured, 40);
}
} // namespace

}  // namespace value_text_fit_tests
