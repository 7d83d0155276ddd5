// The two preset files: the written form, the first save, migration of the old key, the channel
// and value rules of the reader, faults confined to the file and section they are in, and the
// user file surviving unreadable content and failed writes: loading leaves an unreadable file where
// it is, only a save that has to start a new file moves it aside.
#include "testing/PresetTestSupport.h"

#include "plugin/ZebPresetFileIO.h"
#include "product/ParameterIndex.h"
#include "product/ParameterMapping.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

namespace preset_file_tests {

namespace
{
using namespace presettest;
namespace Index = ParameterIndex;

// F1 serves as a witness in many tests: when it is still listed, a fault in the user file has not
// spread to the factory file.
json oneFactoryPreset()
{
    return documentJson(json::array({sectionJson("Factory", json::array({presetJson("F1", "f1", {{"1", 50}})}))}));
}

// The names are sorted because the order of a folder search is not fixed. Subfolders are listed by
// name but not entered.
std::vector<std::string> folderContents(const juce::File& folder)
{
    std::vector<std::string> contents;
    for (const juce::File& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        contents.push_back(file.getFileName().toStdString());
    std::sort(contents.begin(), contents.end());
    return contents;
}

// The preset folder after a save: the file and the lock file that saves share, no temporary file.
const std::vector<std::string> savedFolderContents{"KrnUserPresets.json", "KrnUserPresets.json.lock"};

using PresetFiles = PresetTest;

TEST_F(PresetFiles, WrittenFileMatchesTheFixtureByteForByte)
{
    writeFactory(oneFactoryPreset());
    ZebPresetController& presets = load();
    // The values stand in the order of the parameter indices. They mix signs, fractions and sizes
    // from 0.1 to 20000, so the written form of numbers is covered as well.
    const ZebPresetController::PresetValues values{1.0f,   100.0f,  60.0f, 0.1f, -15.0f, 0.0f,     0.0f,    0.0f,
                                                   1.0f,   -100.0f, 12.0f, 2.0f, 20.0f,  20000.0f, 1000.0f, -36.0f,
                                                   200.0f, 1.0f,    1.0f,  1.0f, -96.0f, 12.0f,    -30.0f,  30.0f};
    // A fixed uuid, because saveNewPreset chooses one itself and the file would then not match the
    // fixture.
    const juce::String uuid = "0b7e4c1a-52d3-4f6e-9a8b-1c2d3e4f5a6b";
    // The name has characters outside ASCII, and the note has quotes and a tab, which JSON
    // requires to be escaped.
    presets.writeUserPreset(juce::String::fromUTF8("Caf\xc3\xa9 Cr\xc3\xa8me"), "Quotes \"here\" and a tab\there",
                            "https://kernwald.example/tessaphon-studio/3.15.0?amt=100", uuid, values);
    presets.setFavoritePreset(indexOf(uuid.toStdString()));

    const juce::File fixture = juce::File(ZEB_PRESET_FIXTURES).getChildFile("WrittenUserPresets.json");
    // The raw texts are compared, not the parsed documents, so key order, indentation, number
    // format and line ends count too. A deliberate change of the written form needs a new fixture.
    EXPECT_EQ(readText(userFile()), readText(fixture));
}

TEST_F(PresetFiles, FirstSaveCreatesTheFileWithTheUserSection)
{
    writeFactory(oneFactoryPreset());
    ZebPresetController& presets = load();
    ASSERT_EQ(names(), std::vector<std::string>{"F1"});
    // Loading alone must not create the user file; otherwise the save below would not be the
    // first.
    ASSERT_FALSE(userFile().exists());

    ZebPresetController::PresetValues values = tableDefaults();
    values[Index::amount] = 80.0f;
    const juce::String uuid = presets.saveNewPreset("Mine", "my note", "url", values);

    EXPECT_TRUE(isDashedUuid(uuid.toStdString()));
    const json product = readJson(userFile()).at(std::string(productKey));
    ASSERT_EQ(product.at("sections").size(), 1u);
    const json& section = product.at("sections")[0];
    EXPECT_EQ(section.at("section"), "User");
    EXPECT_EQ(section.at("about"), "User presets. Hooray!\n");
    ASSERT_EQ(section.at("presets").size(), 1u);
    EXPECT_EQ(section.at("presets")[0].at("name"), "Mine");
    EXPECT_EQ(section.at("presets")[0].at("uuid"), uuid.toStdString());
    // A save stores all parameters, including those left at their defaults, unlike the partial
    // sets the reader accepts.
    EXPECT_EQ(section.at("presets")[0].at("values").size(), parameterCount);

    EXPECT_EQ(names(), (std::vector<std::string>{"Mine", "F1"}));
    ASSERT_EQ(presets.sections.size(), 2u);
    EXPECT_EQ(presets.sections[0].name, "User");
    EXPECT_EQ(presets.sections[0].kind, userPresetKind);
    // The new preset becomes the current one. It is at position 0 because the user section is
    // listed before the factory section.
    EXPECT_EQ(presets.currentPreset.value(), 0u);
    EXPECT_FALSE(presets.modified);
    // The test never sets this value on the host, so 80 shows that the save also applies the
    // values it was given.
    EXPECT_EQ(host.plain(Index::amount), 80.0f);
    EXPECT_EQ(host.lastPresetRecorded, uuid);
}

TEST_F(PresetFiles, AnEmptyUserSectionGivesNoSectionEntry)
{
    writeUser(documentJson(json::array({sectionJson("User", json::array())})));
    writeFactory(oneFactoryPreset());
    const ZebPresetController& presets = load();
    ASSERT_EQ(presets.sections.size(), 1u);
    EXPECT_EQ(presets.sections[0].name, "Factory");
    // The empty section takes up no position, so the factory presets start at 0.
    EXPECT_EQ(presets.sections[0].firstPreset, 0u);
}

TEST_F(PresetFiles, OldTopLevelKeyIsMigratedAndKept)
{
    // The same content is put under the old key "0001", with no entry under the present key, which
    // is the state that triggers the migration.
    const json old = oneFactoryPreset().at(std::string(productKey));
    writeUser({{"0001", old}});
    load();
    EXPECT_EQ(names(), std::vector<std::string>{"F1"});
    const std::string text = readText(userFile());
    const json migrated = json::parse(text);
    // Loading writes the file here. The old entry stays as it was and its content is copied to the
    // present key, so both are equal afterwards.
    EXPECT_EQ(migrated.at("0001"), old);
    EXPECT_EQ(migrated.at(std::string(productKey)), old);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    // The first newline has to be part of the first CRLF pair. In "{\r\n" the pair is at 1 and the
    // newline at 2; a bare newline before it would be found earlier and fail the check.
    EXPECT_EQ(text.find_first_of('\n'), text.find("\r\n") + 1);
}

// channels is parsed as JSON, so "null" gives a member holding null, not a missing one. inputs and
// outputs are the channel counts the host reports during the load.
struct ChannelCase
{
    const char* channels; // JSON text of the preset's "channels" member
    int inputs;
    int outputs;
    bool listed;
};

TEST_F(PresetFiles, ChannelListsDecideWhereAPresetIsOffered)
{
    // One matching pair is enough, and an empty list or null matches every bus. Fractions are cut
    // off, so [2.9, 2.2] is 2 in and 2 out, and true counts as 1. Entries that are not pairs are
    // passed over: [[2, 2, 2], 7] restricts nothing and is offered on 1/1. The order counts: [1,
    // 2] does not match 2 in and 1 out.
    const ChannelCase cases[] = {
        {"[[1, 1]]", 2, 2, false},      {"[[2, 2], [1, 1]]", 2, 2, true}, {"[]", 2, 2, true},
        {"null", 2, 2, true},           {"[[1, 1]]", 1, 1, true},         {"[[2.9, 2.2]]", 2, 2, true},
        {"[[true, true]]", 1, 1, true}, {"[[2, 2, 2], 7]", 1, 1, true},   {"[[1, 2]]", 2, 1, false},
    };
    for (const ChannelCase& c : cases)
    {
        json preset = presetJson("P", "p");
        preset["channels"] = json::parse(c.channels);
        // Q follows P and is listed in all cases, which shows that a preset left out for its
        // channels does not end the reading of its section.
        writeFactory(documentJson(json::array({sectionJson("S", json::array({preset, presetJson("Q", "q")}))})));
        host.inputs = c.inputs;
        host.outputs = c.outputs;
        load();
        const std::vector<std::string> expected = c.listed ? std::vector<std::string>{"P", "Q"}
                                                           : std::vector<std::string>{"Q"};
        EXPECT_EQ(names(), expected) << c.channels << " " << c.inputs << "/" << c.outputs;
    }
}

TEST_F(PresetFiles, ChannelCountsBeyondAnyBusMatchNoBus)
{
    // Counts beyond int neither wrap (4294967298 is no 2) nor make the conversion undefined.
    writeText(userFile(), regressionInput("user-presets/huge-channel-count.json"));
    load();
    EXPECT_EQ(names(), std::vector<std::string>{"Also stereo"});
}

TEST_F(PresetFiles, ChannelPairsOfTheWrongTypeEndTheFile)
{
    // Each entry has two elements, so it is taken for a pair, but an element or the entry itself
    // has the wrong type. Unlike an entry of another length, this is a fault that ends the file.
    for (const char* channels : {R"([["2", 2]])", R"([{"a": 2, "b": 2}])", "[[null, 2]]"})
    {
        json preset = presetJson("P", "p");
        preset["channels"] = json::parse(channels);
        writeUser(documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a"), preset}))})));
        writeFactory(oneFactoryPreset());
        load();
        EXPECT_EQ(names(), (std::vector<std::string>{"A", "F1"})) << channels;
        // A, read before the fault, stays listed, but its unfinished section gets no entry; the
        // one entry left is the factory's.
        EXPECT_EQ(store->sections.size(), 1u) << channels;
    }
}

TEST_F(PresetFiles, PartialValueSetsStoreOnlyTheirNumbers)
{
    // Keys 1, 2 and 3 hold numbers, whole or fractional, and are stored. Text, true and null are
    // not numbers here, although true does count as 1 in a channel list. Key 30 matches no
    // parameter and is ignored without an error.
    const json values = {{"3", 6.0}, {"1", 7}, {"2", 7.0}, {"4", "5"}, {"5", true}, {"12", nullptr}, {"30", 1}};
    writeFactory(documentJson(json::array({sectionJson("S", json::array({presetJson("P", "p", values)}))})));
    const ZebPresetController& presets = load();
    const PresetRecord& preset = presets.presets.at(0);
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const bool stored = index == Index::amount || index == Index::angle || index == Index::bassGain;
        EXPECT_EQ(preset.values[index].isValid(), stored) << index;
    }
    // The gain goes through a taper, hence the comparison with a tolerance. The two below are
    // plain divisions and have to match exactly: 7 / 150 is about 0.047 and 7 / 75 about 0.093.
    EXPECT_FLOAT_EQ(preset.values[Index::bassGain].value(), 0.7f);
    EXPECT_EQ(preset.values[Index::amount].value(), 7.0f / 150.0f);
    EXPECT_EQ(preset.values[Index::angle].value(), 7.0f / 75.0f);

    // Applying it changes only what it stores.
    host.setPlain(Index::trebleGain, 4.5f);
    store->selectPreset(0, 0, true);
    EXPECT_EQ(host.plain(Index::bassGain), 6.0f);
    EXPECT_EQ(host.plain(Index::amount), 7.0f);
    EXPECT_EQ(host.plain(Index::trebleGain), 4.5f);
}

TEST_F(PresetFiles, NumbersWithoutANormalisedValueCountAsAbsent)
{
    // 0 and -20 Hz have no place on a logarithmic scale; 1e39 is beyond float and 1e30 dB beyond
    // the gain taper.
    writeText(userFile(), regressionInput("user-presets/non-finite-values.json"));
    const ZebPresetController& presets = load();
    ASSERT_EQ(names(), (std::vector<std::string>{"Zero and huge", "Negative"}));
    // The one parameter each preset should keep: amount in the first, angle in the second. A
    // number that cannot be converted drops itself, not the preset or the values beside it.
    const std::array<std::vector<unsigned>, 2> stored{{{Index::amount}, {Index::angle}}};
    for (std::size_t preset = 0; preset < stored.size(); ++preset)
    {
        for (unsigned index = 0; index < parameterCount; ++index)
        {
            const bool expected = std::count(stored[preset].begin(), stored[preset].end(), index) == 1;
            EXPECT_EQ(presets.presets[preset].values[index].isValid(), expected) << preset << " " << index;
        }
    }
    // Plain values of 50 and 30 give about 0.333 and 0.4 after normalising.
    EXPECT_EQ(presets.presets[0].values[Index::amount].value(), 50.0f / 150.0f);
    EXPECT_EQ(presets.presets[1].values[Index::angle].value(), 30.0f / 75.0f);
}

TEST_F(PresetFiles, ABadEntryEndsItsFileButKeepsWhatCameBefore)
{
    json bad = presetJson("B2", "b2");
    // A name that is a number makes B2 the bad entry. It stands in the middle of the middle
    // section, so there are presets and sections on both sides of it.
    bad["name"] = 5;
    writeUser(documentJson(json::array({
        sectionJson("First", json::array({presetJson("A", "a")})),
        sectionJson("Second", json::array({presetJson("B1", "b1"), bad, presetJson("B3", "b3")})),
        sectionJson("Third", json::array({presetJson("C", "c")})),
    })));
    writeFactory(oneFactoryPreset());
    const ZebPresetController& presets = load();

    // B3 and the whole third section are lost, since reading stops at B2. A and B1 came before it
    // and stay, and F1 is in the other file.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B1", "F1"}));
    ASSERT_EQ(presets.sections.size(), 2u);
    EXPECT_EQ(presets.sections[0].name, "First");
    // endPreset is one past the last preset: the section First covers position 0 alone. B1 at
    // position 1 belongs to no listed section, so Factory begins at 2.
    EXPECT_EQ(presets.sections[0].endPreset, 1u);
    EXPECT_EQ(presets.sections[1].name, "Factory");
    EXPECT_EQ(presets.sections[1].firstPreset, 2u);
    // The orphan of the broken section names the index its section would have had.
    EXPECT_EQ(presets.presets[1].section, 1u);
    // Entry 1 of the sections is now Factory, so looking up B1's kind through its section index
    // would give the wrong answer. The preset carries its own kind.
    EXPECT_EQ(presets.presets[1].kind, userPresetKind);
}

TEST_F(PresetFiles, AFavouriteThatIsNoTextDropsTheWholeUserFile)
{
    writeUser(documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a")}))})));
    json document = readJson(userFile());
    // The sections of this file are sound, yet A is not listed: a wrong favourite costs the whole
    // file, whereas a bad preset costs what follows it.
    document[std::string(productKey)]["favorite"] = 12;
    writeUser(document);
    writeFactory(oneFactoryPreset());
    load();
    EXPECT_EQ(names(), std::vector<std::string>{"F1"});
}

constexpr const char* unreadableText = "{\"TPHN\": {\"sections\": [ this is not JSON";

// User files that parse to no usable document, each as its own case: not JSON, a number beyond
// double, a top level that is no object, nesting deep enough to exhaust the stack of a recursive
// writer.
std::vector<std::string> unusableUserFiles()
{
    // The brackets are balanced, so the last text below is valid JSON and its depth alone makes it
    // unusable. It is put together as text, so the test itself never has to write out so deep a
    // document.
    const int depth = 100000;
    return {
        unreadableText,
        regressionInput("user-presets/number-overflow.json"),
        regressionInput("user-presets/top-level-array.json"),
        "\"TPHN\"",
        "{\"TPHN\": {\"sections\": [], \"deep\": " + std::string(depth, '[') + std::string(depth, ']') + "}}",
    };
}

TEST_F(PresetFiles, LoadingInstancesLeaveAnUnreadableUserFileWhereItIs)
{
    // These join the shared cases: a document followed by a comment, and a byte that is not valid
    // UTF-8 inside a string.
    std::vector<std::string> unreadable = {
        "not JSON at all", "{\"TPHN\": {\"sections\": [ ", "{\"TPHN\": {}} // a comment",
        "{\"TPHN\": {\"favorite\": \"\xff\"}}", // not UTF-8
    };
    for (const std::string& text : unusableUserFiles())
        unreadable.push_back(text);
    writeFactory(oneFactoryPreset());
    for (const std::string& text : unreadable)
    {
        writeText(userFile(), text);
        load();
        // A second instance shares the host and both files, and the first one then loads again, so
        // the file is met by three loads, none of which may move it.
        ZebPresetController second(host, ZebPresetLocations{userFile(), factoryFile()});
        second.initialise();
        store->loadPresets();

        EXPECT_EQ(readText(userFile()), text);
        // Not even a lock file has appeared: loading an unreadable file leaves the folder exactly
        // as it was.
        EXPECT_EQ(folderContents(userFile().getParentDirectory()), std::vector<std::string>{"KrnUserPresets.json"});
        // The text is cut to 80 characters because the deeply nested case is over 200000
        // characters long.
        EXPECT_EQ(names(), std::vector<std::string>{"F1"}) << text.substr(0, 80);
        EXPECT_EQ(second.presets.size(), 1u) << text.substr(0, 80);
        EXPECT_EQ(store->setAsideUserFile, juce::File()) << text.substr(0, 80);
    }
}

struct UnreadableFileCase
{
    const char* operation;
    std::function<void(ZebPresetController&)> run;
    bool startsNewFile; // otherwise the operation fails and leaves the file alone
};

TEST_F(PresetFiles, OnlyOperationsThatAddContentStartANewFileInPlaceOfAnUnreadableOne)
{
    writeFactory(documentJson(
        json::array({sectionJson("Factory", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))})));
    // Save, replace and favourite have something to write without the old content. Delete, move
    // and edit refer to presets in the user file, which cannot be read, so they have to fail. Two
    // factory presets make position 1 valid.
    const UnreadableFileCase cases[] = {
        {"save", [](ZebPresetController& presets) { presets.saveNewPreset("New", "", "", tableDefaults()); }, true},
        {"replace", [](ZebPresetController& presets) { presets.replacePreset("n", "New", "", "", tableDefaults()); },
         true},
        {"favourite", [](ZebPresetController& presets) { presets.setFavoritePreset(1); }, true},
        {"delete", [](ZebPresetController& presets) { presets.deleteUserPreset(0); }, false},
        {"move", [](ZebPresetController& presets) { presets.moveUserPreset(0, 1); }, false},
        {"edit", [](ZebPresetController& presets) { presets.editPreset("f1", "Renamed", ""); }, false},
    };
    for (const std::string& text : unusableUserFiles())
    {
        for (const UnreadableFileCase& c : cases)
        {
            const std::string label = std::string(c.operation) + " on " + text.substr(0, 80);
            // Without this, a file set aside by an earlier case would remain, and the next one
            // would get a numbered name instead of the one expected below.
            ASSERT_TRUE(userFile().getParentDirectory().deleteRecursively());
            writeText(userFile(), text);
            ZebPresetController& presets = load();
            const std::string error = runtimeErrorOf([&] { c.run(presets); });

            const juce::File aside = userFile().getSiblingFile("KrnUserPresets.json.unreadable");
            if (c.startsNewFile)
            {
                EXPECT_EQ(error, "none") << label;
                EXPECT_EQ(presets.setAsideUserFile, aside) << label;
                EXPECT_EQ(readText(aside), text) << label;
                EXPECT_TRUE(readJson(userFile()).at(std::string(productKey)).is_object()) << label;
            }
            else
            {
                EXPECT_EQ(error, "ZebPresetController: the user preset file could not be read") << label;
                EXPECT_EQ(readText(userFile()), text) << label;
                EXPECT_FALSE(aside.exists()) << label;
            }
        }
    }
}

TEST_F(PresetFiles, ASaveMovesAnUnreadableFileBesideEarlierOnesAndWritesOnlyTheNewPreset)
{
    const std::vector<std::string> earlier = {"KrnUserPresets.json.unreadable", "KrnUserPresets.json.unreadable-2"};
    writeFactory(oneFactoryPreset());
    // The loop runs once more than there are earlier files: with none, one and two of them
    // present.
    for (std::size_t kept = 0; kept <= earlier.size(); ++kept)
    {
        ASSERT_TRUE(userFile().getParentDirectory().deleteRecursively());
        for (std::size_t index = 0; index < kept; ++index)
            writeText(userFile().getSiblingFile(earlier[index]), "earlier " + std::to_string(index));
        writeText(userFile(), unreadableText);
        ZebPresetController& presets = load();
        const juce::String uuid = presets.saveNewPreset("New", "", "", tableDefaults());

        // The first file set aside has no number and the second is number 2: with 0, 1 or 2
        // earlier files the name ends in .unreadable, .unreadable-2 or .unreadable-3.
        const std::string expected = kept == 0 ? earlier[0] : earlier[0] + "-" + std::to_string(kept + 1);
        EXPECT_EQ(presets.setAsideUserFile.getFileName().toStdString(), expected);
        EXPECT_EQ(readText(presets.setAsideUserFile), unreadableText);
        for (std::size_t index = 0; index < kept; ++index)
            EXPECT_EQ(readText(userFile().getSiblingFile(earlier[index])), "earlier " + std::to_string(index));
        // The new file holds the user section alone. F1 is listed after the save but comes from
        // the factory file and must not be copied.
        const json sections = readJson(userFile()).at(std::string(productKey)).at("sections");
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(sections[0].at("section"), "User");
        ASSERT_EQ(sections[0].at("presets").size(), 1u);
        EXPECT_EQ(sections[0].at("presets")[0].at("uuid"), uuid.toStdString());
        EXPECT_EQ(names(), (std::vector<std::string>{"New", "F1"}));
        EXPECT_EQ(presets.currentPreset.value(), 0u);
    }
}

TEST_F(PresetFiles, AUserFileThatTurnsUnreadableAfterLoadingIsMovedAsideByTheNextSave)
{
    writeUser(documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a")}))})));
    ZebPresetController& presets = load();
    const std::string garbage = "not JSON at all";
    // The store still has A in memory at this point, while the file on disk no longer holds it.
    writeText(userFile(), garbage);

    presets.saveNewPreset("New", "", "", tableDefaults());
    EXPECT_EQ(readText(presets.setAsideUserFile), garbage);
    // A is not brought back: the save goes by what the file holds at that moment, not by the list
    // loaded earlier.
    EXPECT_EQ(names(), std::vector<std::string>{"New"});
}

// A write that runs out of room part way (the file size limit stands in for a full disk).
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is set, because the default action of SIGXFSZ ends
    // the process; ignored, it lets the write fail with an error. Just the soft limit is lowered,
    // so that the destructor may raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back first and the handler second, so the default action is never in force
    // while the low limit still applies. Both hold for the whole process, so an instance should
    // live in a narrow scope.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(PresetFiles, AFailedWriteLeavesTheOldFileAndIsReported)
{
    writeUser(documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a")}))})));
    const std::string before = readText(userFile());
    ZebPresetController& presets = load();
    {
        // The old content would fit with 100 bytes to spare, but the note of 4000 characters does
        // not, so the write has to fail.
        const FileSizeLimit limit(before.size() + 100);
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset("Large", std::string(4000, 'n'), "", tableDefaults()); }),
                  "ZebPresetController: can't write the preset file");
    }
    EXPECT_EQ(readText(userFile()), before);
    // The unfinished temporary file has been removed. The lock file stays, as it does after a
    // successful save.
    EXPECT_EQ(folderContents(userFile().getParentDirectory()), savedFolderContents);
    EXPECT_EQ(names(), std::vector<std::string>{"A"});
}

TEST_F(PresetFiles, AFailedSaveLeavesAnUnreadableFileWhereItWas)
{
    writeText(userFile(), unreadableText);
    ZebPresetController& presets = load();
    {
        // 100 bytes cannot hold a preset with all its parameters, so the replacement for the
        // unreadable file fails to be written.
        const FileSizeLimit limit(100);
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset("New", "", "", tableDefaults()); }),
                  "ZebPresetController: can't write the preset file");
    }
    // After the failure the unreadable file is still under its own name and none is set aside, so
    // a failed save does not cost the user the old content.
    EXPECT_EQ(readText(userFile()), unreadableText);
    EXPECT_EQ(folderContents(userFile().getParentDirectory()), savedFolderContents);
    EXPECT_EQ(presets.setAsideUserFile, juce::File());
}

TEST_F(PresetFiles, ALinkedUserFileIsWrittenThroughItsTarget)
{
    const juce::File target = home.getChildFile("Synced/Presets.json");
    const juce::File aside = target.getSiblingFile("Presets.json.unreadable");
    // An unreadable target is moved aside beside itself, and the link keeps pointing at the new one.
    for (const std::string text : {"", unreadableText})
    {
        writeText(target, text);
        ASSERT_TRUE(userFile().getParentDirectory().createDirectory().wasOk());
        // The second argument allows an existing link to be replaced, which the second pass needs
        // because the link of the first is still there.
        ASSERT_TRUE(target.createSymbolicLink(userFile(), true));
        ZebPresetController& presets = load();
        presets.saveNewPreset("Linked", "", "", tableDefaults());
        EXPECT_TRUE(userFile().isSymbolicLink()) << text;
        EXPECT_EQ(names(), std::vector<std::string>{"Linked"}) << text;
        EXPECT_NE(readText(target).find("Linked"), std::string::npos) << text;
        EXPECT_EQ(aside.exists(), !text.empty()) << text;
        if (!text.empty())
        {
            EXPECT_EQ(readText(aside), text);
        }
    }
}
} // namespace

}  // namespace preset_file_tests
