/*
 * Holds the table of visualisation areas and decides by geometry alone which of them belong to the
 * strip. Each row goes through one helper that supplies the values common to all areas, so the
 * table states just what differs.
 */
#include "product/SketchLayouts.h"

#include "product/WindowRects.h"

namespace
{
SketchLayout area(std::int32_t id, std::int32_t parameter, bool showsParameter, const char* displayName,
                  const char* key, const char* manualAnchor, CanvasRect bounds, ColourRGB primary, ColourRGB secondary,
                  std::int32_t panel, std::int32_t focusParameter)
{
    // Designated initialisers must follow the declaration order of SketchLayout, so a field moved
    // there must move here too.
    return {.id = id,
            .parameter = parameter,
            .showsParameter = showsParameter,
            .displayName = displayName,
            .key = key,
            .manualAnchor = manualAnchor,
            .bounds = bounds,
            .layerFlag = true,
            .primaryColour = primary,
            .secondaryColour = secondary,
            .paneFlag = false,
            .panel = panel,
            .label = "",
            .controlParameters = {},
            .reservedIndex = -1,
            .reservedMap = {},
            .focusParameter = focusParameter,
            .hasFocusParameter = true};
}

bool liesWithin(const CanvasRect& inner, const CanvasRect& outer)
{
    // Compares all four edges; touching edges count as inside, so a rectangle lies within itself.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
} // namespace

// The id is given twice in each row, as map key and as first argument, and nothing checks that
// they agree. The focus parameter can differ from the sketch's own: the stereo field has parameter
// 0, which it does not show, but is anchored at 4.
const ProductMap<std::int32_t, SketchLayout> sketchLayouts = {
    {0, area(0, 0, false, "Stereo Field", "StereoField", "viz-stereo-spectroscope", {120, 0, 250, 250},
             colourFromBytes(26, 79, 133), colourFromBytes(89, 155, 223), 0, 4)},
    {1, area(1, 10, true, "Output Level", "OutputLevel", "", {370, 120, 88, 150}, colourFromBytes(118, 135, 152),
             colourFromBytes(118, 135, 152), 0, 10)},
    {2, area(2, 0, false, "Sidebar", "Sidebar", "", {462, 64, 54, 54}, colourFromBytes(255, 255, 255),
             colourFromBytes(255, 255, 255), 1, 0)},
};

bool isStripSketch(const SketchLayout& layout)
{
    return liesWithin(layout.bounds, stripBounds);
}
