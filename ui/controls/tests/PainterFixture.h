#pragma once

// A control painter on its own, for a 40 x 40 control whose value area lies 4 in from every side,
// with hover brackets at (10.5, 10.5, 19, 19) in pure blue, over a small drawing description of
// its own, painting into a raster.

#include "platform/gfx/tests/Raster.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

// Parameter 1's background: an 6 x 6 square at (18, 18), red (dark style: blue); its English
// label: a 4 x 4 green square at (24, 24); a French label; nothing for parameter 2.
nlohmann::json painterDescription();
inline constexpr std::uint32_t backgroundRed = 0xFFFF0000u, backgroundDarkBlue = 0xFF0000FFu, labelGreen = 0xFF00FF00u,
                               labelFrenchYellow = 0xFFFFFF00u;

struct PainterFixture
{
    static constexpr float initialValue = 0.25f;

    PainterFixture();
    // The owner's frame update of every record.
    void settle();
    // Clears the raster and paints one frame.
    void paintFrame();

    juce::ScopedJuceInitialiser_GUI gui;
    ParameterSpec spec;
    std::shared_ptr<juce::ZevDrawingJSON> description;
    juce::ZebSkiaComponent component;
    std::shared_ptr<juce::ZebControl::Painter> painter;
    gfxtest::Raster raster{40, 40};
};
