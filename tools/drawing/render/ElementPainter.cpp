/*
 * Paints drawing elements held as JSON onto a canvas in list order, so later ones cover earlier
 * ones. For each element a style is chosen and the path built once; then comes either the shadow
 * pass or the plain fill, and last the stroke. Points, shake and blur belong to the element and
 * hold for whichever style is chosen, while fill, dash, shadow and stroke belong to the style. A
 * required value that is missing or has the wrong type throws out of the whole call.
 */
#include "tools/drawing/render/ElementPainter.h"

#include "platform/gfx/MaskFilter.h"
#include "platform/gfx/PathEffect.h"
#include "platform/gfx/Shader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using nlohmann::json;

gfx::Path pathOf(const json& element)
{
    std::vector<gfx::Point> points;
    for (const json& p : element.value("sk_pts", json::array()))
        points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    const std::vector<std::uint8_t> verbs = element.value("sk_verbs", std::vector<std::uint8_t>{});
    return gfx::Path::FromArrays(points, verbs);
}

gfx::Paint basePaint(const json& element, const json& style)
{
    gfx::Paint paint;
    paint.antiAlias = true;
    if (const auto dash = style.find("dash"); dash != style.end())
        paint.pathEffect = gfx::PathEffect::Dash(dash->at(0).get<std::vector<float>>(), dash->at(1).get<float>());
    // A paint holds one path effect, so shake replaces a dash set just above.
    if (const auto shake = element.find("shake"); shake != element.end())
        paint.pathEffect = gfx::PathEffect::Discrete(shake->at(0).get<float>(), shake->at(1).get<float>());
    return paint;
}

// With shadowed set, a solid fill is skipped and only a gradient is painted. Blur is applied here
// alone, so it does not soften the stroke.
void drawFill(gfx::Canvas& canvas, const gfx::Path& path, const json& element, const json& style, bool shadowed)
{
    const auto fill = style.find("fill");
    if (fill == style.end())
        return;
    gfx::Paint paint = basePaint(element, style);
    if (const auto blur = element.find("blur"); blur != element.end())
        paint.maskFilter = gfx::MaskFilter::Blur(blur->at(0).get<float>() / 3);
    const std::string kind = fill->at(0).get<std::string>();
    if (kind == "f" && !shadowed)
        paint.color = fill->at(1).get<std::uint32_t>();
    else if (kind == "g")
    {
        // A gradient has two stops, each a colour followed by its point: ["g", [[colour, [x, y]],
        // [colour, [x, y]]]].
        const json& stops = fill->at(1);
        const auto point = [](const json& p) { return gfx::Point{p.at(0).get<float>(), p.at(1).get<float>()}; };
        paint.shader = gfx::Shader::LinearGradient(point(stops.at(0).at(1)), point(stops.at(1).at(1)),
                                                   stops.at(0).at(0).get<std::uint32_t>(),
                                                   stops.at(1).at(0).get<std::uint32_t>());
    }
    else
        return;
    canvas.drawPath(path, paint);
}

void drawElement(gfx::Canvas& canvas, const json& element, const std::string& styleName)
{
    // An element without the named style must have "default", otherwise at() throws.
    const json& style = element.contains(styleName) ? element.at(styleName) : element.at("default");
    const gfx::Path path = pathOf(element);
    if (const auto shadow = style.find("shadow"); shadow != style.end())
    {
        const json& clip = shadow->at(2);
        // The saved state confines the clip to the gradient and the shadow, so the stroke below is
        // drawn unclipped.
        const int save = canvas.save();
        canvas.clipRect(gfx::Rect::MakeXYWH(clip.at(0).get<float>(), clip.at(1).get<float>(), clip.at(2).get<float>(),
                                            clip.at(3).get<float>()),
                        gfx::ClipOp::Intersect, true);
        drawFill(canvas, path, element, style, true);
        const float opacity = std::clamp(shadow->at(1).get<float>(), 0.0f, 1.0f);
        gfx::Paint paint;
        paint.antiAlias = true;
        // The opacity replaces any alpha in the stored colour: 0.5 rounds to 128, so 0xFF102030
        // becomes 0x80102030. The clamp above keeps the alpha within one byte.
        paint.color = (shadow->at(3).get<std::uint32_t>() & 0xFFFFFFu) |
                      static_cast<std::uint32_t>(std::lround(opacity * 255)) << 24;
        paint.maskFilter = gfx::MaskFilter::Blur(
            gfx::RadiusToSigma(static_cast<float>(shadow->at(0).get<int>()) * 0.5f));
        // Drawn after the gradient, so the shadow lies over it.
        canvas.drawPath(path, paint);
        canvas.restoreToCount(save);
    }
    else
        drawFill(canvas, path, element, style, false);
    if (const auto stroke = style.find("stroke"); stroke != style.end())
    {
        gfx::Paint paint = basePaint(element, style);
        paint.style = gfx::PaintStyle::Stroke;
        paint.color = stroke->at(0).get<std::uint32_t>();
        paint.strokeWidth = stroke->at(1).get<float>();
        canvas.drawPath(path, paint);
    }
}
} // namespace

void drawElements(gfx::Canvas& canvas, const json& list, const std::string& styleName)
{
    // Anything but an array, such as null for an absent list, draws nothing.
    if (list.is_array())
        for (const json& element : list)
            drawElement(canvas, element, styleName);
}
