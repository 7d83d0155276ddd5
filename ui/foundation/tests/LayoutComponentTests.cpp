// The panel backdrop drawn from the drawing description: which of its two lists a change of
// language, theme or hidden parameters rebuilds, told by the pixels it paints.

#include "product/Languages.h"
#include "ui/foundation/ZebLayoutComponent.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"
#include "ui/foundation/tests/support/ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace layout_component_tests {

namespace
{
using juce::ZebLayoutComponent;
using nlohmann::json;

constexpr int english = 0, portuguese = 3, french = 4, italian = 5;
constexpr int light = 0, dark = 1;
// Which of two descriptions a list was built from: the one stored before the change or after it.
constexpr int before = 0, after = 1;

// Background, labels and the square shown only while parameters 5 and 6 are both hidden, side by
// side in a 30 x 10 component.
constexpr int backgroundX = 5, labelX = 15, hiddenOnlyX = 25;

// A colour for every list of every description, style and language, so that a pixel tells what
// its list was built from. Byte values are apart enough to never meet.
std::uint32_t colourOf(int document, int theme, int languageByte)
{
    return 0xFF000000u | std::uint32_t(document == after ? 0xC0 : 0x40) << 16 |
           std::uint32_t(theme == dark ? 0xC0 : 0x40) << 8 | std::uint32_t(languageByte);
}

constexpr int backgroundByte = 0x10;
int labelByte(int language)
{
    return 0x20 + 0x20 * language;
}

// A square at x in its light colour, with a dark style of its own.
json styledSquare(float x, std::uint32_t lightColour, std::uint32_t darkColour)
{
    json element = squareElement(x, 0, 10, lightColour);
    element["dark"] = {{"fill", {"f", darkColour}}};
    return element;
}

json fixtureDocument(int document)
{
    json hiddenOnly = styledSquare(20, colourOf(document, light, 0x08), colourOf(document, dark, 0x08));
    hiddenOnly["hideIfParametersVisible"] = {5, 6};
    json labels = json::object();
    // The first description's Italian labels are an empty list.
    for (const int language : {english, french, italian})
        labels[std::string(languageCode(language))] = language == italian && document == before
                                                          ? json::array()
                                                          : json{styledSquare(
                                                                10, colourOf(document, light, labelByte(language)),
                                                                colourOf(document, dark, labelByte(language)))};
    return {{"bg",
             {styledSquare(0, colourOf(document, light, backgroundByte), colourOf(document, dark, backgroundByte)),
              hiddenOnly}},
            {"clump-labels", labels}};
}

void storeDocument(ZebLayoutComponent& layout, int document)
{
    layout.drawingData->description->storeJSON(std::make_shared<const json>(fixtureDocument(document)));
}

juce::Image painted(ZebLayoutComponent& layout)
{
    juce::Image image(juce::Image::ARGB, layout.getWidth(), layout.getHeight(), true);
    juce::Graphics g(image);
    layout.paintEntireComponent(g, false);
    return image;
}

std::uint32_t pixelAt(const juce::Image& image, int x)
{
    return image.getPixelAt(x, 5).getARGB();
}

// A layout of the main panel, or of the advanced pane, showing the first description, painted once.
std::unique_ptr<ZebLayoutComponent> paintedLayout(int language, int theme, bool advanced = false)
{
    auto layout = std::make_unique<ZebLayoutComponent>(language, theme, advanced);
    layout->setBounds(0, 0, 30, 10);
    // Any translation overlay is merged now, before the fixtures replace the document.
    layout->drawingData->getDocument(french);
    storeDocument(*layout, before);
    painted(*layout);
    return layout;
}

struct RebuildCase
{
    const char* name;
    int startLanguage;
    int startTheme;
    ZebLayoutComponent::Data changed;
    int backgroundFrom;
    int labelsFrom;
};

// After the first paint the second description replaces the first; what the next paint shows
// tells which lists the change rebuilt.
TEST(LayoutComponent, AChangeRebuildsOnlyTheListsItConcerns)
{
    JuceDesktop desktop;
    const RebuildCase cases[] = {
        {"language", english, light, {french, light, {}}, before, after},
        {"theme", english, light, {english, dark, {}}, after, after},
        {"back to light", french, dark, {french, light, {}}, after, after},
        {"hidden parameters", english, light, {english, light, {3}}, after, after},
        {"nothing", french, dark, {french, dark, {}}, before, before},
        // An empty list is built again at every paint.
        {"labels the first description lacks", italian, light, {italian, light, {}}, before, after},
    };
    for (const RebuildCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto layout = paintedLayout(c.startLanguage, c.startTheme);
        storeDocument(*layout, after);
        layout->dataMover.staging = c.changed;
        layout->dataMover.publish();
        const juce::Image image = painted(*layout);

        EXPECT_EQ(pixelAt(image, backgroundX), colourOf(c.backgroundFrom, c.changed.theme, backgroundByte));
        EXPECT_EQ(pixelAt(image, labelX), colourOf(c.labelsFrom, c.changed.theme, labelByte(c.changed.language)));
        EXPECT_EQ(layout->current.language, c.changed.language);
        EXPECT_EQ(layout->current.theme, c.changed.theme);
        EXPECT_EQ(layout->current.hidden, c.changed.hidden);
    }
}

// A language the description has no labels for (its translation overlay could not be read) paints
// the English labels, never none.
TEST(LayoutComponent, ALanguageWithoutLabelsPaintsTheEnglishOnes)
{
    JuceDesktop desktop;
    const auto layout = paintedLayout(portuguese, dark);
    const juce::Image image = painted(*layout);
    EXPECT_EQ(pixelAt(image, backgroundX), colourOf(before, dark, backgroundByte));
    EXPECT_EQ(pixelAt(image, labelX), colourOf(before, dark, labelByte(english)));
    EXPECT_FALSE(layout->labels.elements.empty());
}

// The square that asks to be hidden while parameter 5 or 6 is visible shows exactly while both
// are hidden, as the hidden set changes back and forth.
TEST(LayoutComponent, HiddenParameterChangesDecideWhatShowsWhileTheirParametersAreHidden)
{
    JuceDesktop desktop;
    const auto layout = paintedLayout(english, light);
    const struct
    {
        std::set<int> hidden;
        bool shown;
    } steps[] = {{{5}, false}, {{5, 6}, true}, {{5, 6, 9}, true}, {{6}, false}, {{}, false}, {{6, 5}, true}};
    EXPECT_EQ(painted(*layout).getPixelAt(hiddenOnlyX, 5).getAlpha(), 0);
    for (const auto& step : steps)
    {
        layout->dataMover.staging.hidden = step.hidden;
        layout->dataMover.publish();
        const juce::Image image = painted(*layout);
        EXPECT_EQ(pixelAt(image, hiddenOnlyX), step.shown ? colourOf(before, light, 0x08) : 0u)
            << step.hidden.size() << " hidden";
        EXPECT_EQ(pixelAt(image, backgroundX), colourOf(before, light, backgroundByte));
    }
}

// The advanced pane draws its own background and labels; it has no English labels, and its
// empty label list is built again at every paint until a language that has labels comes.
TEST(LayoutComponent, TheAdvancedPaneDrawsItsOwnKeys)
{
    JuceDesktop desktop;
    const auto layout = paintedLayout(english, light, true);
    json document = fixtureDocument(before);
    document["bg-adv"] = {squareElement(0, 0, 10, 0xFF0000FFu)};
    document["clump-labels-adv"] = {{"fr", {squareElement(10, 0, 10, 0xFF00FF00u)}}};
    layout->drawingData->description->storeJSON(std::make_shared<const json>(document));
    for (const int language : {english, english, french})
    {
        layout->dataMover.staging.language = language;
        layout->dataMover.publish();
        const juce::Image image = painted(*layout);
        EXPECT_EQ(pixelAt(image, backgroundX), 0xFF0000FFu) << language;
        EXPECT_EQ(pixelAt(image, labelX), language == french ? 0xFF00FF00u : 0u) << language;
    }
}

// Every layout component of the process shares one description holder, released with the last.
TEST(LayoutComponent, LayoutsShareOneDescriptionHolder)
{
    JuceDesktop desktop;
    std::weak_ptr<juce::ZevDrawingData> released;
    {
        const ZebLayoutComponent main(english, light, false);
        const ZebLayoutComponent advanced(french, dark, true);
        EXPECT_EQ(main.drawingData, advanced.drawingData);
        bool self = true, children = true;
        main.getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self || children);
        EXPECT_FALSE(advanced.getWantsKeyboardFocus());
        released = main.drawingData;
    }
    EXPECT_TRUE(released.expired());
}
} // namespace

}  // namespace layout_component_tests
