/*
 * Runs the editor's decision functions, which need no window, against tables of inputs and
 * expected results. Each test keeps its cases in a local struct array and loops over them, and the
 * checks in the loops are non-fatal, so one failing row does not hide the others. The row's input,
 * or its index, goes into the failure message, as the reported source line is the same for the
 * whole table. The tests share no state and can run in any order.
 */
#include "ui/editor/ZebEditorRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace editor_rules_tests {

namespace
{
using namespace ZebEditorRules;

// Preferences 0 to 9 are taken as they stand, whatever the tag says: "fr-FR" with 6 gives 6. Only
// 12 looks at the tag, and 10 and 11 end at English. The Chinese tags in the table, "zh-Hant-TW"
// included, give 8, so 9 is reached here only as an explicit preference. Matching is
// case-sensitive: "fr-CA" gives 4 but "Fr" gives 0.
TEST(EditorLanguage, FollowsThePreferenceOrTheSystemTagAndFallsBackToEnglish)
{
    struct Case
    {
        const char* tag;
        std::int32_t preference;
        std::int32_t expected;
    };
    // Language numbers: 0 English, 1 Korean, 2 Japanese, 3 Portuguese, 4 French, 5 Italian,
    // 6 Spanish, 7 Arabic, 8 Simplified and 9 Traditional Chinese, 10 Asemic, 11 Hebrew, 12 system.
    const Case cases[] = {
        {"fr-FR", 6, 6},  {"fr-FR", 9, 9},       {"en-US", 10, 0}, {"en-US", 11, 0}, {"ko-KR", 12, 1},
        {"ja", 12, 2},    {"pt-BR", 12, 3},      {"fr-CA", 12, 4}, {"it-IT", 12, 5}, {"es-419", 12, 6},
        {"ar-EG", 12, 7}, {"zh-Hant-TW", 12, 8}, {"zh", 12, 8},    {"zh_CN", 12, 8}, {"he-IL", 12, 0},
        {"de-DE", 12, 0}, {"x", 12, 0},          {"", 12, 0},      {"EN-us", 12, 0}, {"Fr", 12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageIndex(c.tag, c.preference), c.expected) << c.tag << " with preference " << c.preference;
}

// A stored false must beat preference 1, so the rule has to ask whether a value is stored, not
// whether it is true. The preference counts only for nullopt.
TEST(EditorAdvancedPane, TheStoredStateWinsOverThePreference)
{
    struct Case
    {
        std::optional<bool> stored;
        std::int32_t preference;
        bool open;
    };
    const Case cases[] = {
        {std::nullopt, 0, false}, {std::nullopt, 1, true}, {true, 0, true},
        {true, 1, true},          {false, 0, false},       {false, 1, false},
    };
    // The outer condition asks whether a value is stored before the inner one dereferences it, so
    // an empty optional is not read.
    for (const Case& c : cases)
        EXPECT_EQ(advancedPaneOpenAtStart(c.stored, c.preference), c.open)
            << (c.stored ? (*c.stored ? "stored open" : "stored closed") : "nothing stored") << ", preference "
            << c.preference;
}

// The bounds lose the panel's origin and then their fractions: in the fourth row x is 628.9 - 520
// = 108.9, which becomes 108, and the width 108.7 becomes 108 too. Nothing is rounded up.
TEST(EditorPlacement, PanelsComeFromThePlacementAndBoundsAreRelativeToThem)
{
    struct Case
    {
        std::int32_t placement;
        CanvasRect canvas;
        Panel panel;
        juce::Rectangle<int> inPanel;
    };
    // Panel origins on the design canvas: main (0, 0), strip (458, 0), advanced (520, 0),
    // bottom (0, 360).
    const Case cases[] = {
        {0, {0, 36, 60, 129}, Panel::main, {0, 36, 60, 129}},
        {1, {463, 197, 52, 52}, Panel::strip, {5, 197, 52, 52}},
        {2, {598, 360, 42, 21}, Panel::advanced, {78, 360, 42, 21}},
        {3, {628.9f, 72.5f, 108.7f, 72.2f}, Panel::advanced, {108, 72, 108, 72}},
        {5, {10, 365, 30, 14}, Panel::bottom, {10, 5, 30, 14}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(panelForPlacement(c.placement), c.panel) << "placement " << c.placement;
        EXPECT_EQ(boundsInPanel(c.canvas, c.panel), c.inPanel) << "placement " << c.placement;
    }
    // The 4 lies between valid placements, so a plain range check from 0 to 5 would not pass here.
    for (const std::int32_t nowhere : {-1, 4, 6, 99})
        EXPECT_EQ(panelForPlacement(nowhere), Panel::none) << "placement " << nowhere;
}

// The height is worked out from the width after truncation, then truncated itself. At 80 % with
// the pane closed, 415 x 382 / 520 is 304.87 and gives 304; the untruncated width of almost 416
// would give 305. With the pane open the design width is 736 instead of 520.
TEST(EditorWindowSize, TheWidthIsTruncatedAndTheHeightFollowsTheDesignsAspect)
{
    struct Case
    {
        int percent;
        juce::Rectangle<int> closed;
        juce::Rectangle<int> open;
    };
    // Window-size changes compute the factor as percent x 0.01 in single precision (80 gives
    // 0.79999995, so 415 rather than 416 pixels).
    const Case cases[] = {
        {80, {415, 304}, {588, 305}},   {100, {520, 382}, {736, 382}},   {120, {623, 457}, {883, 458}},
        {140, {728, 534}, {1030, 534}}, {200, {1040, 764}, {1472, 764}},
    };
    for (const Case& c : cases)
    {
        // The product must stay in float for the expected widths to hold: 120 gives a factor just
        // under 1.2, so the closed width is 623 and not 624.
        const float factor = static_cast<float>(c.percent) * 0.01f;
        EXPECT_EQ(windowSizeFor(false, factor), c.closed) << c.percent << " %, pane closed";
        EXPECT_EQ(windowSizeFor(true, factor), c.open) << c.percent << " %, pane open";
    }
    // The window's start divides the percent by 100 in float: 80 gives 0.8 exactly as a float.
    EXPECT_EQ(windowSizeFor(false, 80 / 100.0f), juce::Rectangle<int>(416, 305));
}

// The lowest version that passes in the table is 3.2, and shader support is required as well: the
// same 4.5 string passes with it and fails without it. In "3.1 Mesa 22.3.6" the larger number
// after the blank must not count. An empty string fails.
TEST(EditorRenderMode, TheVersionNumberBeforeTheFirstBlankDecides)
{
    struct Case
    {
        const char* version;
        bool shaders;
        bool passes;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", true, true},
        {"4.1 vendor", true, true},
        {"3.2", true, true},
        {"4.6", true, true},
        {"3.1 Mesa 22.3.6", true, false},
        {"2.1", true, false},
        {"2.1 Mesa", true, false},
        {"4.5 (Core Profile) Mesa 22.3.6", false, false},
        {"", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meetsRequiredGLVersion(c.version, c.shaders), c.passes) << '"' << c.version << '"';
    // A null version fails like an empty one, even with shaders present.
    EXPECT_FALSE(meetsRequiredGLVersion(nullptr, true));
}

// The names are found in any letter case and anywhere in the string, as "Mesa DRI swrast" shows.
// Neither "LLVM" nor "Mesa" alone may count, because the strings of the AMD and Intel hardware
// drivers contain them.
TEST(EditorRenderMode, MesasSoftwareRasterisersAreKnownByTheirRendererNames)
{
    struct Case
    {
        const char* renderer;
        bool software;
    };
    // Renderer strings as Mesa and hardware drivers report them.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << '"' << c.renderer << '"';
    // Null must be accepted and means that no software rasteriser was recognised.
    EXPECT_FALSE(isSoftwareRasteriser(nullptr));
}

// The limit is inclusive: 3,999,999 ns does not wake the renderer and exactly 4,000,000 ns does. A
// negative time counts as too short.
TEST(EditorRenderMode, TheRendererIsWokenOnlyAfterFourMilliseconds)
{
    struct Case
    {
        std::int64_t nanoseconds;
        bool wake;
    };
    const Case cases[] = {{0, false}, {3'999'999, false}, {4'000'000, true}, {16'000'000, true}, {-5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rendererNeedsWaking(c.nanoseconds), c.wake) << c.nanoseconds << " ns";
}

// The inner and outer values of the base differ, so a comparison that mixed up the two sides would
// be noticed.
TEST(EditorProcessingStatus, OnlyTheMeterHubIsNotCompared)
{
    ZebAudioParamsForUI base;
    base.innerBlockSize = 512;
    base.outerBlockSize = 256;
    base.innerSampleRate = 96000.0;
    base.outerSampleRate = 48000.0;
    base.inputChannels = 2;
    base.outputChannels = 2;
    base.latency = 12;
    base.inputLayoutId = 1;
    base.outputLayoutId = 1;

    // Here the hub is the only difference, set on one side and left unset on the other, and the
    // two must still count as equal.
    ZebAudioParamsForUI withHub = base;
    const auto hub = std::make_shared<MeterMessaging>(3u);
    withHub.meterHub = hub;
    EXPECT_TRUE(sameProcessingStatus(base, withHub));

    // Each entry changes one field to a value unlike the base's. A field added to the comparison
    // needs its own entry here, or nothing checks that it is compared.
    const std::function<void(ZebAudioParamsForUI&)> changes[] = {
        [](auto& s) { s.innerBlockSize = 256; },
        [](auto& s) { s.outerBlockSize = 128; },
        [](auto& s) { s.innerSampleRate = 88200.0; },
        [](auto& s) { s.outerSampleRate = 44100.0; },
        [](auto& s) { s.inputChannels = 1; },
        [](auto& s) { s.outputChannels = 1; },
        [](auto& s) { s.latency = 0; },
        [](auto& s) { s.inputLayoutId = 0; },
        [](auto& s) { s.outputLayoutId = 0; },
    };
    for (std::size_t field = 0; field < std::size(changes); ++field)
    {
        // Starting from a fresh copy keeps each round to a single difference; changes that piled
        // up would hide a field that is not compared.
        ZebAudioParamsForUI changed = base;
        changes[field](changed);
        EXPECT_FALSE(sameProcessingStatus(base, changed)) << "field " << field;
    }
}
} // namespace

}  // namespace editor_rules_tests
