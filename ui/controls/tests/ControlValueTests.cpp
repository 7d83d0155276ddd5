// The control base's binding: shown values against the parameter's value, bipolar ranges, the
// enabled, inactive, hidden, locked and dimmed states, and where it takes the pointer.

#include "ui/controls/tests/ControlTestSupport.h"

#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebControlPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace control_value_tests {

namespace
{
// Parameter indices, used to pick the host's parameter and as subscripts of parameterSpecs and
// disabledBy. Index 0 has no name here and is written out as 0; it stands for Master On/Off.
constexpr unsigned amount = 1, bassGain = 3, mono = 5, dim = 8, balance = 9, outputGain = 10, realism = 11,
                   compensation = 16, dimLevel = 15;

// Builds the base class directly, with no kind of its own, so the tests see only what every
// control shares. The constructor calls refreshEnabledState() so that the parameter's state is
// already taken over when a test first reads the control. The using-declaration makes
// hitExclusions writable for the hit test below.
class PlainControl : public juce::ZebControl
{
public:
    PlainControl(ControlHost& host, unsigned index, Options options = {})
        : juce::ZebControl(host.parameter(index), index, options, {}, host.environment())
    {
        refreshEnabledState();
    }
    using juce::ZebControl::hitExclusions;

    // Returns the staging copy, the data the control has written for its painter, so a state can
    // be checked without painting anything. The reference lives only as long as the control.
    const juce::ZebControl::Painter::Data& painterData() const { return getPainter().dataMover.staging; }
};
} // namespace

TEST(ControlValues, TheShownValueChangesOnlyThroughSetDisplayedValue)
{
    ControlHost host;
    PlainControl control(host, amount);
    const float shown = control.getDisplayedValue();
    EXPECT_FLOAT_EQ(shown, normalisedValueFromPlain(amount, 100.0f));
    // Construction may leave a pending publish and started animations; both are taken here so that
    // the checks below count only what setDisplayedValue() causes.
    control.takePublishNeeded();
    takeStartedAnimations(control);

    EXPECT_FALSE(control.setDisplayedValue(shown));
    EXPECT_FALSE(control.takePublishNeeded());
    EXPECT_EQ(takeStartedAnimations(control), 0u);

    // NaN compares unequal to everything, itself included, so it counts as a change on the first
    // call and again on the repeat below. It also serves as a marker: if it is still shown at the
    // end, nothing has written the displayed value since.
    EXPECT_TRUE(control.setDisplayedValue(std::nanf("")));
    EXPECT_TRUE(control.takePublishNeeded());
    EXPECT_EQ(takeStartedAnimations(control), 1u << juce::ZebControl::valueAnimation);
    EXPECT_TRUE(control.setDisplayedValue(std::nanf("")));

    // Quantised to the fine step of 1 %; the control still shows what it showed.
    control.setFromDisplayValue(false, 3.3f);
    // 3.3 % lands on 3 % in the parameter and the recorder sees that as the last event, yet the
    // control still shows NaN. Setting the parameter and showing its value are separate steps, and
    // the second is left to whoever reports the parameter's value back.
    EXPECT_FLOAT_EQ(host.parameter(amount).getPlainValue(), 3.0f);
    EXPECT_EQ(host.recorder.events.back().kind, GestureRecorder::Event::value);
    EXPECT_FLOAT_EQ(host.recorder.events.back().normalised, normalisedValueFromPlain(amount, 3.0f));
    EXPECT_TRUE(std::isnan(control.getDisplayedValue()));
}

TEST(ControlValues, OnlyContinuousRangesAroundZeroAreBipolar)
{
    ControlHost host;
    struct Case
    {
        unsigned index;
        bool bipolar;
    };
    // Balance runs from -100 to 100 and is bipolar; Amount runs from 0 to 150 and is not. Realism
    // is a list of choices, so it can't be bipolar.
    for (const Case c : std::vector<Case>{{bassGain, true},
                                          {balance, true},
                                          {outputGain, true},
                                          {dimLevel, false},
                                          {amount, false},
                                          {realism, false}})
    {
        SCOPED_TRACE(parameterSpecs[c.index].displayName);
        EXPECT_EQ(PlainControl(host, c.index).isBipolar(), c.bipolar);
    }
}

TEST(ControlValues, AControlTurnsInactiveWithItsDisablersAndAnimatesOnlyOnAChange)
{
    ControlHost host;
    PlainControl follower(host, amount);
    takeStartedAnimations(follower);
    follower.disabledBy[0] = true;
    // Writing disabledBy changes nothing by itself; updateInactiveState() works out the new state
    // and starts the fade only if the result differs from the old one. The second disabler below
    // therefore starts none.
    follower.updateInactiveState();
    EXPECT_TRUE(follower.isInactive());
    EXPECT_EQ(takeStartedAnimations(follower), 1u << juce::ZebControl::inactiveFade);
    follower.disabledBy[mono] = true;
    follower.updateInactiveState();
    EXPECT_EQ(takeStartedAnimations(follower), 0u);
    follower.disabledBy[0] = false;
    follower.disabledBy[mono] = false;
    follower.updateInactiveState();
    EXPECT_FALSE(follower.isInactive());

    // Compensation follows Dim and Output Gain, and Master On/Off always disables it.
    struct Case
    {
        const char* name;
        std::vector<unsigned> disabling;
        bool outputGainActive;
        bool inactive;
    };
    // With Dim disabling and Output Gain still active, one followed control remains in use and
    // Compensation stays active. It turns inactive once Output Gain disables it too or is itself
    // inactive. Master needs no second disabler.
    const std::vector<Case> cases = {
        {"nothing disables it", {}, true, false},
        {"one followed control disables it", {dim}, true, false},
        {"both followed controls disable it", {dim, outputGain}, true, true},
        {"the other followed control is inactive", {dim}, false, true},
        {"master off", {0}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlainControl control(host, compensation);
        ASSERT_EQ(control.followedParameters.size(), 2u);
        for (const unsigned i : c.disabling)
            control.disabledBy[i] = true;
        // at() throws for a key that is not there instead of adding it, so this line also proves
        // that Compensation follows Output Gain.
        control.followedParameters.at(outputGain) = c.outputGainActive;
        control.updateInactiveState();
        EXPECT_EQ(control.isInactive(), c.inactive);
    }
}

TEST(ControlValues, EnabledHiddenLockedAndDimmedStatesFollowTheParameterAndTheEditor)
{
    ControlHost host;
    PlainControl control(host, bassGain);
    EXPECT_TRUE(control.isEnabled());
    EXPECT_TRUE(control.painterData().lockable);

    host.parameter(bassGain).setEnabled(false);
    // The control learns of the parameter's new state only through this call.
    control.refreshEnabledState();
    EXPECT_FALSE(control.isEnabled());
    EXPECT_TRUE(control.isInactive());

    EXPECT_FALSE(control.isParameterEnabled());
    // The parameter passed is valid; it is the index 24 alone that makes the constructor throw.
    EXPECT_THROW(juce::ZebControl(host.parameter(bassGain), 24, {}, {}), std::out_of_range);

    host.parameter(bassGain).setHidden(true);
    control.setVisible(true);
    // The hidden parameter wins over setVisible(true), but the request is remembered separately.
    // After the parameter is shown again, the test repeats setVisible(true) to apply it.
    EXPECT_FALSE(control.isVisible());
    EXPECT_TRUE(control.getVisibilityRequest());
    host.parameter(bassGain).setHidden(false);
    control.setVisible(true);
    EXPECT_TRUE(control.isVisible());

    control.setLocked(true);
    EXPECT_TRUE(control.painterData().locked);
    PlainControl master(host, 0);
    master.setLocked(true);
    // Master takes no lock: the same call that locks Bass Gain leaves its painter data unlocked.
    EXPECT_FALSE(master.painterData().locked);

    takeStartedAnimations(control);
    control.setModalDimmed(true);
    EXPECT_TRUE(control.painterData().modalDimmed);
    EXPECT_EQ(takeStartedAnimations(control), 1u << juce::ZebControl::modalDimFade);
    control.setModalDimmed(true);
    EXPECT_EQ(takeStartedAnimations(control), 0u);

    control.mouseEnter(host.mouse(control, 0));
    EXPECT_TRUE(control.painterData().hovered);
    // A change of language or theme also drops the hover state set by mouseEnter() just above.
    control.setLanguageAndTheme(3, 1, false);
    EXPECT_FALSE(control.painterData().hovered);
    EXPECT_EQ(control.painterData().theme, 1);
    EXPECT_EQ(control.painterData().language, 3);
}

TEST(ControlValues, PointsOnAnExclusionsEdgeDoNotHitAndTheValueAreaIsTheSpecs)
{
    ControlHost host;
    PlainControl control(host, amount);
    control.hitExclusions = {{0, 0, 10, 8}};
    // The exclusion spans x 0 to 10 and y 0 to 8 with both ends included, so its far corner is
    // still excluded and x = 11 is the first whole pixel that hits.
    EXPECT_FALSE(control.hitTest(10, 8));
    EXPECT_FALSE(control.hitTest(0, 0));
    EXPECT_TRUE(control.hitTest(11, 8));
    // Amount's value area: 0, 18, 60 x 78.
    EXPECT_TRUE(control.hitValueArea({0.0f, 18.0f}));
    // The right edge, 0 + 60, and the bottom edge, 18 + 78 = 96, lie outside the value area, while
    // the left and top edges belong to it.
    EXPECT_FALSE(control.hitValueArea({60.0f, 50.0f}));
    EXPECT_FALSE(control.hitValueArea({30.0f, 96.0f}));
}

}  // namespace control_value_tests
