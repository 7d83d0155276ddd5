#pragma once

// The window's visualisation areas, by sketch id.

#include "product/CanvasTypes.h"
#include "product/ProductMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SketchLayout
{
    std::int32_t id;
    // Shown, normalised, when showsParameter is set; such a sketch takes no part in mouse hit-testing.
    std::int32_t parameter;
    bool showsParameter;
    std::string displayName;
    // The display name without blanks.
    std::string key;
    // Appended with "#" to the manual address by "Show in Plugin Manual".
    std::string manualAnchor;
    // Where the sketch is drawn; its size is the sketch's drawing size.
    CanvasRect bounds;
    // Initial value of the flag every drawing layer of the sketch receives.
    bool layerFlag;
    ColourRGB primaryColour;
    ColourRGB secondaryColour;
    // With panel 4: also tested against the visible part of the sliding advanced pane.
    bool paneFlag;
    // With 4 the sketch follows the slide offset of the advanced pane.
    std::int32_t panel;
    std::string label;
    // Parameters of the sketch-driven controls that belong to this sketch.
    std::vector<std::int32_t> controlParameters;
    std::int32_t reservedIndex;
    std::map<std::int32_t, std::int32_t> reservedMap;
    // With hasFocusParameter: the control that anchors the sketch in keyboard focus traversal.
    std::int32_t focusParameter;
    bool hasFocusParameter;
};

extern const ProductMap<std::int32_t, SketchLayout> sketchLayouts;

// A sketch whose rectangle lies wholly inside the strip is drawn as part of the strip.
bool isStripSketch(const SketchLayout& layout);
