// The value text of a control: its lines for values, units, named values and typed text, their
// colours and sizes, the blinking caret, and its hand-over to the painter.

#include "ui/controls/tests/ControlTestSupport.h"

#include "platform/gfx/tests/Raster.h"
#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebValueText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace value_text_tests {

namespace
{
constexpr unsigned bassFreq = 12, softStartTime = 14;
using Request = juce::ZebControl::ValueTextRequest;

class TextControl : public juce::ZebControl
{
public:
    TextControl(ControlHost& host, unsigned index)
        : juce::ZebControl(host.parameter(index), index, {EntryKind::numberOrNote}, {}, host.environment())
    {
    }
};

// Encodes one code point as the UTF-8 bytes that line texts are compared with; U+266F, for
// example, becomes the three bytes E2 99 AF.
std::string utf8(juce::juce_wchar c)
{
    return juce::String::charToString(c).toStdString();
}

std::vector<std::string> texts(const juce::ZebTextLineSet& set)
{
    std::vector<std::string> result;
    for (const juce::ZebTextLine& line : set.lines)
        result.push_back(line.text);
    return result;
}

// Bass Freq drawn with a style of the test's: font id, size, second style for named values.
struct StyledText
{
    // The spec is a copy of the table's entry, so a test may alter it freely. The first text style
    // has the given font at 16 px with its third field left empty, and the extra styles follow it
    // in order.
    StyledText(ParameterControlKind kind, int fontId, std::vector<ParameterTextStyle> extra = {})
    {
        spec = parameterSpecs[bassFreq];
        spec.controlKind = kind;
        spec.controlStyle = 1;
        spec.lightColour = colourFromBytes(0x20, 0x40, 0x60);
        spec.textStyles = {{fontId, 16.0f, {}}};
        spec.textStyles.insert(spec.textStyles.end(), extra.begin(), extra.end());
    }

    // The parameter is looked up through spec.index, so a test that changes the index builds with
    // another parameter but keeps the rest of the Bass Freq spec. The caret phase lives in the
    // fixture and carries on from one build to the next.
    juce::ZebTextLineSet build(const Request& request, bool modalDimmed = false)
    {
        juce::ZebTextLineSet set;
        juce::buildValueTextLines(
            set, request, {host.parameter(static_cast<unsigned>(spec.index)), spec, 0, 0, modalDimmed, caretPhase});
        return set;
    }

    ControlHost host;
    ParameterSpec spec;
    std::atomic<float> caretPhase{0.0f};
};

// The light colour of the fixture's spec, bytes 20 40 60, at full opacity.
constexpr std::uint32_t textColour = 0xFF204060u;
} // namespace

TEST(ValueText, AValueIsFollowedByAThinSpaceAndItsUnitGlyphAtSixtyPercent)
{
    StyledText styled(ParameterControlKind::numberBox, 4);
    const juce::ZebTextLineSet set = styled.build({Request::single, 0, {}, 500.0f});
    EXPECT_TRUE(set.ready.load());
    EXPECT_EQ(set.alignment, styled.spec.textLayout);
    // Value, gap and unit are three separate lines, which lets each have its own font, size and
    // opacity. The gap is narrow through its size, 16 / 4 = 4 px.
    ASSERT_EQ(texts(set), (std::vector<std::string>{"500", " ", utf8(0xE802)}));
    EXPECT_EQ(set.lines[0].style.fillColour, textColour);
    EXPECT_EQ(set.lines[0].style.size, 16.0f);
    EXPECT_EQ(set.lines[0].style.alignment, 1);
    EXPECT_EQ(set.lines[1].style.size, 4.0f); // a quarter of the size
    EXPECT_EQ(set.lines[2].style.fontId, 4);
    EXPECT_EQ(set.lines[2].style.size, 16.0f);
    EXPECT_EQ(set.lines[2].style.fillColour, 0x99204060u); // 255 x 0.6 = 153
    // Side by side, left to right.
    EXPECT_FLOAT_EQ(set.lines[1].bounds.left, set.lines[0].bounds.right);
    EXPECT_FLOAT_EQ(set.lines[2].bounds.left, set.lines[1].bounds.right);
    EXPECT_FLOAT_EQ(set.width, set.lines[2].bounds.right);
    EXPECT_GT(set.lines[0].bounds.width(), 0.0f);

    // Dimmed by a modal form: transparent.
    const juce::ZebTextLineSet dimmed = styled.build({Request::single, 0, {}, 500.0f}, true);
    // Only the alpha byte falls to 0. The line is still built and keeps its red, green and blue.
    EXPECT_EQ(dimmed.lines[0].style.fillColour, 0x00204060u);
}

TEST(ValueText, UnitGlyphsTakeTheirLargerDesignsOnlyWithFontThirteen)
{
    struct Case
    {
        const char* name;
        ParameterControlKind kind;
        int fontId;
        juce::juce_wchar glyph;
        bool thinSpace;
        float unitSize;
    };
    // With font 13 the control kind picks the glyph, the unit is set at 15 px and the gap is left
    // out. With fonts 4 and 5 both kinds share one glyph at the value's own 16 px, after the gap.
    for (const Case& c : std::vector<Case>{
             {"slider, font 13", ParameterControlKind::slider, 13, 0xEC02, false, 15.0f},
             {"number box, font 13", ParameterControlKind::numberBox, 13, 0xEB02, false, 15.0f},
             {"slider, font 4", ParameterControlKind::slider, 4, 0xE802, true, 16.0f},
             {"number box, font 5", ParameterControlKind::numberBox, 5, 0xE802, true, 16.0f},
         })
    {
        SCOPED_TRACE(c.name);
        StyledText styled(c.kind, c.fontId);
        const juce::ZebTextLineSet set = styled.build({Request::single, 0, {}, 500.0f});
        // Three lines are value, gap and unit; two are value and unit. This has to be an ASSERT,
        // because back() below must not run on an empty list.
        ASSERT_EQ(set.lines.size(), c.thinSpace ? 3u : 2u);
        EXPECT_EQ(set.lines.back().text, utf8(c.glyph));
        // The unit glyph comes from font 4 in each case, also when the value itself is set in font
        // 13 or 5.
        EXPECT_EQ(set.lines.back().style.fontId, 4);
        EXPECT_EQ(set.lines.back().style.size, c.unitSize);
    }
}

TEST(ValueText, NamedValuesTakeTheSecondStyleAndARefusedValueIsAtHalfOpacity)
{
    StyledText styled(ParameterControlKind::numberBox, 4, {{0, 12.0f, {}}});
    // From here the fixture works on another parameter, one that has a name for the value 0;
    // colour, kind and styles stay as they were set up.
    styled.spec.index = softStartTime;
    const juce::ZebTextLineSet off = styled.build({Request::single, 0, {}, 0.0f});
    ASSERT_EQ(texts(off), (std::vector<std::string>{"Off"})); // a special text stands without unit
    EXPECT_EQ(off.lines[0].style.fontId, 0);
    EXPECT_EQ(off.lines[0].style.size, 12.0f);
    // A plain number of the same parameter goes back to the first style, so the style depends on
    // the value shown and not on the parameter.
    const juce::ZebTextLineSet number = styled.build({Request::single, 0, {}, 100.0f});
    ASSERT_EQ(number.lines.size(), 3u);
    EXPECT_EQ(number.lines[0].text, "100");
    EXPECT_EQ(number.lines[0].style.fontId, 4);

    // The exclusion is set on the parameter, not in the request: the same request as before now
    // gives faded lines. Half of 255 is cut to 127, and the unit's 60 percent is taken from that,
    // 76.2 cut to 76.
    styled.host.parameter(softStartTime).setExcludedValues({100.0f});
    const juce::ZebTextLineSet refused = styled.build({Request::single, 0, {}, 100.0f});
    EXPECT_EQ(refused.lines[0].style.fillColour >> 24, 127u);
    EXPECT_EQ(refused.lines[2].style.fillColour >> 24, 76u); // 127 x 0.6
    EXPECT_EQ(refused.lines[0].style.fillColour & 0xFFFFFFu, 0x204060u);
}

TEST(ValueText, TwoSetsSplitValueAndUnit)
{
    // The two halves together hold the same three lines as a single set: the first has the value,
    // and the second has the gap along with the unit.
    StyledText styled(ParameterControlKind::sketch, 4);
    EXPECT_EQ(texts(styled.build({Request::firstOfTwo, 0, {}, 500.0f})), (std::vector<std::string>{"500"}));
    EXPECT_EQ(texts(styled.build({Request::secondOfTwo, 0, {}, 500.0f})),
              (std::vector<std::string>{" ", utf8(0xE802)}));
}

TEST(ValueText, TypedNotesShowSharpAndFlatGlyphsUpperCasedWithACaretThatBlinksEverySixtySixLayouts)
{
    StyledText styled(ParameterControlKind::numberBox, 4);
    // The 1 asks for the typed text in place of the value, so the value field stays empty. No unit
    // follows typed text; the caret is a line of its own at the end.
    const juce::ZebTextLineSet sharp = styled.build({Request::single, 1, juce::String("c#4"), {}});
    ASSERT_EQ(texts(sharp), (std::vector<std::string>{"C" + utf8(0x266F) + "4", "|"}));
    struct Case
    {
        const char* typed;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {"eb3", "E" + utf8(0x266D) + "3"},
             {"#b", "#" + utf8(0x266D)}, // the first "#" is not second
             {"bb3", "BB3"},             // the first "b" is not second
             {"12.5k", "12.5K"},
         })
        EXPECT_EQ(texts(styled.build({Request::single, 1, juce::String(c.typed), {}}))[0], c.shown) << c.typed;

    // The caret is visible for the first half of each 66 layouts.
    styled.caretPhase = 0.0f;
    // The phase is put back to 0 first because the five typed texts built above have already moved
    // it on. 132 layouts are two full periods, so each layout can be compared with the one 66
    // later.
    std::vector<bool> visible;
    visible.reserve(132);
    for (int layout = 0; layout < 132; ++layout)
        visible.push_back(
            (styled.build({Request::single, 1, juce::String("1"), {}}).lines.back().style.fillColour >> 24) != 0);
    for (int layout = 0; layout < 66; ++layout)
        EXPECT_EQ(visible[static_cast<std::size_t>(layout)], visible[static_cast<std::size_t>(layout) + 66]) << layout;
    // Half of 66 is 33; one fewer is accepted, which leaves room for rounding in the float phase
    // at the turning point.
    const auto shown = std::count(visible.begin(), visible.begin() + 66, true);
    EXPECT_GE(shown, 32);
    EXPECT_LE(shown, 33);
    EXPECT_TRUE(visible.front());
    // Layout 40 lies well inside the hidden half, which runs from about 33 to 65.
    EXPECT_FALSE(visible[40]);

    // A request must carry what its second field asks for: typed text with 1, a value with 0. The
    // other field does not stand in for it.
    EXPECT_THROW(styled.build({Request::single, 1, {}, 3.0f}), std::runtime_error);
    EXPECT_THROW(styled.build({Request::single, 0, juce::String("3"), {}}), std::runtime_error);
}

TEST(ValueText, TheControlHandsItsValueTextToThePainterWhichFadesItWhenInactive)
{
    ControlHost host;
    TextControl control(host, bassFreq);
    juce::ZebControl::Painter& painter = control.getPainter();
    const auto [left, width] = control.updateValueText();
    // Holding this pointer keeps the first text alive, so the comparison after typing can't be
    // fooled by a new object at a reused address.
    const std::shared_ptr<juce::ZebControl::Painter::TextData> text = painter.dataMover.staging.text;
    ASSERT_NE(text, nullptr);
    const juce::ZebTextLineSet& set = text->sets[0];
    ASSERT_EQ(set.lines.size(), 3u);
    // The expected number is cut from the parameter's own text at the first space, so the test
    // doesn't depend on the default value of Bass Freq.
    EXPECT_EQ(set.lines[0].text, host.parameter(bassFreq)
                                     .getTextWithUnit(0, host.parameter(bassFreq).getPlainValue())
                                     .upToFirstOccurrenceOf(" ", false, false)
                                     .toStdString());
    EXPECT_EQ(left, 0.0f);
    EXPECT_FLOAT_EQ(width, set.width);
    EXPECT_TRUE(text->sets[1].lines.empty());

    // Typing replaces the value with the typed text and a caret, from a phase of 0.
    control.setEntryText("7");
    control.updateValueText();
    EXPECT_EQ(texts(painter.dataMover.staging.text->sets[0]), (std::vector<std::string>{"7", "|"}));
    // An update puts a new text object in place and leaves the earlier one to whoever still holds
    // it.
    EXPECT_NE(painter.dataMover.staging.text, text);

    // The amount is written to the staging state, so publish() must come before paint() for the
    // painter to see it. Full inactivity leaves an opacity of 0.75, also on the second set, which
    // has no lines.
    painter.dataMover.staging.inactiveAmount = 1.0f;
    painter.publish();
    gfxtest::Raster raster(60, 60);
    painter.paint(&raster.canvas());
    EXPECT_FLOAT_EQ(painter.dataMover.staging.text->sets[0].opacity, 0.75f);
    EXPECT_FLOAT_EQ(painter.dataMover.staging.text->sets[1].opacity, 0.75f);
}

}  // namespace value_text_tests
