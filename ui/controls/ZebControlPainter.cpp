/*
 * Paints a control from the newest published Data. Each paint takes that Data once, draws the
 * hover brackets, then opens a saved canvas state for the lock hatch, the cached artwork and the
 * kind's own drawing, and finally advances the animations. Paths and artwork are kept between
 * paints: the paths are built once from the spec, the artwork again when language or theme change.
 * Fade amounts come partly from Data and partly from the animation records.
 */
#include "ui/controls/ZebControlPainter.h"

#include "platform/gfx/Canvas.h"
#include "ui/controls/ZebLockHatch.h"
#include "ui/foundation/ZevDrawingData.h"

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace juce
{
namespace
{
enum : std::size_t
{
    hoverFade = 5,
    tapFlash = 6,
    requiredAnimations = 6,
};

// A control with a partner on either side of a range is not stand-alone; paint then leaves out the
// fade layer and the background and label artwork.
bool isStandAlone(const ParameterSpec& spec)
{
    return spec.rangeUpperPartner == -1 && spec.rangeLowerPartner == -1;
}

ColourBytes parameterColour(const ParameterSpec& spec, std::int32_t theme)
{
    return colourBytes(::accentColour(spec, theme == 1));
}

gfx::Color withAlpha(ColourBytes colour, float alpha)
{
    // Clamped first so that the result fits a byte, then rounded: 0.65 gives 165.75 and so 166.
    const auto a = static_cast<unsigned>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return gfx::ColorSetARGB(a, colour.red, colour.green, colour.blue);
}

gfx::Paint hairline(gfx::Color colour)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = colour;
    paint.style = gfx::PaintStyle::Stroke;
    paint.strokeWidth = 1.0f;
    return paint;
}

// The four corner brackets around the rectangle, each 5 units along x and 6 along y.
gfx::Path hoverBrackets(const CanvasRect& r)
{
    const float x = r.x, y = r.y, w = r.width, h = r.height;
    gfx::Path path;
    path.moveTo(x + 5, y).lineTo(x, y).lineTo(x, y + 6);
    path.moveTo(x, y + h - 6).lineTo(x, y + h).lineTo(x + 5, y + h);
    path.moveTo(x + w, y + h - 6).lineTo(x + w, y + h).lineTo(x + w - 5, y + h);
    path.moveTo(x + w - 5, y).lineTo(x + w, y).lineTo(x + w, y + 6);
    return path;
}
} // namespace

ZebControl::Painter::Painter(ZebSkiaComponent& component, std::size_t animationCount,
                             const ParameterSpec* parameterSpec, float initialValue,
                             std::shared_ptr<ZevDrawingJSON> drawingDescription)
    : animations(animationCount), scaffold(*component.scaffold), spec(parameterSpec),
      drawing(std::move(drawingDescription))
{
    // Checked before the records are set up below, since operator[] does no range check.
    if (animations.size() < requiredAnimations)
        throw std::invalid_argument("a control painter needs at least six animations");
    dataMover.staging.value = initialValue;
    // Published at once, so the first paint already finds the initial value.
    publish();
    animations[hoverFade].setDuration(500.0f);
    animations[1].animateFromStart = false;
    animations[3].animateFromStart = false;
    for (SketchTransition& animation : animations)
        animation.start();
}

std::pair<const ZebControl::Painter::Data*, bool> ZebControl::Painter::takeData()
{
    const Data* data = dataMover.take();
    // A new publication is recognised by its address. Each call moves lastData on, so a
    // publication counts as fresh only once.
    const bool fresh = data != lastData;
    lastData = data;
    return {data, fresh};
}

void ZebControl::Painter::paint(gfx::Canvas* canvas)
{
    const auto [data, fresh] = takeData();
    if (fresh && data->text)
        for (TextLineSet& set : data->text->sets)
            set.opacity = 1.0f - 0.25f * data->inactiveAmount;
    const ColourBytes colour = parameterColour(*spec, data->theme);

    // Drawn before the fade layer is opened, so neither the inactive fade nor the tap flash dims
    // the brackets.
    paintHoverMarkers(*canvas, *data, colour);

    const int saved = canvas->save();
    if (isStandAlone(*spec))
    {
        const float opacity = fadeOpacity(*data);
        // Drawing into a layer fades overlapping parts as one picture. At full opacity the layer
        // is left out, and control style 3 gets none at all.
        if (opacity != 1.0f && spec->controlStyle != 3)
            canvas->saveLayerAlpha(opacity);
    }
    if (data->lockable && data->locked)
        paintLockHatch(*canvas, colour);
    if (isStandAlone(*spec))
    {
        // Handing over the Data already taken spares a second takeData within the same paint.
        refreshLayers(*data);
        backgroundLayer.draw(canvas);
        labelLayer.draw(canvas);
    }
    paintKind(canvas, *data);
    for (SketchTransition& animation : animations)
        animation.advance();
    // Restores to the saved count, which closes the fade layer too if one was opened.
    canvas->restoreToCount(saved);
}

void ZebControl::Painter::paintHoverMarkers(gfx::Canvas& canvas, const Data& data, ColourBytes colour)
{
    if (!data.hoverMarkers)
        return;
    hoverAmount = animations[hoverFade].follow(hoverAmount, data.hovered ? 1.0f : 0.0f);
    if (!hoverMarkerPathBuilt)
    {
        hoverMarkerPath = hoverBrackets(spec->focusRect);
        hoverMarkerPathBuilt = true;
    }
    // The brackets reach at most 0.65 opacity, when the hover fade is complete.
    canvas.drawPath(hoverMarkerPath, hairline(withAlpha(colour, hoverAmount * 0.65f)));
}

float ZebControl::Painter::fadeOpacity(const Data& data) const
{
    const SketchTransition& flash = animations.at(tapFlash);
    // The square root makes the dip quick and the return slow: opacity is 1 at progress 0, down to
    // 0.5 at 0.25 and back to 1 at 1. The inactive fade multiplies this by as little as 0.4, so
    // both together can reach 0.2.
    const float tap = flash.running.load()
                          ? 1.0f - 0.5f * std::sin(std::numbers::pi_v<float> * std::sqrt(flash.progress.load()))
                          : 1.0f;
    return tap * (1.0f - 0.6f * data.inactiveAmount);
}

void ZebControl::Painter::paintLockHatch(gfx::Canvas& canvas, ColourBytes colour)
{
    if (!hatchBuilt)
    {
        hatchPath = lockHatchPath(*spec);
        hatchBuilt = true;
    }
    canvas.drawPath(hatchPath, hairline(lockHatchColour(colour)));
}

void ZebControl::Painter::refreshLayers(const std::optional<Data>& given)
{
    const Data data = given ? *given : *takeData().first;
    // Value changes alone end here; only another language or theme is worth reading the artwork
    // again.
    if (layersValid && data.language == cachedLanguage && data.theme == cachedTheme)
        return;
    cachedLanguage = data.language;
    cachedTheme = data.theme;
    layersValid = true;

    const std::string style = data.theme == 1 ? "dark" : "default";
    const std::string index = std::to_string(spec->index);
    const std::set<int> noHiddenParameters;
    // Kept in a local because root refers into it until both lists are built. A language without a
    // document falls back to a null JSON value.
    const ZevDrawingJSON::Document document = drawing->getDocument(data.language);
    static const nlohmann::json nothing;
    const nlohmann::json& root = document ? *document : nothing;
    backgroundLayer = ZevDrawingData::makeDrawingList(ZevDrawingData::find(root, {"param-bgs", index}), style,
                                                      noHiddenParameters);
    labelLayer = ZevDrawingData::makeDrawingList(
        ZevDrawingData::findInLanguage(root, {"param-labels", index}, data.language), style, noHiddenParameters);
}

std::uint32_t ZebControl::Painter::accentColour(const ParameterSpec& s, std::int32_t theme, bool transparent)
{
    const int style = s.controlStyle;
    const bool showsAccent = (s.controlKind == ParameterControlKind::numberBox &&
                              (style == 1 || style == 9 || style == 11)) ||
                             (s.controlKind == ParameterControlKind::slider && (style == 1 || style == 11));
    const ColourBytes c = showsAccent ? parameterColour(s, theme) : ColourBytes{255, 255, 255, 255};
    // Red, green and blue are the same in both cases, so the transparent colour differs from the
    // opaque one in alpha alone.
    return gfx::ColorSetARGB(transparent ? 0u : 255u, c.red, c.green, c.blue);
}
} // namespace juce
