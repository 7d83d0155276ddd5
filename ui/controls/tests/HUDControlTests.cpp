#include "plugin/ZebParameterManager.h"
#include "plugin/ZebUndoManager.h"
#include "product/ParameterMapping.h"
#include "product/HudRow.h"
#include "ui/controls/ZebHUDControl.h"
#include "ui/controls/tests/ControlTestSupport.h"
#include "ui/controls/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace hud_control_tests {

namespace
{
// The row's one cell, Safe Gain, fills the row: 46 x 26 at (10, 10) of the window.
const juce::Point<float> onTheCell(10 + 23, 10 + 13);

struct Changes : ZebSignals::Trackable
{
    void changed(unsigned index, float normalised) { seen.emplace_back(index, normalised); }
    std::vector<std::pair<unsigned, float>> seen;
};

TEST(HUDControl, ACellIsAButtonAtItsPlaceInTheRow)
{
    juce::ZebHUDControl hud(hudRowConfig);
    ASSERT_EQ(hud.buttons.size(), 1u);
    const juce::ZebTextButton& cell = *hud.buttons.front();
    EXPECT_EQ(cell.getBounds(), juce::Rectangle<int>(0, 0, 46, 26));
    EXPECT_EQ(cell.getStateCount(), 2u);
    EXPECT_TRUE(cell.cycleOnClick);
    EXPECT_EQ(cell.painter->data.staging.shape, juce::ZebTextButton::roundedRectangle);
    EXPECT_TRUE(cell.painter->data.staging.shadow);
    for (const int colour : {0, 1, 2, 3})
        EXPECT_EQ(cell.scaffold->getColour(colour), 0u) << colour;

    // A row placed elsewhere on the canvas keeps its cells where the canvas has them.
    HudRowConfig moved = hudRowConfig;
    moved.bounds = {400.7f, 100.2f, 200, 60};
    juce::ZebHUDControl other(moved);
    EXPECT_EQ(other.buttons.front()->getBounds(), juce::Rectangle<int>(66, 26, 46, 26));
}

TEST(HUDControl, AClickSelectsTheNextColumnAndAsksForItsValue)
{
    juce::ZebHUDControl hud(hudRowConfig);
    WidgetWindow host(hud, 46, 26);
    Changes changes;
    hud.changed.connect(&Changes::changed, &changes);

    host.click(onTheCell);
    // Safe Gain is a switch: On is the top of its range.
    ASSERT_EQ(changes.seen.size(), 1u);
    EXPECT_EQ(changes.seen.back(), std::make_pair(17u, 1.0f));
    EXPECT_EQ(hud.buttons.front()->getSelectedIndex(), 1u);
    EXPECT_EQ(hud.buttons.front()->getTooltipText(), juce::String::fromUTF8("Safe Gain \u2014 On"));

    host.click(onTheCell);
    ASSERT_EQ(changes.seen.size(), 2u);
    EXPECT_EQ(changes.seen.back(), std::make_pair(17u, 0.0f));
    EXPECT_EQ(hud.buttons.front()->getTooltipText(), juce::String::fromUTF8("Safe Gain \u2014 Off"));
}

TEST(HUDControl, AClickIsOneGestureAndOneUndoStep)
{
    ControlHost controls;
    ZebUndoManager history;
    ZebParameterManager manager(controls.getProcessor(), history);
    juce::ZebHUDControl hud(hudRowConfig);
    WidgetWindow host(hud, 46, 26);

    // The window's part: the cell's request goes to the parameter.
    struct Window : ZebSignals::Trackable
    {
        ControlHost* controls;
        void apply(unsigned index, float normalised)
        {
            juce::ZebHUDControl::applyChange(controls->parameter(index), normalised);
        }
    } window;
    window.controls = &controls;
    hud.changed.connect(&Window::apply, &window);
    ASSERT_FALSE(history.canUndo());

    host.click(onTheCell);

    using Event = GestureRecorder::Event;
    ASSERT_EQ(controls.recorder.events.size(), 3u);
    EXPECT_EQ(controls.recorder.events[0].kind, Event::begin);
    EXPECT_EQ(controls.recorder.events[1].kind, Event::value);
    EXPECT_EQ(controls.recorder.events[1].normalised, 1.0f);
    EXPECT_EQ(controls.recorder.events[2].kind, Event::end);
    for (const Event& event : controls.recorder.events)
        EXPECT_EQ(event.index, 17);
    EXPECT_EQ(controls.parameter(17).getPlainValue(), 1.0f);

    ASSERT_TRUE(history.canUndo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(controls.parameter(17).getPlainValue(), 0.0f);
    EXPECT_FALSE(history.canUndo());
}

TEST(HUDControl, RememberingCellGoesBackToItsRememberedValue)
{
    // A cell whose first column stands for "whatever it was before": Off gives back the value
    // remembered for it, On its own value.
    HudRowConfig config{{0, 0, 46, 26}, {{true, 1, {0, 0, 46, 26}, {{0.0f, "Off"}, {50.0f, "On"}}}}};
    juce::ZebHUDControl hud(config);
    Changes changes;
    hud.changed.connect(&Changes::changed, &changes);
    EXPECT_EQ(hud.remembered, std::vector<float>{0.0f});

    hud.remembered[0] = 20.0f;
    hud.buttonClicked(1, 0);
    hud.buttonClicked(0, 0);
    ASSERT_EQ(changes.seen.size(), 2u);
    EXPECT_FLOAT_EQ(changes.seen[0].second, normalisedValueFromPlain(1, 50.0f));
    EXPECT_FLOAT_EQ(changes.seen[1].second, normalisedValueFromPlain(1, 20.0f));

    // An unknown button id is ignored.
    hud.buttonClicked(0, 5);
    EXPECT_EQ(changes.seen.size(), 2u);
}

// Where no translation overlay could be read, a language other than English shows the English
// columns, never an empty cell.
TEST(HUDControl, ColumnsAreDrawnInTheLanguageOrInEnglish)
{
    juce::ZebHUDControl hud(hudRowConfig);
    // Whatever overlay this machine has is merged now; then the cells keep English alone.
    nlohmann::json document = *hud.drawing.getDocument(4);
    for (auto& [cell, columns] : document["hud-controls"].items())
        for (auto& [column, languages] : columns.items())
            languages = nlohmann::json{{"en", languages["en"]}};
    hud.drawing.description->storeJSON(std::make_shared<const nlohmann::json>(document));
    hud.rebuildButtonData(0);
    std::vector<std::size_t> english;
    for (unsigned column = 0; column < 2; ++column)
    {
        const auto& data = hud.buttons.front()->getButtonData(column);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->icon, nullptr);
        EXPECT_FALSE(data->icon->elements.empty()) << column;
        english.push_back(data->icon->elements.size());
    }

    // French (4) without its overlay.
    hud.rebuildButtonData(4);
    for (unsigned column = 0; column < 2; ++column)
        EXPECT_EQ(hud.buttons.front()->getButtonData(column)->icon->elements.size(), english[column]) << column;
}
} // namespace

}  // namespace hud_control_tests
