/*
 * Checks the parameter table against literal values and against rules that its fields must keep
 * with one another. Most tests walk all records and use the record's own index as the key into an
 * expected table and as the failure message. The geometry tests share two small rectangle helpers,
 * and the index test shares a helper for rejected indices. Nothing is modified, so the tests can
 * run in any order.
 */
#include "product/ParameterDisplayOrder.h"
#include "product/ParameterSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace parameter_spec_tests {

namespace
{
// Checks the exception's text as well as its type. The comparison is for the whole string, so a
// message that also quoted the index or the size would fail.
void expectOutOfRange(std::size_t index)
{
    try
    {
        (void)parameterSpecs.at(index);
        // Reached only when at() returned normally. The failure is recorded without leaving the
        // test, so the calls after it still run.
        ADD_FAILURE() << "index " << index << " was accepted";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "array::at");
    }
}

TEST(ParameterSpecs, HoldTwentyFourRecordsByIndexAndRejectEveryOtherIndex)
{
    std::size_t position = 0;
    for (const ParameterSpec& spec : parameterSpecs)
        EXPECT_EQ(spec.index, static_cast<std::int32_t>(position++));
    // The count is needed as well, because the loop alone would also pass for a table that ends
    // early.
    EXPECT_EQ(position, 24u);
    for (std::size_t index = 0; index < parameterCount; ++index)
        EXPECT_EQ(parameterRangeSpecs[index].index, static_cast<std::int32_t>(index));
    // Comparing addresses shows that both ways of access reach the same stored record and not a
    // copy.
    EXPECT_EQ(&parameterSpecs[23], &parameterSpecs.at(23));
    expectOutOfRange(24);
    // The cast wraps -1 to the largest std::size_t, so a negative index has to fail the same upper
    // bound check.
    expectOutOfRange(static_cast<std::size_t>(-1));
    // Unlike operator[] of std::array, this one checks the bound too.
    EXPECT_THROW((void)parameterSpecs[24], std::out_of_range);
}

TEST(ParameterSpecs, KeyIsTheDisplayNameWithoutBlanksAndSlashes)
{
    for (const ParameterSpec& spec : parameterSpecs)
    {
        std::string key = spec.displayName;
        // For example "Flip L/R" loses one blank and one slash and becomes "FlipLR".
        std::erase_if(key, [](char c) { return c == ' ' || c == '/'; });
        EXPECT_EQ(key, spec.key);
    }
    EXPECT_STREQ(parameterSpecs[9].key, "LRBalance");
    EXPECT_STREQ(parameterSpecs[6].key, "FlipLR");
}

TEST(ParameterSpecs, StepsCountTheValuesOnTheStoredFineStep)
{
    // Ordered by parameter index. The counts include both ends of the range, so a switch with the
    // values off and on has 2. An entry left out at the end would be filled with 0 and fail the
    // comparison.
    const float expected[parameterCount] = {2,   151,   76,   301, 301, 2, 2, 2, 2,    201,  481, 3,
                                            981, 19001, 1001, 361, 201, 2, 2, 2, 1081, 1081, 601, 601};
    for (const ParameterSpec& spec : parameterSpecs)
        EXPECT_EQ(spec.steps, expected[spec.index]) << spec.index;
}

TEST(ParameterSpecs, ValueTextsNameEachValueOfTheSwitchesAndTheChoice)
{
    const std::vector<std::string> offOn{"Off", "On"};
    for (const std::size_t index : {0, 5, 6, 7, 8, 17, 18, 19})
        EXPECT_EQ(parameterSpecs[index].valueNames, offOn) << index;
    const ParameterSpec& realism = parameterSpecs[11];
    EXPECT_EQ(realism.valueNames[1], "Realistic");
    EXPECT_EQ(realism.stateTexts,
              (std::vector<std::string>{"Crossfeed Realism: Hyperrealistic", "Crossfeed Realism: Realistic",
                                        "Crossfeed Realism: Standard"}));
    EXPECT_EQ(parameterSpecs[6].stateTexts, (std::vector<std::string>{"Flip L/R: Off", "Flip L/R: On"}));
    EXPECT_EQ(realism.lockedValues, (std::vector<bool>{false, false, false}));

    // Counts the records that have value names. The total of 9 is the eight switches plus the
    // choice at index 11, so no other parameter may gain names unnoticed.
    std::size_t named = 0;
    for (const ParameterSpec& spec : parameterSpecs)
    {
        // Each value name needs its full state text, which for records without names means that
        // both lists are empty.
        ASSERT_EQ(spec.stateTexts.size(), spec.valueNames.size()) << spec.index;
        named += spec.valueNames.empty() ? 0 : 1;
    }
    EXPECT_EQ(named, 9u);

    // at() throws on an empty list, so a missing special text fails the test instead of reading
    // past the end.
    EXPECT_STREQ(parameterSpecs[14].specialTexts.at(0).text, "Off");
    EXPECT_EQ(parameterSpecs[14].specialTexts.at(0).value, 0.0f);
    for (const std::size_t index : {20, 21})
    {
        EXPECT_STREQ(parameterSpecs[index].specialTexts.at(0).text, "-Inf");
        EXPECT_EQ(parameterSpecs[index].specialTexts.at(0).value, -96.0f);
    }
}

TEST(ParameterSpecs, DisplayOrderIsTheInverseOfTheDisplayPositions)
{
    // Maps a display position to a parameter index. Position 4 holds parameter 9, so record 9 must
    // give 4 as its display position; likewise position 11 holds parameter 0.
    const std::array<std::int32_t, parameterCount> expected{1,  2,  3,  4,  9,  5,  6,  7,  8,  10, 16, 0,
                                                            11, 12, 13, 20, 21, 14, 15, 17, 18, 19, 22, 23};
    EXPECT_EQ(parameterDisplayOrder(), expected);
    for (std::size_t position = 0; position < parameterCount; ++position)
        EXPECT_EQ(parameterSpecs[static_cast<std::size_t>(parameterDisplayOrder()[position])].displayPosition,
                  static_cast<std::int32_t>(position));
}

TEST(ParameterSpecs, SwitchesAndChoicesHaveOneValueRectanglePerValue)
{
    // Most entries repeat one rectangle for all their values. Only 17 and 18 place the two values
    // side by side: for 17 the first ends at 538 + 33 = 571 and the second starts at 577.
    const std::map<std::size_t, std::vector<CanvasRect>> expected{
        {0, {{466, 200, 46, 46}, {466, 200, 46, 46}}},
        {5, {{373, 3, 82, 24}, {373, 3, 82, 24}}},
        {6, {{373, 33, 82, 24}, {373, 33, 82, 24}}},
        {7, {{373, 63, 82, 24}, {373, 63, 82, 24}}},
        {8, {{373, 93, 82, 24}, {373, 93, 82, 24}}},
        {11, {{537, 17, 182, 26}, {537, 17, 182, 26}, {537, 17, 182, 26}}},
        {17, {{538, 307, 33, 22}, {577, 307, 33, 22}}},
        {18, {{646, 307, 33, 22}, {685, 307, 33, 22}}},
        {19, {{524, 362, 30, 18}, {524, 362, 30, 18}}},
    };
    for (const ParameterSpec& spec : parameterSpecs)
    {
        const auto entry = expected.find(static_cast<std::size_t>(spec.index));
        // A parameter that is absent from the map must have no value rectangles at all, so a new
        // one has to be entered here.
        EXPECT_EQ(spec.valueRects, entry == expected.end() ? std::vector<CanvasRect>{} : entry->second) << spec.index;
    }
}

// Shared edges count as inside, so a rectangle contains itself.
bool contains(const CanvasRect& outer, const CanvasRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10 and
// one starting at 10 are apart.
bool overlap(const CanvasRect& a, const CanvasRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ParameterSpecs, ControlsLieOnTheCanvasWithoutOverlapAndKeepTheirAreasInside)
{
    const CanvasRect canvas{0, 0, 736, 382};
    for (const ParameterSpec& spec : parameterSpecs)
    {
        // The value area and the focus rectangle are relative to the control's own corner, while
        // the value rectangles are in canvas coordinates. That is why the former are held against
        // this rectangle and the latter against the bounds.
        const CanvasRect local{0, 0, spec.bounds.width, spec.bounds.height};
        EXPECT_TRUE(contains(canvas, spec.bounds)) << spec.index;
        EXPECT_TRUE(contains(local, spec.valueArea)) << spec.index;
        EXPECT_TRUE(contains(local, spec.focusRect)) << spec.index;
        for (const CanvasRect& valueRect : spec.valueRects)
            EXPECT_TRUE(contains(spec.bounds, valueRect)) << spec.index;
        for (const ParameterSpec& other : parameterSpecs)
            EXPECT_TRUE(other.index == spec.index || !overlap(spec.bounds, other.bounds))
                << spec.index << " and " << other.index;
    }
}

TEST(ParameterSpecs, OnlySlidersHaveScaleLabelsAndTheyLieAlongTheSlidersAxis)
{
    for (const ParameterSpec& spec : parameterSpecs)
    {
        if (spec.controlKind != ParameterControlKind::slider)
        {
            EXPECT_TRUE(spec.scaleLabels.empty()) << spec.index;
            continue;
        }
        EXPECT_FALSE(spec.scaleLabels.empty()) << spec.index;
        // Label starts and ends are distances along the slider's long direction, measured from the
        // control's own edge, whereas a label's value is in the parameter's units.
        const float axisLength = spec.horizontal ? spec.bounds.width : spec.bounds.height;
        for (const ParameterScaleLabel& label : spec.scaleLabels)
        {
            EXPECT_GE(label.value, spec.minimum) << spec.index;
            EXPECT_LE(label.value, spec.maximum) << spec.index;
            EXPECT_GE(label.start, 0.0f) << spec.index;
            EXPECT_LT(label.start, label.end) << spec.index;
            EXPECT_LE(label.end, axisLength) << spec.index;
        }
    }
}

TEST(ParameterSpecs, DetentsAreAscendingValuesInsideTheRange)
{
    for (const ParameterSpec& spec : parameterSpecs)
    {
        // Equal neighbours would pass this check, and so does an empty list, which is why the two
        // long lists are also checked by size below.
        EXPECT_TRUE(std::is_sorted(spec.detents.begin(), spec.detents.end())) << spec.index;
        for (const float detent : spec.detents)
        {
            EXPECT_GE(detent, spec.minimum) << spec.index;
            EXPECT_LE(detent, spec.maximum) << spec.index;
        }
    }
    EXPECT_EQ(parameterSpecs[12].detents.size(), 18u);
    EXPECT_EQ(parameterSpecs[13].detents.size(), 14u);
}

TEST(ParameterSpecs, VersionHintsAndAccentColours)
{
    // The records from index 20 on carry a different hint from all those before them.
    for (const ParameterSpec& spec : parameterSpecs)
        EXPECT_EQ(spec.versionHint, spec.index >= 20 ? 199680 : 65536) << spec.index;

    const ParameterSpec& realism = parameterSpecs[11];
    EXPECT_EQ(colourBytes(accentColour(realism, false)), (ColourBytes{26, 79, 133, 255}));
    EXPECT_EQ(colourBytes(accentColour(realism, true)), (ColourBytes{89, 155, 223, 255}));
}

TEST(ColourBytes, ChannelsClampRoundToNearestEvenAndAlphaIsOpaque)
{
    // 0.5 scales to 127.5, whose even neighbour is 128. Rounding halves up would give 128 as well,
    // so this case alone does not tell the two rules apart.
    EXPECT_EQ(colourBytes({-0.5f, 1.5f, 0.5f}), (ColourBytes{0, 255, 128, 255}));
    // NaN becomes 0 and does not reach the integer conversion, which is undefined for it.
    EXPECT_EQ(colourBytes({0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN()}), (ColourBytes{0, 255, 0, 255}));
    // A channel whose scaled value is exactly 126.5 rounds to the even 126, not up.
    const float tie = 126.5f / 255.0f;
    // Guards the premise: if dividing and multiplying back missed 126.5, the next check would no
    // longer test a tie.
    ASSERT_EQ(tie * 255.0f, 126.5f);
    EXPECT_EQ(colourBytes({tie, tie, tie}).red, 126);
}
} // namespace

}  // namespace parameter_spec_tests
