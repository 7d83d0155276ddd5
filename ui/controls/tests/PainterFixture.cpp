/*
 * Builds a control painter over a small drawing description and paints it into a raster. The
 * description is dumped to JSON text, gzipped and loaded through ZevDrawingJSON before the painter
 * receives it. Tests then run settle() for the animation records and paintFrame() for the pixels.
 */
#include "ui/controls/tests/PainterFixture.h"

#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <string>

namespace
{
nlohmann::json styledSquare(float x, float y, float size, std::uint32_t colour, std::uint32_t darkColour)
{
    nlohmann::json element = squareElement(x, y, size, colour);
    element["dark"] = {{"fill", {"f", darkColour}}};
    return element;
}

ParameterSpec fixtureSpec()
{
    // Fields not set below keep the values of the product's parameter 1.
    ParameterSpec spec = parameterSpecs[1];
    spec.bounds = {0, 0, 40, 40};
    spec.valueArea = {4, 4, 32, 32};
    spec.focusRect = {10.5f, 10.5f, 19, 19};
    spec.lightColour = {0, 0, 1};
    spec.darkColour = {0, 0, 1};
    return spec;
}
} // namespace

nlohmann::json painterDescription()
{
    return {
        {"param-bgs", {{"1", {styledSquare(18, 18, 6, backgroundRed, backgroundDarkBlue)}}}},
        {"param-labels",
         {{"1",
           {{"en", {squareElement(24, 24, 4, labelGreen)}}, {"fr", {squareElement(24, 24, 4, labelFrenchYellow)}}}}}}};
}

// The painter takes the address of spec and uses component and description, so all three must stay
// declared before it.
PainterFixture::PainterFixture()
    : spec(fixtureSpec()), description([] {
          const std::string bytes = gzipped(painterDescription().dump());
          return std::make_shared<juce::ZevDrawingJSON>(bytes.data(), bytes.size());
      }()),
      painter(std::make_shared<juce::ZebControl::Painter>(component, 7, &spec, initialValue, description))
{
}

void PainterFixture::settle()
{
    for (SketchTransition& record : painter->animations)
        record.frameUpdate();
}

void PainterFixture::paintFrame()
{
    // The raster outlives the frame; without clearing, translucent pixels would build up.
    raster.canvas().clear(gfx::kColorTransparent);
    painter->paint(&raster.canvas());
}
