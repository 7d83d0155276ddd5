// Change gestures from several sources: the host hears one begin and one end per stretch of
// overlapping gestures.
#include "plugin/ZebAudioParameter.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parameter_gesture_tests {

namespace
{
using Parameter = juce::ZebAudioParameter;

// Records what the parameter's listeners (the processor and through it the host) are told.
class GestureLog : public juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureLog(Parameter& watched) : parameter(watched) { parameter.addListener(this); }
    ~GestureLog() override { parameter.removeListener(this); }

    void parameterValueChanged(int, float) override { events.emplace_back("value"); }
    void parameterGestureChanged(int, bool starting) override { events.emplace_back(starting ? "begin" : "end"); }

    std::vector<std::string> events;

private:
    Parameter& parameter;
};

struct GestureFixture : ::testing::Test
{
    Parameter parameter{ParameterIndex::outputGain, 0.0f};
    GestureLog log{parameter};
};

TEST_F(GestureFixture, OverlappingSourcesGiveTheHostOneBeginAndOneEnd)
{
    parameter.beginGesture(Parameter::keyboardGesture);
    parameter.beginGesture(Parameter::pointerGesture);
    parameter.setValueNotifyingHost(0.6f);
    parameter.endGesture(Parameter::keyboardGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value"}));
    parameter.endGesture(Parameter::pointerGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value", "end"}));

    // The next gesture is a stretch of its own.
    parameter.beginGesture(Parameter::programmaticGesture);
    parameter.endGesture(Parameter::programmaticGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value", "end", "begin", "end"}));
}

TEST_F(GestureFixture, NestedGesturesOfOneSourceCloseWithTheirLastEnd)
{
    parameter.beginGesture(Parameter::pointerGesture);
    parameter.beginGesture(Parameter::pointerGesture);
    parameter.endGesture(Parameter::pointerGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin"}));
    parameter.endGesture(Parameter::pointerGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(GestureFixture, UnmatchedEndsDoNothing)
{
    parameter.endGesture(Parameter::pointerGesture);
    EXPECT_TRUE(log.events.empty());

    // An end from a source without an open gesture leaves the other source's gesture open.
    parameter.beginGesture(Parameter::keyboardGesture);
    parameter.endGesture(Parameter::pointerGesture);
    parameter.endGesture(7);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin"}));
    parameter.endGesture(Parameter::keyboardGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end"}));
    parameter.endGesture(Parameter::keyboardGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(GestureFixture, SourcesBeyondTheKnownOnesCountToo)
{
    parameter.beginGesture(5);
    parameter.beginGesture(Parameter::pointerGesture);
    parameter.endGesture(5);
    parameter.endGesture(Parameter::pointerGesture);
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "end"}));
}
} // namespace

}  // namespace parameter_gesture_tests
