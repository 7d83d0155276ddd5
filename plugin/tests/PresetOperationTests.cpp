// The operations that change the user file: presets are overwritten by uuid, a save under a name of
// the first user section replaces that preset, names may repeat; moves, deletes, the favourite, and
// documents the operations cannot change.
#include "testing/PresetTestSupport.h"

#include "product/ParameterIndex.h"

#include <gtest/gtest.h>

namespace preset_operation_tests {

namespace
{
using namespace presettest;
namespace Index = ParameterIndex;

// A hand-edited user file with a second section.
json twoUserSections(const std::string& favorite = {})
{
    // Only A is given a value here, 10 under "1". The names are the upper-case forms of the uuids,
    // so a mix-up of name and uuid shows in the results.
    return documentJson(json::array({
                            sectionJson("User", json::array({presetJson("A", "a", {{"1", 10}}), presetJson("B", "b")})),
                            sectionJson("Later", json::array({presetJson("C", "c"), presetJson("D", "d")})),
                        }),
                        favorite);
}

using FileSections = std::vector<std::vector<std::string>>;

// The user file above and one factory preset.
class PresetOperations : public PresetTest
{
protected:
    // Each test starts with A, B, C and D in two user sections and F1 in the factory file, five
    // presets in all. A test that needs other files rewrites or deletes them and loads again.
    void SetUp() override
    {
        PresetTest::SetUp();
        writeUser(twoUserSections());
        writeFactory(documentJson(json::array({sectionJson("Factory", json::array({presetJson("F1", "f1")}))})));
    }

    // The result is a reference into the document passed in, so the caller must keep that document
    // in a variable for as long as it uses the section. A missing key or index throws and fails
    // the test.
    const json& section(const json& document, std::size_t index) const
    {
        return document.at(std::string(productKey)).at("sections").at(index);
    }

    std::vector<std::string> fileNames(std::size_t sectionIndex) const
    {
        // The file is read again on every call, so the names are what was written to disk and not
        // the controller's own list. The local variable also keeps alive the document that the
        // loop below walks through.
        const json document = readJson(userFile());
        std::vector<std::string> listed;
        for (const json& entry : section(document, sectionIndex).at("presets"))
            listed.push_back(entry.at("name"));
        return listed;
    }

    // The names of the user file's entries, by section.
    FileSections fileSections() const
    {
        // A section without presets is kept as an empty inner list. A file with an empty first
        // section gives {{}, {"C", "D"}}, so an entry written to the wrong section is noticed.
        FileSections listed;
        const json document = readJson(userFile());
        for (std::size_t index = 0; index < document.at(std::string(productKey)).at("sections").size(); ++index)
            listed.push_back(fileNames(index));
        return listed;
    }

    // The entries of the user file with this uuid, in file order.
    std::vector<json> entriesWithUuid(const std::string& uuid) const
    {
        // An entry without a uuid reads as "" here instead of throwing, so hand-edited entries can
        // be in the file. The matches are copied because the document ends with this method.
        const json document = readJson(userFile());
        std::vector<json> found;
        for (const json& listed : document.at(std::string(productKey)).at("sections"))
            for (const json& entry : listed.at("presets"))
                if (entry.value("uuid", "") == uuid)
                    found.push_back(entry);
        return found;
    }
};

// One save into a given user file. The expected names are grouped by section, so a row checks both
// where the entry went and that the others kept their order.
struct SaveCase
{
    json user;            // the user file
    const char* name;     // the name saved under
    const char* replaced; // uuid of the preset the save replaces; nullptr when it adds one
    FileSections after;   // names of the user file's entries by section after the save
};

TEST_F(PresetOperations, SavingUnderANameOfTheFirstUserSectionReplacesThatPresetAndKeepsItsUuid)
{
    // The favourite c is in the later section, which becomes the first listed one because the
    // section before it is empty.
    const json firstEmpty = documentJson(
        json::array({sectionJson("User", json::array()),
                     sectionJson("Later", json::array({presetJson("C", "c"), presetJson("D", "d")}))}),
        "c");
    // Two presets share the name X and the favourite is the second. The save must take the first
    // match, x1, and leave x2 as the favourite.
    const json twice = documentJson(
        json::array({sectionJson("User", json::array({presetJson("X", "x1"), presetJson("X", "x2")}))}), "x2");
    // Names are compared with their case, so "a" is added next to "A". The search for a name and
    // the place for a new preset can differ: with the empty first section, "C" is found in Later
    // and replaced there, while "New" goes into the empty section of the file.
    const SaveCase cases[] = {
        {twoUserSections("a"), "A", "a", {{"A", "B"}, {"C", "D"}}},
        {twoUserSections("a"), "B", "b", {{"A", "B"}, {"C", "D"}}},
        // Names of a later user section and of factory presets are not the first section's.
        {twoUserSections("a"), "C", nullptr, {{"A", "B", "C"}, {"C", "D"}}},
        {twoUserSections("a"), "F1", nullptr, {{"A", "B", "F1"}, {"C", "D"}}},
        {twoUserSections("a"), "a", nullptr, {{"A", "B", "a"}, {"C", "D"}}},
        // A first section of the file without presets is not listed; the first listed one counts.
        {firstEmpty, "C", "c", {{}, {"C", "D"}}},
        {firstEmpty, "New", nullptr, {{"New"}, {"C", "D"}}},
        {twice, "X", "x1", {{"X", "X"}}},
    };
    for (const SaveCase& c : cases)
    {
        writeUser(c.user);
        ZebPresetController& presets = load();
        // The favourite is remembered by uuid because its index can move. When "New" is added to
        // the empty first section it is listed before C, and the index of c goes from 0 to 1.
        const std::string favourite = presets.presets.at(presets.favoriteIndex).uuid.toStdString();
        ZebPresetController::PresetValues values = tableDefaults();
        // 33 differs from the 10 stored for A, so finding it in the file and on the host shows
        // that the values passed in were used.
        values[Index::amount] = 33.0f;
        const std::string uuid = presets.saveNewPreset(c.name, "saved", "saved url", values).toStdString();

        const std::string row = c.user.dump() + " saved as " + c.name;
        // The uuid of an added preset is made during the save and can't be known here, so only its
        // form is checked.
        if (c.replaced != nullptr)
            EXPECT_EQ(uuid, c.replaced) << row;
        else
            EXPECT_TRUE(isDashedUuid(uuid)) << row;
        EXPECT_EQ(fileSections(), c.after) << row;
        const std::vector<json> written = entriesWithUuid(uuid);
        // The checks below read the first match, so the test must stop here if there is none. More
        // than one would mean that the save added a second entry instead of replacing the first.
        ASSERT_EQ(written.size(), 1u) << row;
        EXPECT_EQ(written[0].at("name"), c.name) << row;
        EXPECT_EQ(written[0].at("note"), "saved") << row;
        EXPECT_EQ(written[0].at("values").at("1"), 33.0) << row;
        EXPECT_EQ(presets.currentPreset.value(), indexOf(uuid)) << row;
        EXPECT_FALSE(presets.modified) << row;
        EXPECT_EQ(host.plain(Index::amount), 33.0f) << row;
        // The replaced preset is still the one the favourite names.
        EXPECT_EQ(presets.presets.at(presets.favoriteIndex).uuid.toStdString(), favourite) << row;
    }
}

// The same expectations serve both ways of renaming, as neither treats an equal name as a reason
// to replace another preset.
struct RenameCase
{
    bool replace; // replacePreset; otherwise editPreset
    const char* uuid;
    const char* name;
    FileSections after;
};

TEST_F(PresetOperations, RenamingToANameAnotherPresetHasIsAllowed)
{
    // The second row gives c the name D, so the later section lists D twice, once for c and once
    // for d. The third takes the name of a factory preset.
    const RenameCase cases[] = {
        {false, "b", "C", {{"A", "C"}, {"C", "D"}}},   {false, "c", "D", {{"A", "B"}, {"D", "D"}}},
        {false, "a", "F1", {{"F1", "B"}, {"C", "D"}}}, {true, "d", "A", {{"A", "B"}, {"C", "A"}}},
        {true, "b", "A", {{"A", "A"}, {"C", "D"}}},
    };
    for (const RenameCase& c : cases)
    {
        writeUser(twoUserSections());
        ZebPresetController& presets = load();
        if (c.replace)
            presets.replacePreset(c.uuid, c.name, "", "", tableDefaults());
        else
            presets.editPreset(c.uuid, c.name, "");

        const std::string row = std::string(c.uuid) + " renamed " + c.name;
        EXPECT_EQ(fileSections(), c.after) << row;
        // Saving under a used name replaces that preset, but renaming must not. Each uuid still
        // being there once shows that no entry was swallowed or doubled.
        for (const char* uuid : {"a", "b", "c", "d"})
            EXPECT_EQ(entriesWithUuid(uuid).size(), 1u) << row << ", uuid " << uuid;
        // Four user presets and F1.
        EXPECT_EQ(presets.presets.size(), 5u) << row;
        EXPECT_EQ(presets.presets[indexOf(c.uuid)].name, c.name) << row;
    }
}

TEST_F(PresetOperations, SavingSelectsTheNewPresetAsOneUndoStep)
{
    ZebPresetController& presets = load();
    // With b current, the save has a preset to leave, which gives the "before b" event. The log is
    // cleared afterwards so that the events of this selection are not counted.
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
    // A missing "before" event would be the end iterator and fail this comparison. A missing
    // "after" event would pass it, which is why the next line checks for that separately.
    EXPECT_LT(before, after);
    EXPECT_NE(after, log.events.end());
    // The modified state is announced once more after the undo step has been closed.
    EXPECT_EQ(log.events.back(), "modified 0");
}

TEST_F(PresetOperations, UpdateOverwritesByUuidInPlaceInAnySection)
{
    ZebPresetController& presets = load();
    ZebPresetController::PresetValues values = tableDefaults();
    values[Index::amount] = 33.0f;
    // The preset is in the second section: an update looks for the uuid in all sections, while a
    // save compares names with the first listed one only.
    presets.updatePreset("c", "new url", values);

    const json document = readJson(userFile());
    EXPECT_EQ(fileNames(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C", "D"}));
    const json& updated = section(document, 1).at("presets").at(0);
    EXPECT_EQ(updated.at("uuid"), "c");
    // An update is given no name or note, so both must come from the entry that was already there.
    EXPECT_EQ(updated.at("note"), "C note");
    EXPECT_EQ(updated.at("url"), "new url");
    EXPECT_EQ(updated.at("values").at("1"), 33.0);
    EXPECT_EQ(entriesWithUuid("c").size(), 1u);
    // Updating also selects the preset and puts its values on the host.
    EXPECT_EQ(presets.currentPreset.value(), indexOf("c"));
    EXPECT_EQ(host.plain(Index::amount), 33.0f);

    // Factory presets and unknown uuids are left alone.
    const std::string before = readText(userFile());
    // Both calls return without an error, although replacePreset throws for the same factory
    // preset. Comparing the text instead of the parsed document also catches a rewrite that
    // changes only the formatting.
    presets.updatePreset("f1", "x", values);
    presets.updatePreset("missing", "x", values);
    EXPECT_EQ(readText(userFile()), before);
}

TEST_F(PresetOperations, ReplaceKeepsTheIdentityAndRefusesAFactoryPreset)
{
    ZebPresetController& presets = load();
    presets.replacePreset("d", "D2", "replaced", "u", tableDefaults());
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C", "D2"}));
    EXPECT_EQ(entriesWithUuid("d").size(), 1u);

    // A factory preset keeps its identity to itself.
    const std::string before = readText(userFile());
    // The error must come before anything is written, as the unchanged text below shows.
    EXPECT_EQ(runtimeErrorOf([&] { presets.replacePreset("f1", "Mine", "", "", tableDefaults()); }),
              "ZebPresetController: a factory preset can't be overwritten");
    EXPECT_EQ(readText(userFile()), before);
}

TEST_F(PresetOperations, EditRenamesInPlace)
{
    ZebPresetController& presets = load();
    presets.editPreset("c", "C2", "new note");
    EXPECT_EQ(fileNames(1), (std::vector<std::string>{"C2", "D"}));
    EXPECT_EQ(presets.getPresetNote("c").value(), "new note");

    // Only the note of the last recorded preset: its unchanged name is announced again.
    host.lastPresetRecorded = "a";
    presets.selectPreset(indexOf("a"), 0, true);
    log.events.clear();
    presets.editPreset("a", "A", "other note");
    ASSERT_FALSE(log.events.empty());
    // The log was cleared after the selection, so this is the first thing the edit itself
    // announces.
    EXPECT_EQ(log.events.front(), "name-restored A");

    // A preset that is not in the user file is not edited.
    const std::string edited = readText(userFile());
    // The factory preset is known to the controller but has no entry in the user file, so the call
    // returns quietly. A uuid that no preset has throws instead.
    presets.editPreset("f1", "Renamed", "");
    EXPECT_EQ(readText(userFile()), edited);
    EXPECT_EQ(runtimeErrorOf([&] { presets.editPreset("missing", "X", ""); }), "KRNChecked: value not valid");
}

TEST_F(PresetOperations, DeleteRemovesEveryEntryWithTheUuidAndKeepsEntriesWithoutOne)
{
    // This is a valid entry with a name and values but no uuid, as a hand-edited file may contain.
    json noUuid = {{"name", "No id"}, {"values", {{"2", 10}}}};
    writeUser(documentJson(json::array({
        sectionJson("User", json::array({presetJson("A", "a"), noUuid})),
        sectionJson("Later", json::array({presetJson("A again", "a"), presetJson("C", "c")})),
    })));
    ZebPresetController& presets = load();
    // The preset is chosen by its list index but removed by its uuid, so "A again" in the other
    // section goes too.
    presets.deleteUserPreset(indexOf("a"));

    const json document = readJson(userFile());
    // The whole entry is compared, so its values must survive and no uuid may be added to it.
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
    // The target is the index the preset has after the move: 3 to 4 puts P3 last, behind P4. The
    // target 9 lies beyond the whole list and is limited to the end of the section, so P1 does not
    // pass Q.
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
        // The controller's list must follow the file: the moved section, then Q from the other
        // user section, then the factory preset.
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
    // Without user presets, index 0 is the factory preset F1. It must be neither removed nor
    // moved, and no user file may be created for it.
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

    // The favourite is a factory preset, but the choice is stored in the user file, which this
    // call has to create.
    presets.setFavoritePreset(1);
    EXPECT_EQ(readJson(userFile()).at(std::string(productKey)).at("favorite"), "f2");
    EXPECT_EQ(presets.favoriteIndex, 1u);
    EXPECT_EQ(log.events.back(), "favorite");

    log.events.clear();
    // Choosing the present favourite again is no change and is not announced.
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
    // (A layout that the reader stops in is set aside by a save instead: PresetFileSafety.)
    for (const char* text : {R"({"TPHN": "text"})"})
    {
        // The text is valid JSON, so loading gets through and the error comes only when an
        // operation has to change the document.
        writeText(userFile(), text);
        ZebPresetController& presets = load();
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset("N", "", "", tableDefaults()); }), unexpectedLayout)
            << text;
        EXPECT_EQ(readText(userFile()), text);
    }
    for (const char* text : {R"({"TPHN": "text"})", R"({"TPHN": [1, 2]})"})
    {
        writeText(userFile(), text);
        ZebPresetController& presets = load();
        // Index 1 is used because 0 is already the favourite, and choosing that again would
        // announce nothing.
        EXPECT_EQ(runtimeErrorOf([&] { presets.setFavoritePreset(1); }), unexpectedLayout) << text;
        EXPECT_EQ(readText(userFile()), text);
        // The failed write must not leave the controller with a favourite that the file does not
        // hold.
        EXPECT_EQ(presets.favoriteIndex, 0u);
    }
}
} // namespace

}  // namespace preset_operation_tests
