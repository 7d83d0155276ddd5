/*
 * Shapes a line of text into one outline path, using Inter at the wanted weight and a fallback
 * family for characters it lacks. shape applies the language's scale, lets shapeAt measure the
 * line and runs it a second time at a smaller size if it is too wide. The typeface is loaded once
 * by the constructor and cloned for each weight.
 */
#include "tools/drawing/LabelShaper.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/FontFiles.h"
#include "platform/gfx/TextBlob.h"

#include <algorithm>
#include <stdexcept>

namespace
{
constexpr gfx::FourByteTag kWght = gfx::SetFourByteTag('w', 'g', 'h', 't');
constexpr gfx::FourByteTag kSlnt = gfx::SetFourByteTag('s', 'l', 'n', 't');

std::string findInter()
{
    const gfx::FourByteTag axes[] = {kWght, kSlnt};
    std::string path = gfx::findInstalledFontWithAxes("Inter", axes);
    if (path.empty())
        throw std::runtime_error(
            "no Inter variable font with weight and slant axes is installed (fonts-inter-variable)");
    return path;
}
} // namespace

// Members are initialised in the order of their declaration, so interPath_ must stay declared
// before inter_, which is loaded from it.
LabelShaper::LabelShaper() : interPath_(findInter()), inter_(gfx::Typeface::MakeFromFile(interPath_))
{
    if (!inter_)
        throw std::runtime_error("cannot read " + interPath_);
}

std::shared_ptr<const gfx::Typeface> LabelShaper::typefaceAt(float weight) const
{
    const gfx::VariationCoordinate position[] = {{kWght, weight}, {kSlnt, 0}};
    return inter_->makeClone(position);
}

float LabelShaper::capHeight(const LabelFont& font) const
{
    gfx::FontMetrics metrics;
    gfx::Font(typefaceAt(font.weight), font.size).getMetrics(&metrics);
    return metrics.capHeight;
}

ShapedLabel LabelShaper::shapeAt(const std::string& text, const LabelFont& font, const LanguageFonts& language) const
{
    ShapedLabel label;
    // This typeface is kept for the whole call, because the runs are compared with it below to
    // tell fallback glyphs from Inter's.
    const auto typeface = typefaceAt(font.weight);
    // The fallback gets one of two weights: 600 and above asks for 700, anything lighter for 400.
    const gfx::FontStyle fallbackStyle{font.weight >= 600 ? 700 : 400, 5, gfx::FontSlant::Upright};
    const auto blob = gfx::shapeLine(text, gfx::Font(typeface, font.size), {}, gfx::kBidiDefaultLeftToRight,
                                     language.fallbackFamily, fallbackStyle);
    if (!blob)
        return label;
    const float tracking = language.tracked ? font.tracking : 0.0f;
    float shift = 0, fallbackTop = 0;
    std::size_t glyphCount = 0;
    for (const gfx::GlyphRun& run : blob->runs())
    {
        const bool fallback = run.font.getTypeface() != typeface;
        for (std::size_t i = 0; i < run.glyphs.size(); ++i, ++glyphCount)
        {
            gfx::Path glyph;
            run.font.getPath(run.glyphs[i], &glyph);
            // Glyphs without an outline, such as spaces, add nothing to the path but still count
            // for the tracking.
            if (glyph.isEmpty())
                continue;
            // The count runs on across the runs, so the spacing does not start again where the
            // font changes.
            shift = tracking * static_cast<float>(glyphCount);
            glyph.transform(gfx::Matrix::Translate(run.positions[i].x + shift, run.positions[i].y));
            if (fallback)
                fallbackTop = std::min(fallbackTop, glyph.getBounds().top);
            label.outline.addPath(glyph);
        }
    }
    // Five glyphs with a tracking of 0.5 add 2 to the advance. The max keeps the unsigned
    // subtraction from wrapping when there are no glyphs.
    label.width = blob->advance() + tracking * static_cast<float>(std::max<std::size_t>(glyphCount, 1) - 1);
    // y points downwards, so the smaller value is the higher one: a cap height of 7 and fallback
    // ink up to -9 give -9. Inter's own accents above the cap height do not count, which keeps its
    // lines evenly placed.
    label.top = std::min(-capHeight(font), fallbackTop);
    return label;
}

ShapedLabel LabelShaper::shape(const std::string& text, const LabelFont& font, const LanguageFonts& language,
                               float maxWidth) const
{
    const LabelFont scaled{font.weight, font.size * language.scale, font.tracking * language.scale};
    ShapedLabel label = shapeAt(text, scaled, language);
    if (label.width <= maxWidth || label.width <= 0)
        return label;
    const float fit = maxWidth / label.width;
    return shapeAt(text, {scaled.weight, scaled.size * fit, scaled.tracking * fit}, language);
}
