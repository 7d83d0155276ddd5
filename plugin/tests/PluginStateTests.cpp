// The plug-in state element: what a new instance holds, the lock states and MIDI map stored in
// it as JSON text, the window's advanced-pane flag, and replacing it by a restored element.
#include "plugin/ZebPluginState.h"
#include "product/ProductConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_state_tests
{

namespace
{
using juce::ZebPluginState;
using Type = juce::ZebMidiMessageType;

// Counts announcements, so a test can tell one from none or several.
class Receiver : public ZebSignals::Trackable
{
public:
    void onChanged() { ++changes; }
    int changes = 0;
};

TEST(PluginState, NewInstance)
{
    const ZebPluginState state;
    const juce::XmlElement& element = state.getElement();
    EXPECT_EQ(element.getTagName(), "PluginState");
    // The fallback "absent" separates an attribute that is stored empty from one that is missing.
    EXPECT_EQ(element.getStringAttribute("LastPresetRecorded", "absent"), "");
    EXPECT_EQ(element.getStringAttribute("InstantiationVersion"), juce::String(std::string(productVersion)));
    // The keys are ordered as text, not as numbers, so "10" comes before "2". The comparison
    // covers the whole string, which makes this order part of what is checked.
    EXPECT_EQ(element.getStringAttribute("ParameterLockStates"),
              R"({"0":false,"1":false,"10":false,"11":false,"12":false,"13":false,"14":false,"15":false,)"
              R"("16":false,"17":false,"18":false,"19":false,"2":false,"20":false,"21":false,"22":false,)"
              R"("23":false,"3":false,"4":false,"5":false,"6":false,"7":false,"8":false,"9":false})");
    // No map is written until one is set, and the missing attribute reads as an empty map.
    EXPECT_FALSE(element.hasAttribute("MidiMap"));
    EXPECT_TRUE(state.getMidiMap().empty());
    EXPECT_FALSE(state.getAdvancedPaneOpen());
}

TEST(PluginState, LockStatesRoundTrip)
{
    ZebPluginState state;
    ZebPluginState::LockStates locked{};
    // The first and last index and one between them, covering keys of one and of two digits.
    locked[0] = locked[9] = locked[23] = true;
    state.setParameterLockStates(locked);
    EXPECT_EQ(state.getParameterLockStates(), locked);
}

// A stored lock text and the indices that must read as locked; all others must read as unlocked.
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct LockCase
{
    const char* name;
    std::string text;
    std::vector<int> locked;
};

class LockStatesText : public ::testing::TestWithParam<LockCase>
{
};

// The text goes in through restore, as a saved session would, rather than through the setter.
// Reading walks the indices upward from 0 and stops at the first one whose key is missing or not a
// boolean, keeping what it has read so far.
TEST_P(LockStatesText, ReadUpToTheFirstIndexWithoutABoolean)
{
    juce::XmlElement element("PluginState");
    element.setAttribute("ParameterLockStates", juce::String(GetParam().text));
    ZebPluginState state;
    state.restore(element);
    ZebPluginState::LockStates expected{};
    for (const int index : GetParam().locked)
        expected[static_cast<std::size_t>(index)] = true;
    EXPECT_EQ(state.getParameterLockStates(), expected);
}

// With "0" and "2" present, the walk stops at the missing "1", so only 0 is locked; the number 1
// in place of true stops it in the same way. In the nested cases the outer object is one level, so
// 31 arrays make 32 and 32 make 33. Past the limit the whole text is refused, and even the leading
// "0":true is lost.
const std::vector<LockCase> lockCases = {
    {"Empty", "", {}},
    {"NotJson", "{\"0\":tr", {}},
    {"Array", "[true]", {}},
    {"FirstOnly", R"({"0":true})", {0}},
    {"StopsAtAMissingKey", R"({"0":true,"2":true})", {0}},
    {"StopsAtANonBoolean", R"({"0":true,"1":1,"2":true})", {0}},
    {"AllKeys",
     R"({"0":false,"1":true,"2":false,"3":false,"4":false,"5":false,"6":false,"7":false,"8":false,)"
     R"("9":false,"10":false,"11":false,"12":false,"13":false,"14":false,"15":false,"16":false,)"
     R"("17":false,"18":false,"19":false,"20":false,"21":false,"22":false,"23":true})",
     {1, 23}},
    // 32 levels, as deep as a stored text is read, and 33.
    {"NestedAsDeepAsRead", R"({"0":true,"x":)" + std::string(31, '[') + std::string(31, ']') + "}", {0}},
    {"NestedDeeperThanRead", R"({"0":true,"x":)" + std::string(32, '[') + std::string(32, ']') + "}", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LockStatesText, ::testing::ValuesIn(lockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged text reads as all unlocked and is saved again as it came until a lock changes; a lock
// command writes the whole set anew.
TEST(PluginState, ADamagedLockTextIsKeptUntilALockChanges)
{
    // A million nested arrays would exhaust the stack of a reader that recursed without a depth
    // limit.
    const std::string damaged = std::string(1000000, '[') + std::string(1000000, ']');
    juce::XmlElement restored("PluginState");
    restored.setAttribute("ParameterLockStates", juce::String(damaged));
    ZebPluginState state;
    state.restore(restored);
    EXPECT_EQ(state.getParameterLockStates(), ZebPluginState::LockStates{});
    // Checked after the getter has run, so reading the locks must not rewrite the text either.
    EXPECT_EQ(state.getElement().getStringAttribute("ParameterLockStates").toStdString(), damaged);

    ZebPluginState::LockStates locked{};
    locked[4] = true;
    state.setParameterLockStates(locked);
    EXPECT_EQ(state.getParameterLockStates(), locked);
    // A copy of the element stands for the saved session. Restoring it into a second instance
    // shows that the new text is readable on its own and nothing of the damaged one is left.
    juce::XmlElement saved(state.getElement());
    ZebPluginState again;
    again.restore(saved);
    EXPECT_EQ(again.getParameterLockStates(), locked);
}

TEST(PluginState, MidiMapIsStoredAsTextAndReadBackAfterARestore)
{
    ZebPluginState state;
    // The entries are given out of order on purpose: the stored text is sorted by key, so pitch
    // bend, type 0, comes before controller, type 1. Each entry is written as [[type, number],
    // parameter], and pitch bend carries -1 as its number.
    const juce::ZebMidiMap map{{{Type::controller, 7}, 12}, {{Type::pitchBend, -1}, 3}};
    state.setMidiMap(map);
    EXPECT_EQ(state.getElement().getStringAttribute("MidiMap"), "[[[0,-1],3],[[1,7],12]]");
    EXPECT_EQ(state.getMidiMap(), map);

    // The restored text must replace the map set above, not merge with it, so only the note entry
    // remains.
    juce::XmlElement restored("PluginState");
    restored.setAttribute("MidiMap", "[[[2,60],5]]");
    state.restore(restored);
    EXPECT_EQ(state.getMidiMap(), (juce::ZebMidiMap{{{Type::note, 60}, 5}}));
}

TEST(PluginState, AdvancedPaneFlags)
{
    ZebPluginState state;
    state.setAdvancedPaneOpen(true);
    // The setter writes the flag under both names, so they agree in a saved element.
    EXPECT_EQ(state.getElement().getStringAttribute("AdvancedPaneOpen"), "1");
    EXPECT_EQ(state.getElement().getStringAttribute("AdvancedPaneIsOpen"), "1");
    EXPECT_EQ(state.getAdvancedPaneOpen(), true);
    state.setAdvancedPaneOpen(false);
    EXPECT_EQ(state.getAdvancedPaneOpen(), false);

    // Without "AdvancedPaneOpen" only an open "AdvancedPaneIsOpen" decides.
    juce::XmlElement restored("PluginState");
    // The word "true" counts as open just as "1" does.
    restored.setAttribute("AdvancedPaneIsOpen", "true");
    state.restore(restored);
    EXPECT_EQ(state.getAdvancedPaneOpen(), true);
    restored.setAttribute("AdvancedPaneIsOpen", "0");
    state.restore(restored);
    EXPECT_FALSE(state.getAdvancedPaneOpen());
}

TEST(PluginState, RestoreReplacesTheElementAndAnnouncesIt)
{
    ZebPluginState state;
    Receiver receiver;
    state.changed.connect(&Receiver::onChanged, &receiver);
    // The receiver is already connected here, so the count of 1 below also shows that this setter
    // does not announce a change.
    state.setLastPresetRecorded("before");

    juce::XmlElement restored("PluginState");
    restored.setAttribute("LastPresetRecorded", "after");
    restored.setAttribute("Unknown", "dropped");
    restored.createNewChildElement("Child")->addTextElement("dropped");
    restored.addTextElement("dropped");
    state.restore(restored);
    EXPECT_EQ(receiver.changes, 1);
    EXPECT_EQ(state.getLastPresetRecorded(), "after");
    // Only the attributes of the plug-in state come along.
    EXPECT_FALSE(state.getElement().hasAttribute("Unknown"));
    EXPECT_EQ(state.getElement().getNumChildElements(), 0);
    // The two are the preset name and the version that restore fills in itself.
    EXPECT_EQ(state.getElement().getNumAttributes(), 2);
    // Saved before the version was recorded.
    EXPECT_EQ(state.getElement().getStringAttribute("InstantiationVersion"), "3.6.4");

    restored.setAttribute("InstantiationVersion", "");
    state.restore(restored);
    EXPECT_EQ(state.getElement().getStringAttribute("InstantiationVersion"), "3.6.4");
    // A version that the element already carries is kept; the fallback applies only where none is
    // recorded.
    restored.setAttribute("InstantiationVersion", juce::String(std::string(productVersion)));
    state.restore(restored);
    EXPECT_EQ(state.getElement().getStringAttribute("InstantiationVersion"), juce::String(std::string(productVersion)));
}
} // namespace

} // namespace plugin_state_tests
