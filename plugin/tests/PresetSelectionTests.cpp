// Favourite resolution, the start-up selection, applying a preset's values and the modified state.
#include "testing/PresetTestSupport.h"

#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace preset_selection_tests {

namespace
{
using namespace presettest;
namespace Index = ParameterIndex;

using PresetSelection = PresetTest;

// The favourites are given as uuids, the expected preset as a name.
struct FavouriteCase
{
    const char* userFavourite;    // "" for none
    const char* factoryFavourite; // "" for none
    const char* expected;
};

TEST_F(PresetSelection, FavouriteResolution)
{
    // Without a valid favourite the result is F1, at index 2, and not the first preset of the
    // list, which is U1.
    const FavouriteCase cases[] = {
        {"u2", "f1", "U2"},           // a user favourite naming a user preset always wins
        {"f2", "f1", "F1"},           // the factory file's own favourite beats a user pick of a factory preset
        {"f2", "missing", "F2"},      // unless it names no preset
        {"f2", "", "F2"},             //
        {"", "", "F1"},               // no favourite anywhere: the first factory preset
        {"missing", "missing", "F1"}, //
        {"u1", "", "U1"},
    };
    for (const FavouriteCase& c : cases)
    {
        writeUser(
            documentJson(json::array({sectionJson("U", json::array({presetJson("U1", "u1"), presetJson("U2", "u2")}))}),
                         c.userFavourite));
        writeFactory(
            documentJson(json::array({sectionJson("F", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))}),
                         c.factoryFavourite));
        // Loading records the preset it selects, and a recorded preset is selected before the
        // favourite. Without this line each row would start with the preset of the row before it.
        host.lastPresetRecorded = "";
        const ZebPresetController& presets = load();
        EXPECT_EQ(presets.presets[presets.favoriteIndex].name, c.expected)
            << c.userFavourite << " " << c.factoryFavourite;
        EXPECT_EQ(presets.currentPreset.value(), presets.favoriteIndex);
    }
}

TEST_F(PresetSelection, NoPresetsAtAllLeavesNothingCurrent)
{
    const ZebPresetController& presets = load();
    EXPECT_TRUE(presets.presets.empty());
    // With an empty list the index 0 points at nothing, so the list has to be checked before the
    // index is used.
    EXPECT_EQ(presets.favoriteIndex, 0u);
    EXPECT_FALSE(presets.currentPreset.isValid());
    EXPECT_EQ(log.events, std::vector<std::string>{"reloaded"});
    EXPECT_EQ(host.lastPresetRecorded, "");
}

TEST_F(PresetSelection, StartUpSelectsTheFavouriteWithoutApplyingIt)
{
    writeFactory(documentJson(json::array({sectionJson("A", json::array({presetJson("F1", "f1", {{"1", 50}}),
                                                                         presetJson("F2", "f2", {{"1", 80}})})),
                                           sectionJson("B", json::array({presetJson("G1", "g1")}))}),
                              "f2"));
    ZebPresetController& presets = load();

    EXPECT_EQ(presets.currentPreset.value(), 1u);
    EXPECT_EQ(host.lastPresetRecorded, "f2");
    // F2 asks for 80, but start-up leaves the host at its 100. The preset is therefore current and
    // modified at the same time.
    EXPECT_EQ(host.plain(Index::amount), 100.0f);
    EXPECT_TRUE(presets.modified);
    EXPECT_TRUE(presets.sections[0].expanded);
    EXPECT_FALSE(presets.sections[1].expanded);
    // The reload is announced last, when the selection, the record and the modified state are
    // already settled.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"opened 0", "name F2", "recorded f2", "selected 1", "modified 1", "reloaded"}));

    // A reload reselects the recorded preset and keeps the sections' open state by name.
    presets.sections[1].expanded = true;
    // A changed record makes the reload move from F2 to F1, although F2 is still the favourite.
    host.lastPresetRecorded = "f1";
    presets.loadPresets();
    EXPECT_EQ(presets.currentPreset.value(), 0u);
    EXPECT_TRUE(presets.sections[1].expanded);
}

TEST_F(PresetSelection, LastPresetRecordedNamingADeletedPresetFallsBackToTheFavourite)
{
    writeUser(documentJson(json::array({sectionJson("U", json::array({presetJson("U1", "u1", {{"1", 20}})}))})));
    writeFactory(
        documentJson(json::array({sectionJson("F", json::array({presetJson("F1", "f1", {{"1", 50}})}))}), "f1"));
    // The recorded u1 takes precedence over the factory favourite f1 when loading.
    host.lastPresetRecorded = "u1";
    ZebPresetController& presets = load();
    ASSERT_EQ(presets.currentPreset.value(), indexOf("u1"));
    // This is the value u1 stores, so the preset starts out unmodified and the later change of
    // state comes from the deletion alone.
    host.setPlain(Index::amount, 20.0f);
    // With both arguments empty the state is worked out from the host's present values.
    presets.updateModifiedState({}, {});
    ASSERT_FALSE(presets.modified);

    presets.deleteUserPreset(indexOf("u1"));

    EXPECT_EQ(names(), std::vector<std::string>{"F1"});
    EXPECT_EQ(presets.currentPreset.value(), 0u);
    EXPECT_EQ(host.lastPresetRecorded, "f1");
    EXPECT_EQ(host.plain(Index::amount), 20.0f); // not applied
    // The host stays at 20 while f1 asks for 50.
    EXPECT_TRUE(presets.modified);               // but compared with the favourite
}

// Counts the notifications the host and the processor's listeners would receive.
class ValueLog : public juce::AudioProcessorParameter::Listener
{
public:
    // The value arrives normalised, so the top of a range is logged as 1.
    void parameterValueChanged(int, float value) override { values.push_back(value); }
    void parameterGestureChanged(int, bool) override { ++gestures; }

    std::vector<float> values;
    int gestures = 0;
};

TEST_F(PresetSelection, ApplyingAPresetSkipsLockedParametersAndClampsValues)
{
    // The 300 is limited to 150, the -40 to -15 and the -200 to -96, while 5000 is within its
    // range. The 30 belongs to the locked angle, which stays at 60.
    const json values = {{"1", 300}, {"2", 30}, {"3", -40}, {"20", -200}, {"13", 5000}};
    writeFactory(documentJson(json::array({sectionJson("F", json::array({presetJson("Hot", "hot", values)}))})));
    host.locks[Index::angle] = true;
    ZebPresetController& presets = load();
    ValueLog amountLog;
    // Added after loading, so that only the notifications of the selection below are logged.
    host.parameters[Index::amount]->addListener(&amountLog);

    EXPECT_TRUE(presets.selectPreset(0, 1, true));
    // The log is a local variable and the host outlives it, so the listener has to be removed
    // before the test ends.
    host.parameters[Index::amount]->removeListener(&amountLog);

    EXPECT_EQ(host.plain(Index::amount), 150.0f);
    EXPECT_EQ(host.plain(Index::angle), 60.0f);
    EXPECT_EQ(host.plain(Index::bassGain), -15.0f);
    EXPECT_EQ(host.plain(Index::midGain), -96.0f);
    EXPECT_EQ(host.plain(Index::trebleFreq), 5000.0f);
    // One notification with the limited value: 150 is the top of the range, and the 300 is not
    // passed on first. No gesture is reported, as nobody moved a control.
    EXPECT_EQ(amountLog.values, std::vector<float>{1.0f});
    EXPECT_EQ(amountLog.gestures, 0);
    // Right after the selection the state is simply unmodified. Only the full comparison below
    // finds the locked angle, 60 against the preset's 30.
    EXPECT_FALSE(presets.modified);

    // The locked parameter still differs from the preset.
    presets.updateModifiedState({}, {});
    EXPECT_TRUE(presets.modified);
}

TEST_F(PresetSelection, SelectionSignalsAndUndoBrackets)
{
    writeFactory(documentJson(json::array(
        {sectionJson("F", json::array({presetJson("A", "a", {{"1", 50}}), presetJson("B", "b", {{"1", 80}})}))})));
    ZebPresetController& presets = load();
    log.events.clear();

    EXPECT_TRUE(presets.selectPreset(1, 1, true));
    // The step opens with the preset being left and closes with the new one, and everything that
    // changes is announced between the two.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"before a", "modified 0", "name B", "recorded b", "selected 1", "after b"}));

    log.events.clear();
    // Selecting the current preset while it is unmodified does nothing, and the result says so.
    // Once it is modified, as further down, the same call applies it again.
    EXPECT_FALSE(presets.selectPreset(1, 1, true));
    EXPECT_TRUE(log.events.empty());

    host.setPlain(Index::amount, 90.0f);
    // Here one parameter is checked with the value passed in, 90 against the preset's 80.
    presets.updateModifiedState(Index::amount, normalisedValueFromPlain(Index::amount, 90.0f));
    EXPECT_EQ(log.events, std::vector<std::string>{"modified 1"});
    log.events.clear();
    EXPECT_TRUE(presets.selectPreset(1, 1, true));
    EXPECT_EQ(host.plain(Index::amount), 80.0f);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"before b", "modified 0", "name B", "recorded b", "selected 1", "after b"}));

    log.events.clear();
    // Restoring makes A current without applying it and without an undo step. The host keeps 80
    // where A asks for 50, hence the modified state.
    presets.restoreSelection("a", true);
    EXPECT_TRUE(presets.modified);
    EXPECT_EQ(host.plain(Index::amount), 80.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"name A", "recorded a", "selected 0", "modified 1",
                                                    "name-restored A", "recorded a"}));

    // Without a current preset there is nothing to bracket.
    log.events.clear();
    presets.currentPreset.invalidate();
    EXPECT_TRUE(presets.selectPreset(1, 1, true));
    EXPECT_EQ(log.events, (std::vector<std::string>{"modified 0", "name B", "recorded b", "selected 1"}));

    // An unknown uuid leaves the selection as it was.
    presets.restoreSelection("missing", false);
    EXPECT_EQ(presets.currentPreset.value(), 1u);
}

TEST_F(PresetSelection, ModifiedStateIgnoresMasterAbsentValuesAndSubStepChanges)
{
    // The preset has values for "0" and "1" only, so angle and index 24 have nothing to differ
    // from.
    writeFactory(
        documentJson(json::array({sectionJson("F", json::array({presetJson("A", "a", {{"0", 0}, {"1", 80}})}))})));
    ZebPresetController& presets = load();
    presets.selectPreset(0, 0, true);
    log.events.clear();

    EXPECT_FALSE(presets.isParameterModified(Index::masterOnOff, 1.0f));
    // 80.3 is too close to the stored 80 to count as a change, but 81 is a full unit away and
    // does.
    EXPECT_FALSE(presets.isParameterModified(Index::amount, normalisedValueFromPlain(Index::amount, 80.3f)));
    EXPECT_TRUE(presets.isParameterModified(Index::amount, normalisedValueFromPlain(Index::amount, 81.0f)));
    EXPECT_FALSE(presets.isParameterModified(Index::angle, 0.0f));
    EXPECT_FALSE(presets.isParameterModified(24, 0.0f));

    host.setPlain(Index::masterOnOff, 1.0f);
    host.setPlain(Index::angle, 10.0f);
    // The host now differs in the master switch and in a value the preset lacks. Neither counts,
    // so the state stays the same and nothing is announced.
    presets.updateModifiedState({}, {});
    EXPECT_FALSE(presets.modified);
    EXPECT_TRUE(log.events.empty());

    presets.currentPreset.invalidate();
    // The value 0 would differ from 80, but without a current preset there is nothing to compare
    // with.
    EXPECT_FALSE(presets.isParameterModified(Index::amount, 0.0f));
}

TEST_F(PresetSelection, LookupsByUuid)
{
    json unnamed = presetJson("", "empty");
    writeFactory(documentJson(json::array({sectionJson("F", json::array({presetJson("A", "a"), unnamed}))})));
    ZebPresetController& presets = load();

    EXPECT_EQ(presets.getPresetName("a").value(), "A");
    // A preset with an empty name and an unknown uuid both give "None", so this text does not tell
    // whether the preset exists.
    EXPECT_EQ(presets.getPresetName("empty").value(), "None");
    EXPECT_EQ(presets.getPresetName("missing").value(), "None");
    EXPECT_EQ(presets.getPresetNote("a").value(), "A note");
    EXPECT_FALSE(presets.findPresetByUuid("A").isValid());
    // Unlike the name, the note of an unknown uuid throws, so callers have to know that the preset
    // exists.
    EXPECT_EQ(runtimeErrorOf([&] { presets.getPresetNote("missing"); }), "KRNChecked: value not valid");
    EXPECT_EQ(runtimeErrorOf([&] { presets.selectPresetByUuid("missing"); }), "KRNChecked: value not valid");

    // Loading selected the first factory preset and recorded it, which is where this name comes
    // from.
    EXPECT_EQ(presets.getLastPresetName(), "A");
    host.lastPresetRecorded = "";
    // With nothing recorded the uuid falls back to the default one, while the name is empty and
    // not "None".
    EXPECT_EQ(presets.getLastPresetUuid(), juce::String(std::string(defaultPresetUuid)));
    EXPECT_EQ(presets.getLastPresetName(), "");
}
} // namespace

}  // namespace preset_selection_tests
