// The painter's artwork from the drawing description: the parameter's background and label lists
// for the language and theme, read again only when they change, read-only lookups; the accent
// colour rule; the kind's hook after the layers.

#include "ui/controls/tests/PainterFixture.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace control_painter_layer_tests {

namespace
{
using Data = juce::ZebControl::Painter::Data;

Data dataFor(std::int32_t language, std::int32_t theme)
{
    Data data;
    data.language = language;
    data.theme = theme;
    return data;
}

// An empty list and a first element whose fill is 0 both give 0, which lets a Case use 0 as the
// colour it expects when there is no label.
std::uint32_t firstFill(const juce::ZevDrawingList& list)
{
    return list.elements.empty() ? 0u : list.elements.front().fillColour;
}
} // namespace

TEST(ControlPainterLayers, BackgroundAndLabelFollowTheLanguageAndTheme)
{
    struct Case
    {
        const char* name;
        std::int32_t language;
        std::int32_t theme;
        std::uint32_t background;
        std::uint32_t label; // 0: no label
    };
    const std::vector<Case> cases = {
        {"English, light", 0, 0, backgroundRed, labelGreen},
        {"English, theme 2 is light too", 0, 2, backgroundRed, labelGreen},
        {"English, dark", 0, 1, backgroundDarkBlue, labelGreen},
        {"French, light", 4, 0, backgroundRed, labelFrenchYellow},
        {"Portuguese without a label of its own shows the English one", 3, 0, backgroundRed, labelGreen},
        {"a language beyond the list shows the English label", 13, 1, backgroundDarkBlue, labelGreen},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PainterFixture fixture;
        fixture.painter->refreshLayers(dataFor(c.language, c.theme));
        EXPECT_EQ(fixture.painter->cachedLanguage, c.language);
        EXPECT_EQ(fixture.painter->cachedTheme, c.theme);
        EXPECT_EQ(firstFill(fixture.painter->backgroundLayer), c.background);
        EXPECT_EQ(firstFill(fixture.painter->labelLayer), c.label);
        // firstFill can't tell an empty list from a zero fill, but the element count can; it also
        // shows that a language's own label replaces the English one instead of joining it.
        EXPECT_EQ(fixture.painter->labelLayer.elements.size(), c.label == 0 ? 0u : 1u);
    }

    // Painted: the background square, then the label over it.
    PainterFixture fixture;
    fixture.painter->dataMover.staging = dataFor(0, 0);
    fixture.painter->publish();
    fixture.paintFrame();
    saveRaster(fixture.raster);
    EXPECT_EQ(fixture.raster.at(20, 20), backgroundRed);
    EXPECT_EQ(fixture.raster.at(25, 25), labelGreen);
    EXPECT_EQ(fixture.raster.alphaAt(32, 32), 0u);
}

TEST(ControlPainterLayers, LayersAreReadAtTheFirstPaintAndAgainOnlyWhenLanguageOrThemeChange)
{
    PainterFixture fixture;
    EXPECT_FALSE(fixture.painter->layersValid);
    EXPECT_TRUE(fixture.painter->backgroundLayer.elements.empty());
    // The cache starts at language 12 and theme 2; a painter for exactly those reads them too.
    fixture.painter->refreshLayers(dataFor(12, 2));
    // The wanted pair equals the cached one here, so comparing language and theme alone would skip
    // this first read; layersValid is what separates a cache never filled from one that is
    // current.
    EXPECT_TRUE(fixture.painter->layersValid);
    EXPECT_EQ(firstFill(fixture.painter->backgroundLayer), backgroundRed);

    // Another document with the same language and theme: the layers are not read again.
    fixture.description->storeJSON(std::make_shared<const nlohmann::json>(nlohmann::json::object()));
    // The document is now an empty object, so a second read would leave the background empty; red
    // still being there shows that the kept layers were used.
    fixture.painter->refreshLayers(dataFor(12, 2));
    EXPECT_EQ(firstFill(fixture.painter->backgroundLayer), backgroundRed);
    // Only the theme moves, from 2 to 1, which is enough to cause a read. It finds nothing in the
    // empty document, and the old red has to go instead of staying as a fallback.
    fixture.painter->refreshLayers(dataFor(12, 1));
    EXPECT_TRUE(fixture.painter->backgroundLayer.elements.empty());

    // Without a Data, the newest published one.
    fixture.description->storeJSON(std::make_shared<const nlohmann::json>(painterDescription()));
    // At this point the cache holds 12 and 1 with empty layers. The published 0 and 0 differ from
    // it, so the call without an argument has to read the restored document.
    fixture.painter->dataMover.staging = dataFor(0, 0);
    fixture.painter->publish();
    fixture.painter->refreshLayers();
    EXPECT_EQ(firstFill(fixture.painter->labelLayer), labelGreen);
}

TEST(ControlPainterLayers, AParameterWithoutEntriesGetsEmptyLayersAndTheDocumentStaysAsItWas)
{
    PainterFixture fixture;
    // Changed after the fixture has built its painter: the lookup has to use the index the spec
    // holds at the time of the refresh.
    fixture.spec.index = 2;
    fixture.painter->refreshLayers(dataFor(0, 0));
    EXPECT_TRUE(fixture.painter->backgroundLayer.elements.empty());
    EXPECT_TRUE(fixture.painter->labelLayer.elements.empty());
    // A lookup through nlohmann's non-const operator[] would insert null for a missing key;
    // comparing with a newly built description would show such an insertion.
    EXPECT_EQ(*fixture.description->getDocument(0), painterDescription());
}

TEST(ControlPainterLayers, TheKindsHookRunsAfterTheLayersWithTheNewestData)
{
    struct HookPainter : juce::ZebControl::Painter
    {
        using Painter::Painter;
        void paintKind(gfx::Canvas*, const Data& data) override
        {
            values.push_back(data.value);
            // Sampled inside the hook, not after paint returns, so red here means the background
            // was already on the raster when the hook ran.
            backgroundAtHook = raster->at(20, 20);
        }
        gfxtest::Raster* raster = nullptr;
        std::vector<float> values;
        std::uint32_t backgroundAtHook = 0;
    };
    PainterFixture fixture;
    HookPainter painter(fixture.component, 7, &fixture.spec, 0.5f, fixture.description);
    painter.raster = &fixture.raster;
    painter.paint(&fixture.raster.canvas());
    painter.dataMover.staging.value = 0.75f;
    painter.publish();
    painter.paint(&fixture.raster.canvas());
    // One entry for each paint: first the value given to the constructor, then the one published
    // between the two paints.
    EXPECT_EQ(painter.values, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(painter.backgroundAtHook, backgroundRed);
}

// Number boxes of styles 1, 9 and 11 and sliders of styles 1 and 11 take the parameter's colour,
// the dark one for theme 1 and the light one for themes 0 and 2; the other rows get white.
// Transparency clears the alpha byte and keeps the colour, so 0xFF80FF00 becomes 0x0080FF00.
TEST(ControlPainter, TheAccentColourIsTheParametersOnlyForAccentedSlidersAndNumberBoxes)
{
    struct Case
    {
        ParameterControlKind kind;
        std::int32_t style;
        std::int32_t theme;
        bool transparent;
        std::uint32_t expected;
    };
    ParameterSpec spec = parameterSpecs[12];
    spec.lightColour = colourFromBytes(0x10, 0x20, 0x30);
    // As bytes the channels are 0x80, 0xFF and 0x00, hence 0xFF80FF00 in the opaque rows of theme
    // 1.
    spec.darkColour = {0.5f, 1.5f, -0.25f}; // 127.5 rounds to 128; out of range clamps
    using Kind = ParameterControlKind;
    for (const Case& c : std::vector<Case>{
             {Kind::numberBox, 9, 1, false, 0xFF80FF00u},
             {Kind::numberBox, 9, 0, false, 0xFF102030u},
             {Kind::numberBox, 1, 2, false, 0xFF102030u},
             {Kind::numberBox, 11, 1, true, 0x0080FF00u},
             {Kind::numberBox, 2, 1, false, 0xFFFFFFFFu},
             {Kind::slider, 1, 0, false, 0xFF102030u},
             {Kind::slider, 11, 1, false, 0xFF80FF00u},
             {Kind::slider, 9, 0, false, 0xFFFFFFFFu},
             {Kind::toggle, 1, 0, false, 0xFFFFFFFFu},
             {Kind::toggle, 1, 0, true, 0x00FFFFFFu},
         })
    {
        spec.controlKind = c.kind;
        spec.controlStyle = c.style;
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.style);
        EXPECT_EQ(juce::ZebControl::Painter::accentColour(spec, c.theme, c.transparent), c.expected);
    }
}

}  // namespace control_painter_layer_tests
