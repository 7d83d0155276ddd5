/*
 * Resolves the rectangle references of the artwork source, either four numbers or a name, against
 * the product's layout tables. canvasRects answers in canvas coordinates, controlRects with the
 * control's own corner as the origin. Both return a list, since "values" can stand for several
 * rectangles, and both throw when a name matches nothing.
 */
#include "tools/drawing/CanvasRefs.h"

#include "product/HudRow.h"
#include "product/SketchLayouts.h"
#include "product/ToolbarItems.h"
#include "product/WindowRects.h"

#include <map>
#include <stdexcept>
#include <string>

namespace
{
CanvasRect literal(const nlohmann::json& r)
{
    return {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
}

// "<word> <number>" split into the word and the number; -1 without a number.
std::pair<std::string, int> splitName(const std::string& name)
{
    // The name is split at its first space, so "sketch 3" gives "sketch" and 3.
    const std::size_t space = name.find(' ');
    if (space == std::string::npos)
        return {name, -1};
    return {name.substr(0, space), std::stoi(name.substr(space + 1))};
}
} // namespace

CanvasRect valueAreaOnCanvas(const ParameterSpec& spec)
{
    // The value area is stored relative to its control: an area at x 8 in a control at x 100 lies
    // at 108 on the canvas.
    return {spec.bounds.x + spec.valueArea.x, spec.bounds.y + spec.valueArea.y, spec.valueArea.width,
            spec.valueArea.height};
}

std::vector<CanvasRect> canvasRects(const nlohmann::json& reference)
{
    if (reference.is_array())
        return {literal(reference)};
    static const std::map<std::string, CanvasRect> panels = {
        {"window", {0, 0, 736, 382}}, {"mainPanel", mainPanelBounds},     {"advancedPane", advancedPaneBounds},
        {"strip", stripBounds},       {"mainToolbar", mainToolbarBounds}, {"banner", bannerBounds},
        {"hud", hudRowConfig.bounds},
    };
    const auto [word, number] = splitName(reference.get<std::string>());
    // Without a number the name must be one of the panels, so "sketch" on its own throws here.
    if (number < 0)
    {
        const auto found = panels.find(word);
        if (found == panels.end())
            throw std::out_of_range("no canvas rectangle named " + word);
        return {found->second};
    }
    if (word == "sketch")
        return {sketchLayouts.at(number).bounds};
    if (word == "toolbarItem")
        return {toolbarItems.at(number).bounds};
    if (word == "control")
        return {parameterSpecs.at(static_cast<std::size_t>(number)).bounds};
    if (word == "value")
        return {valueAreaOnCanvas(parameterSpecs.at(static_cast<std::size_t>(number)))};
    // A panel name with a number, such as "window 2", also ends here.
    throw std::out_of_range("no canvas rectangle named " + word);
}

std::vector<CanvasRect> controlRects(const nlohmann::json& reference, const ParameterSpec& spec)
{
    if (reference.is_array())
        return {literal(reference)};
    const std::string name = reference.get<std::string>();
    if (name == "control")
        return {{0, 0, spec.bounds.width, spec.bounds.height}};
    if (name == "value")
        return {spec.valueArea};
    if (name == "values")
    {
        std::vector<CanvasRect> rects;
        // Unlike valueArea, the value rectangles are stored in canvas coordinates, so the
        // control's position is taken off: x 130 in a control at 100 becomes 30. A parameter
        // without them gives an empty list.
        for (const CanvasRect& r : spec.valueRects)
            rects.push_back({r.x - spec.bounds.x, r.y - spec.bounds.y, r.width, r.height});
        return rects;
    }
    throw std::out_of_range("no control rectangle named " + name);
}
