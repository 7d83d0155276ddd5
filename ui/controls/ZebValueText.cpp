/*
 * Turns one value text request into styled runs of text in a line set. Typed text is used as it
 * comes, while a value is first checked against the parameter and then formatted into a main text
 * and a unit. The style chosen for the main text decides the unit's glyphs and size, so it must be
 * settled first. The set's ready flag is down while the runs are replaced and goes up again at the
 * end.
 */
#include "ui/controls/ZebValueText.h"

#include "product/Languages.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/foundation/ZebUnitGlyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace juce
{
namespace
{
// The font of unit texts.
constexpr int unitFontId = 4;
// The numbers font whose unit glyphs come in the larger designs.
constexpr int glyphFontId = 13;
constexpr std::uint32_t outlineColour = 0xff111111u;
constexpr int centred = 1;
// One step of the caret's phase: a blink every 66 layouts.
constexpr float caretStep = 0.015151517f;

std::vector<gfx::VariationCoordinate> variationAxes(const ParameterTextStyle& style)
{
    std::vector<gfx::VariationCoordinate> axes;
    for (const auto& [tag, value] : style.variations)
    {
        gfx::FourByteTag packed = 0;
        // Packs the tag with its first character in the highest byte, so "wght" becomes
        // 0x77676874. Short tags are filled up with zero bytes and longer ones cut after four. The
        // unsigned cast keeps a negative char from spilling into the other bytes.
        for (std::size_t i = 0; i < 4; ++i)
            packed = (packed << 8) | (i < tag.size() ? static_cast<unsigned char>(tag[i]) : 0u);
        axes.push_back({packed, value});
    }
    return axes;
}

std::uint32_t scaledAlpha(std::uint32_t colour, float factor)
{
    // Cuts the fraction, so 255 at 0.5 gives 127, and caps at 255 so that a larger factor cannot
    // overflow into the colour bits.
    const auto alpha = std::min(255u, static_cast<unsigned>(static_cast<float>(colour >> 24) * factor));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

// The note name's second character as the sharp or flat glyph, then all upper case.
String typedText(String text)
{
    // Only an accidental in second place counts, as in "c#3". The replacement has to come before
    // the upper-casing, after which a typed "b" could no longer be found.
    if (text.indexOf("#") == 1)
        text = text.replaceSection(1, 1, unitGlyphText("#", 0));
    else if (text.indexOf("b") == 1)
        text = text.replaceSection(1, 1, unitGlyphText("b", 0));
    return text.toUpperCase();
}

bool isNamedValue(const ParameterSpec& spec, const ZebAudioParameter::ValueText& text)
{
    return text.isSpecialText || !spec.valueNames.empty();
}

int unitGlyphMode(const ParameterSpec& spec, const ParameterTextStyle& style)
{
    if (style.fontId != glyphFontId)
        return 0;
    return spec.controlKind == ParameterControlKind::slider ? 2 : 1;
}
} // namespace

void buildValueTextLines(ZebTextLineSet& set, const ZebControl::ValueTextRequest& request,
                         const ZebValueTextContext& context)
{
    const ParameterSpec& spec = context.spec;
    // Must live as long as normalStyle, which refers to it when the parameter has no styles of its
    // own.
    const ParameterTextStyle fallbackStyle;
    const ParameterTextStyle& normalStyle = spec.textStyles.empty() ? fallbackStyle : spec.textStyles.front();
    ParameterTextStyle style = normalStyle;
    const unsigned index = static_cast<unsigned>(spec.index);
    const bool typed = request.typed != 0;

    String mainText;
    String unitText;
    bool allowed = true;
    if (typed)
    {
        mainText = typedText(request.text.value());
    }
    else
    {
        const float display = request.value.value();
        allowed = context.parameter.isValueAllowed(display);
        // The second half of a split text carries only the unit. It skips this block and so stays
        // with the first style, even for a named value.
        if (request.kind != ZebControl::ValueTextRequest::secondOfTwo)
        {
            const auto valueText = ZebAudioParameter::getValueText(index, false, context.language, false, display);
            mainText = valueText.text;
            if (isNamedValue(spec, valueText) && spec.textStyles.size() > 1)
                style = spec.textStyles[1];
        }
        if (request.kind != ZebControl::ValueTextRequest::firstOfTwo)
            unitText = unitGlyphText(ZebAudioParameter::getUnitText(index, false, display), unitGlyphMode(spec, style));
    }

    const std::vector<gfx::VariationCoordinate> axes = variationAxes(style);
    std::uint32_t colour = ZebControl::Painter::accentColour(spec, context.theme, context.modalDimmed);
    if (!allowed)
        colour = scaledAlpha(colour, 0.5f);

    // Lowered before the lines change, so that a reader testing the flag does not take a
    // half-built set. A request lacking its text or value has already failed above, leaving the
    // old lines in place.
    set.ready.exchange(false);
    set.width = 0;
    set.lines.clear();
    set.alignment = spec.textLayout;

    const auto textStyle = [&](int fontId, std::uint32_t fill, float size) {
        return ZebTextStyle(fontId, fill, centred, outlineColour, 0, size, axes);
    };
    if (typed || request.kind != ZebControl::ValueTextRequest::secondOfTwo)
        set.append(mainText.toStdString(), textStyle(style.fontId, colour, style.size));
    if (unitText.isNotEmpty())
    {
        // The numbers font sets its unit one size smaller with no gap. Other fonts keep the size
        // and get a space a quarter as large: at size 16, a space of size 4.
        float unitSize = style.size;
        if (style.fontId == glyphFontId)
            unitSize = style.size - 1.0f;
        else
            set.append(" ", textStyle(style.fontId, colour, 0.25f * style.size)); // a thin space
        // The reduction builds on the refused colour: 255 becomes 127 for a refused value, and its
        // unit then 76.
        set.append(unitText.toStdString(), textStyle(unitFontId, scaledAlpha(colour, 0.6f), unitSize));
    }
    if (typed)
    {
        const float phase = std::fmod(context.caretPhase.load() + caretStep, 1.0f);
        context.caretPhase.store(phase);
        // In the second half of the phase the caret is drawn with alpha 0 instead of being left
        // out, so the text keeps its width and does not shift as it blinks.
        set.append("|", textStyle(style.fontId, phase < 0.5f ? colour : colour & 0x00FFFFFFu, style.size));
    }
    set.ready.exchange(true);
}
} // namespace juce
