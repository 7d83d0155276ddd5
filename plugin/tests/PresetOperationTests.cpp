// The operations that change the user file: presets are overwritten only by uuid and no name is
// given twice, moves, deletes, the favourite, and documents the operations cannot change.
#include "PresetTestSupport.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

namespace
{
using namespace presettest;
namespace Index = ParameterIndex;

constexpr const char* takenName = "ZebPresetController: a user preset with this name exists already";

// A hand-edited user file with a second section, and one factory preset.
class PresetOperations : public PresetTest
{
protected:
    void SetUp() override
    {
        PresetTest::SetUp();
        writeUser(documentJson(json::array({
            sectionJson("User", json::array({presetJson("A", "a", {{"1", 10}}), presetJson("B", "b")})),
            sectionJson("Later", json::array({presetJson("C", "c"), presetJson("D", "d")})),
        })));
        writeFactory(documentJson(json::array({sectionJson("Factory", json::array({presetJson("F1", "f1")}))})));
    }

    const json& section(const json& document, std::size_t index) const
    {
        return document.at(std::string(productKey)).at("sections").at(index);
    }

    std::vector<std::string> fileNames(std::size_t sectionIndex) const
    {
        const json document = readJson(userFile());
        std::vector<std::string> listed;
        for (const json& entry : section(document, sectionIndex).at("presets"))
            listed.push_back(entry.at("name"));
        return listed;
    }

    std::size_t entriesWithUuid(const std::string& uuid) const
    {
        const json document = readJson(userFile());
        std::size_t count = 0;
        for (const json& listed : document.at(std::string(productKey)).at("sections"))
            for (const json& entry : listed.at("presets"))
                count += entry.value("uuid", "") == uuid ? 1 : 0;
        return count;
    }
};

TEST_F(PresetOperations, SavingUnderATakenNameIsRefusedAndKeepsTheOtherPreset)
{
    ZebPresetController& presets = load();
    const std::string before = readText(userFile());
    for (const char* name : {"A", "C"})
    {
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset(name, "", "", tableDefaults()); }), takenName) << name;
        EXPECT_EQ(readText(userFile()), before);
    }
    // Factory names are not the user file's.
    presets.saveNewPreset("F1", "", "", tableDefaults());
    EXPECT_EQ(fileNames(0), (std::vector<std::string>{"A", "B", "F1"}));
}

TEST_F(PresetOperations, SavingSelectsTheNewPresetAsOneUndoStep)
{
    ZebPresetController& presets = load();
    presets.selectPreset(indexOf("b"), 0, true);
    log.events.clear();
    ZebPresetController::PresetValues values = tableDefaults();
    values[Index::angle] = 30.0f;
    const std::string uuid = presets.saveNewPreset("New", "", "", values).toStdString();

    EXPECT_EQ(presets.currentPreset.value(), indexOf(uuid));
    EXPECT_FALSE(presets.modified);
    EXPECT_EQ(host.plain(Index::angle), 30.0f);
    const auto before = std::find(log.events.begin(), log.events.end(), "before b");
    const auto after = std::find(log.events.begin(), log.events.end(), "after " + uuid);
    EXPECT_LT(before, after);
    EXPECT_NE(after, log.events.end());
    EXPECT_EQ(log.events.back(), "modified 0");
}

TEST_F(PresetOperations, UpdateOverwritesByUuidInPlaceInAnySection)
{
    ZebPresetController& presets = load();
    ZebPresetController::PresetValues values = tableDefaults();
    values[Index::amount] = 33.0f;
    presets.updatePreset("c", "new url", values);

    const json document = readJson(userFile());
    EXPECT_EQ(fileNames(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C", "D"}));
    const json& updated = section(document, 1).at("presets").at(0);
    EXPECT_EQ(updated.at("uuid"), "c");
    EXPECT_EQ(updated.at("note"), "C note");
    EXPECT_EQ(updated.at("url"), "new url");
    EXPECT_EQ(updated.at("values").at("1"), 33.0);
    EXPECT_EQ(entriesWithUuid("c"), 1u);
    EXPECT_EQ(presets.currentPreset.value(), indexOf("c"));
    EXPECT_EQ(host.plain(Index::amount), 33.0f);

    // Factory presets and unknown uuids are left alone.
    const std::string before = readText(userFile());
    presets.updatePreset("f1", "x", values);
    presets.updatePreset("missing", "x", values);
    EXPECT_EQ(readText(userFile()), before);
}

TEST_F(PresetOperations, ReplaceKeepsTheIdentityAndRefusesAnotherPresetsName)
{
    ZebPresetController& presets = load();
    presets.replacePreset("d", "D2", "replaced", "u", tableDefaults());
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C", "D2"}));
    EXPECT_EQ(entriesWithUuid("d"), 1u);

    const std::string before = readText(userFile());
    EXPECT_EQ(runtimeErrorOf([&] { presets.replacePreset("d", "A", "", "", tableDefaults()); }), takenName);
    EXPECT_EQ(readText(userFile()), before);
    EXPECT_EQ(presets.presets[indexOf("a")].name, "A");

    // A factory preset keeps its identity to itself.
    EXPECT_EQ(runtimeErrorOf([&] { presets.replacePreset("f1", "Mine", "", "", tableDefaults()); }),
              "ZebPresetController: a factory preset can't be overwritten");
    EXPECT_EQ(readText(userFile()), before);
}

TEST_F(PresetOperations, EditRenamesInPlaceAndRefusesATakenName)
{
    ZebPresetController& presets = load();
    const std::string before = readText(userFile());
    EXPECT_EQ(runtimeErrorOf([&] { presets.editPreset("b", "C", "x"); }), takenName);
    EXPECT_EQ(readText(userFile()), before);

    presets.editPreset("c", "C2", "new note");
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C2", "D"}));
    EXPECT_EQ(presets.getPresetNote("c").value(), "new note");

    // Only the note of the last recorded preset: its unchanged name is announced again.
    host.lastPresetRecorded = "a";
    presets.selectPreset(indexOf("a"), 0, true);
    log.events.clear();
    presets.editPreset("a", "A", "other note");
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), "name-restored A");

    // A preset that is not in the user file is not edited.
    const std::string edited = readText(userFile());
    presets.editPreset("f1", "Renamed", "");
    EXPECT_EQ(readText(userFile()), edited);
    EXPECT_EQ(runtimeErrorOf([&] { presets.editPreset("missing", "X", ""); }), "KRNChecked: value not valid");
}

TEST_F(PresetOperations, DeleteRemovesEveryEntryWithTheUuidAndKeepsEntriesWithoutOne)
{
    json noUuid = {{"name", "No id"}, {"values", {{"2", 10}}}};
    writeUser(documentJson(json::array({
        sectionJson("User", json::array({presetJson("A", "a"), noUuid})),
        sectionJson("Later", json::array({presetJson("A again", "a"), presetJson("C", "c")})),
    })));
    ZebPresetController& presets = load();
    presets.deleteUserPreset(indexOf("a"));

    const json document = readJson(userFile());
    EXPECT_EQ(section(document, 0).at("presets"), json::array({noUuid}));
    EXPECT_EQ(fileNames(1), std::vector<std::string>{"C"});
    EXPECT_EQ(names(), (std::vector<std::string>{"No id", "C", "F1"}));
}

struct MoveCase
{
    unsigned from;
    unsigned to;
    std::vector<std::string> expected;
};

TEST_F(PresetOperations, MovesStayWithinTheSection)
{
    const MoveCase cases[] = {
        {3, 0, {"P3", "P0", "P1", "P2", "P4"}},
        {3, 4, {"P0", "P1", "P2", "P4", "P3"}},
        {1, 9, {"P0", "P2", "P3", "P4", "P1"}},
        {2, 2, {"P0", "P1", "P2", "P3", "P4"}},
    };
    for (const MoveCase& c : cases)
    {
        json entries = json::array();
        for (const char* digit : {"0", "1", "2", "3", "4"})
            entries.push_back(presetJson(std::string("P") + digit, std::string("p") + digit));
        writeUser(documentJson(
            json::array({sectionJson("User", entries), sectionJson("Other", json::array({presetJson("Q", "q")}))})));
        ZebPresetController& presets = load();
        presets.moveUserPreset(c.from, c.to);
        EXPECT_EQ(fileNames(0), c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(fileNames(1), std::vector<std::string>{"Q"});
        std::vector<std::string> listed = c.expected;
        listed.insert(listed.end(), {"Q", "F1"});
        EXPECT_EQ(names(), listed);
    }
}

TEST_F(PresetOperations, DeleteAndMoveWithoutAUserFileDoNothing)
{
    ASSERT_TRUE(userFile().deleteFile());
    ZebPresetController& presets = load();
    log.events.clear();
    presets.deleteUserPreset(0);
    presets.moveUserPreset(0, 0);
    EXPECT_FALSE(userFile().exists());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(PresetOperations, MakingAPresetTheFavourite)
{
    ASSERT_TRUE(userFile().deleteFile());
    writeFactory(documentJson(
        json::array({sectionJson("Factory", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))})));
    ZebPresetController& presets = load();
    ASSERT_EQ(presets.favoriteIndex, 0u);
    log.events.clear();

    presets.setFavoritePreset(1);
    EXPECT_EQ(readJson(userFile()).at(std::string(productKey)).at("favorite"), "f2");
    EXPECT_EQ(presets.favoriteIndex, 1u);
    EXPECT_EQ(log.events.back(), "favorite");

    log.events.clear();
    presets.setFavoritePreset(1);
    EXPECT_TRUE(log.events.empty());

    // A factory file that names its own favourite keeps it against a user pick of a factory preset.
    writeFactory(documentJson(
        json::array({sectionJson("Factory", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))}), "f1"));
    presets.loadPresets();
    EXPECT_EQ(presets.favoriteIndex, 0u);
}

TEST_F(PresetOperations, DocumentsOfAnotherLayoutFailWithARuntimeErrorAndStayAsTheyAre)
{
    constexpr const char* unexpectedLayout = "ZebPresetController: the user preset file has an unexpected layout";
    writeFactory(documentJson(
        json::array({sectionJson("Factory", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))})));
    for (const char* text :
         {R"({"TPHN": "text"})", R"([1, 2])", R"({"TPHN": {"sections": [{"section": "U", "presets": {"x": 1}}]}})"})
    {
        writeText(userFile(), text);
        ZebPresetController& presets = load();
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset("N", "", "", tableDefaults()); }), unexpectedLayout)
            << text;
        EXPECT_EQ(readText(userFile()), text);
    }
    for (const char* text : {R"({"TPHN": "text"})", R"([1, 2])"})
    {
        writeText(userFile(), text);
        ZebPresetController& presets = load();
        EXPECT_EQ(runtimeErrorOf([&] { presets.setFavoritePreset(1); }), unexpectedLayout) << text;
        EXPECT_EQ(readText(userFile()), text);
        EXPECT_EQ(presets.favoriteIndex, 0u);
    }
}
} // namespace
