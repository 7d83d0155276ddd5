// Draws the window's static artwork from the generated drawing description and translation
// overlay, as the window shows it at 736 x 382 with the advanced pane open: backgrounds, group
// labels, the decorations and labels of every control and the labels of a few values, in the
// light and the dark theme, English and Arabic. The PNG files are for people to look at.
//
// Usage: zeb-drawing-render <ZevDrawing.json.gz> <0001_i18n.gz> <output folder>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Surface.h"
#include "product/HudRow.h"
#include "product/ParameterSpec.h"
#include "tools/drawing/Gzip.h"
#include "ui/foundation/ZevDrawingData.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <map>

namespace
{
using nlohmann::json;

// The value each choice shows in the picture: a mix of on and off.
const std::map<int, int> shownValues = {{0, 1}, {5, 0}, {6, 1}, {7, 0}, {8, 0}, {11, 1}, {17, 1}, {18, 0}, {19, 1}};
constexpr int shownHudColumn = 1;

// Drawn exactly as the window draws them, with nothing hidden.
void drawList(gfx::Canvas& canvas, const json& list, const std::string& style)
{
    juce::ZevDrawingData::makeDrawingList(list, style, {}).draw(&canvas);
}

const json& child(const json& node, const std::string& key)
{
    static const json none;
    return node.is_object() && node.contains(key) ? node.at(key) : none;
}

// Value artwork is centred in its rectangle by the size of its elements' bounds.
void drawCentred(gfx::Canvas& canvas, const json& list, const CanvasRect& box, const std::string& style)
{
    float width = 0, height = 0;
    for (const json& e : list)
    {
        const json& b = e.at("bounds");
        width = std::max(width, b.at(0).get<float>() + b.at(2).get<float>());
        height = std::max(height, b.at(1).get<float>() + b.at(3).get<float>());
    }
    const int save = canvas.save();
    canvas.translate(box.x + (box.width - width) / 2, box.y + (box.height - height) / 2);
    drawList(canvas, list, style);
    canvas.restoreToCount(save);
}

const json& valueLabel(const json& drawing, int parameter, int value, const std::string& code)
{
    const json& node = child(child(drawing.at("param-string-translations"), std::to_string(parameter)),
                             std::to_string(value));
    return node.contains(code) ? node.at(code) : child(node, "en");
}

// The value boxes that the controls themselves draw under their value labels, roughly, so that
// the labels are seen on what they will stand on: a switch that is on is filled, the selected
// button of a toggle outlined, a selector's box outlined.
void drawValueBox(gfx::Canvas& canvas, const ParameterSpec& spec, const CanvasRect& box, int value, bool dark)
{
    const ColourBytes c = colourBytes(accentColour(spec, dark));
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = gfx::ColorSetARGB(255, c.red, c.green, c.blue);
    const bool switchOn = spec.controlKind == ParameterControlKind::switchButton && spec.controlStyle == 4 &&
                          value != 0;
    if (spec.controlKind == ParameterControlKind::toggle)
        paint.style = gfx::PaintStyle::Stroke, paint.strokeWidth = 2,
        paint.color = (paint.color & 0xFFFFFFu) | 0xBF000000u;
    else if (spec.controlKind == ParameterControlKind::arrowSelector)
        paint.style = gfx::PaintStyle::Stroke, paint.strokeWidth = 1,
        paint.color = (paint.color & 0xFFFFFFu) | 0x80000000u;
    else if (!switchOn)
        return;
    const gfx::Rect r = gfx::Rect::MakeXYWH(box.x, box.y, box.width, box.height);
    canvas.drawRRect(gfx::RRect::MakeRectXY(r, spec.cornerRadius, spec.cornerRadius), paint);
}

void drawWindow(gfx::Canvas& canvas, const json& drawing, const std::string& code, const std::string& style)
{
    drawList(canvas, drawing.at("bg-adv"), style);
    drawList(canvas, child(drawing.at("clump-labels-adv"), code), style);
    drawList(canvas, drawing.at("bg"), style);
    drawList(canvas, child(drawing.at("clump-labels"), code), style);
    for (const ParameterSpec& spec : parameterSpecs)
    {
        const std::string index = std::to_string(spec.index);
        const int save = canvas.save();
        canvas.translate(spec.bounds.x, spec.bounds.y);
        drawList(canvas, child(drawing.at("param-bgs"), index), style);
        drawList(canvas, child(child(drawing.at("param-labels"), index), code), style);
        canvas.restoreToCount(save);
        if (const auto shown = shownValues.find(spec.index); shown != shownValues.end())
        {
            const auto value = static_cast<std::size_t>(shown->second);
            const CanvasRect box = value < spec.valueRects.size()
                                       ? spec.valueRects[value]
                                       : CanvasRect{spec.bounds.x + spec.valueArea.x, spec.bounds.y + spec.valueArea.y,
                                                    spec.valueArea.width, spec.valueArea.height};
            drawValueBox(canvas, spec, box, shown->second, style == "dark");
            drawCentred(canvas, valueLabel(drawing, spec.index, shown->second, code), box, style);
        }
    }
    const json& hud = child(child(child(drawing.at("hud-controls"), "0"), std::to_string(shownHudColumn)), code);
    drawCentred(canvas, hud, hudRowConfig.cells.at(0).bounds, "default");
}

void writePng(const std::shared_ptr<const gfx::Image>& image, const std::filesystem::path& file)
{
    std::vector<std::uint32_t> pixels(image->pixels().begin(), image->pixels().end());
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, image->width(), image->height(),
                                                                   image->width() * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: zeb-drawing-render <ZevDrawing.json.gz> <0001_i18n.gz> <output folder>\n";
        return 2;
    }
    try
    {
        json drawing = json::parse(gunzipFile(argv[1]));
        drawing.update(json::parse(gunzipFile(argv[2])), true);
        const std::filesystem::path out = argv[3];
        std::filesystem::create_directories(out);
        for (const std::string code : {"en", "ar"})
            for (const std::string style : {"default", "dark"})
            {
                const auto surface = gfx::Surface::MakeRaster(736, 382);
                drawWindow(*surface->getCanvas(), drawing, code, style);
                const auto file = out / ("drawing-" + code + "-" + (style == "dark" ? "dark" : "light") + ".png");
                writePng(surface->makeImageSnapshot(), file);
                std::cout << file.string() << '\n';
            }
    }
    catch (const std::exception& e)
    {
        std::cerr << "zeb-drawing-render: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
