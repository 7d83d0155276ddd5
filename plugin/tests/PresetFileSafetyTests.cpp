// User files that are no plain file: chains of links are written through to their end, FIFOs,
// devices and files beyond the size limit are refused without waiting, and whatever the user file
// holds, every operation of the store fails only with std::runtime_error.
#include "testing/PresetTestSupport.h"

#include "plugin/ZebPresetFileIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace preset_file_safety_tests {

namespace
{
using namespace presettest;

// The store's complete message is compared, so a change of its wording has to be made here as
// well. It is expected both for special files and for files over the size limit.
constexpr const char* cantRead = "ZebPresetController: can't read the preset file";

// Two presets, so that positions 0 and 1 and the uuids f1 and f2 exist even when the user file
// contributes nothing; the operations further down rely on both.
json twoFactoryPresets()
{
    return documentJson(
        json::array({sectionJson("Factory", json::array({presetJson("F1", "f1"), presetJson("F2", "f2")}))}));
}

// The target is stored as given and need not exist: a relative one is resolved from the folder of
// the link, not from the working directory. A failed ASSERT leaves just this helper, and the
// calling test goes on.
void makeLink(const std::string& target, const juce::File& link)
{
    ASSERT_TRUE(link.getParentDirectory().createDirectory().wasOk());
    ASSERT_EQ(::symlink(target.c_str(), link.getFullPathName().toRawUTF8()), 0) << link.getFullPathName();
}

// The folder is created here because the callers have deleted it. mkfifo fails on a path that
// exists, so an earlier entry has to be gone before the call.
void makeFifo(const juce::File& file)
{
    ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
    ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0);
}

// lstat looks at the entry itself: a link to a FIFO gives false, and nothing is opened, which
// matters because opening a FIFO for reading can block until a writer arrives.
bool isFifo(const juce::File& file)
{
    struct stat status
    {
    };
    return ::lstat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO(status.st_mode);
}

using PresetFileSafety = PresetTest;

TEST_F(PresetFileSafety, ASaveThroughAChainOfLinksKeepsEveryLink)
{
    // The user file links to a link in another folder (by a relative path), which links to the
    // file; the file at the end may not exist yet.
    const juce::File middle = home.getChildFile("Synced/Links/Current.json");
    const juce::File end = home.getChildFile("Synced/Store/Presets.json");
    // In the second pass the links lead to a file that does not exist, so the save has to create
    // it at the end of the chain instead of treating the dangling link as a fault.
    for (const bool endExists : {true, false})
    {
        // The entries of the first pass have to go, as symlink does not replace an existing path.
        ASSERT_TRUE(home.getChildFile("Synced").deleteRecursively());
        ASSERT_TRUE(userFile().deleteFile());
        ASSERT_TRUE(end.getParentDirectory().createDirectory().wasOk());
        if (endExists)
            writeText(end, documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a")}))})).dump());
        // Resolved from Synced/Links this gives Synced/Store/Presets.json. Resolved from the user
        // file's folder it would name another place, so each link of the chain has to be followed
        // from its own folder.
        makeLink("../Store/Presets.json", middle);
        makeLink(middle.getFullPathName().toStdString(), userFile());
        ZebPresetController& presets = load();
        presets.saveNewPreset("Linked", "", "", tableDefaults());

        // A save that renamed its new file onto the first or second path would leave a plain file
        // there, and the check of that link would fail.
        EXPECT_TRUE(userFile().isSymbolicLink()) << endExists;
        EXPECT_TRUE(middle.isSymbolicLink()) << endExists;
        const std::vector<std::string> expected = endExists ? std::vector<std::string>{"A", "Linked"}
                                                            : std::vector<std::string>{"Linked"};
        EXPECT_EQ(names(), expected) << endExists;
        EXPECT_NE(readText(end).find("Linked"), std::string::npos) << endExists;
    }
}

TEST_F(PresetFileSafety, FifosAndDevicesAreRefusedWithoutWaiting)
{
    writeFactory(twoFactoryPresets());
    // Either entry would hang a plain read: a FIFO has no writer here, and /dev/zero never reports
    // an end. The device is reached through a link because creating a device node needs
    // privileges.
    const std::function<void(const juce::File&)> specialFiles[] = {
        makeFifo,
        [](const juce::File& file) { makeLink("/dev/zero", file); },
    };
    for (const auto& makeSpecial : specialFiles)
    {
        ASSERT_TRUE(userFile().getParentDirectory().deleteRecursively());
        makeSpecial(userFile());
        // Loading does not report the refused file as an error; the factory presets are listed as
        // if there were no user file.
        ZebPresetController& presets = load();
        EXPECT_EQ(names(), (std::vector<std::string>{"F1", "F2"}));
        EXPECT_EQ(runtimeErrorOf([&] { presets.saveNewPreset("New", "", "", tableDefaults()); }), cantRead);
        // The refused save must not have put a plain file in place of the entry: it is still the
        // FIFO in the first pass and the link in the second.
        EXPECT_TRUE(isFifo(userFile()) || userFile().isSymbolicLink());
    }
}

TEST_F(PresetFileSafety, FilesBeyondTheSizeLimitAreRefused)
{
    const std::string document =
        documentJson(json::array({sectionJson("U", json::array({presetJson("A", "a")}))})).dump();
    writeFactory(twoFactoryPresets());
    // The limit is inclusive: a file of exactly maximumPresetFileSize bytes is read, one byte more
    // is refused.
    for (const std::size_t size : {maximumPresetFileSize, maximumPresetFileSize + 1})
    {
        // Spaces after the document leave it valid JSON, so the two files differ in nothing but
        // their size. The subtraction requires the document to be shorter than the limit.
        writeText(userFile(), document + std::string(size - document.size(), ' '));
        ZebPresetController& presets = load();
        const bool read = size <= maximumPresetFileSize;
        const std::vector<std::string> listed = read ? std::vector<std::string>{"A", "F1", "F2"}
                                                     : std::vector<std::string>{"F1", "F2"};
        EXPECT_EQ(names(), listed) << size;
        // Deleting a factory preset's uuid changes nothing, but the file is read.
        EXPECT_EQ(runtimeErrorOf([&] { presets.deleteUserPreset(indexOf("f1")); }), read ? "none" : cantRead) << size;
    }
}

// make is called after the preset folder has been deleted, so it has to create the folder as well
// as the entry.
struct UserFileCase
{
    const char* name;
    std::function<void(const juce::File&)> make;
};

// run receives a store that has just loaded and lists at least two presets, so it may use
// positions 0 and 1. It may throw; exceptionTypeOf sorts out what.
struct OperationCase
{
    const char* name;
    std::function<void(ZebPresetController&)> run;
};

// The exception type that leaves action; "none" when nothing does, "std::runtime_error" for it
// and every type derived from it.
std::string exceptionTypeOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error&)
    {
        // This handler has to stand before the one for std::exception, its base class, which would
        // otherwise catch these errors too.
        return "std::runtime_error";
    }
    catch (const std::exception& error)
    {
        // typeid on the reference gives the type that was thrown, not std::exception, so a failure
        // message names the culprit.
        return typeid(error).name();
    }
    catch (...)
    {
        return "an unknown type";
    }
    return "none";
}

TEST_F(PresetFileSafety, EveryOperationFailsOnlyWithARuntimeError)
{
    // The content is captured by value because the returned function is stored in the table and
    // runs long after this call has ended.
    const auto text = [](const std::string& content) {
        return [content](const juce::File& file) { PresetTest::writeText(file, content); };
    };
    const auto regression = [&](const std::string& name) { return text(regressionInput(name)); };
    // The cases cover text that does not parse, JSON of the wrong shape, values out of range, and
    // entries that are no regular file. In the loop of links the link names itself, so following
    // it never reaches a file.
    const UserFileCase userFiles[] = {
        {"not JSON", text("{\"TPHN\": [")},
        {"a number beyond double", regression("user-presets/number-overflow.json")},
        {"a top-level array", regression("user-presets/top-level-array.json")},
        {"a top-level number", text("5")},
        {"a product member that is text", text(R"({"TPHN": "text"})")},
        {"presets in an object", text(R"({"TPHN": {"sections": [{"section": "U", "presets": {"x": 1}}]}})")},
        {"sections as a number", text(R"({"TPHN": {"sections": 5}})")},
        {"nesting too deep", text("{\"TPHN\": " + std::string(40, '[') + std::string(40, ']') + "}")},
        {"values without a normalised value", regression("user-presets/non-finite-values.json")},
        {"channel counts beyond any bus", regression("user-presets/huge-channel-count.json")},
        {"a folder", [](const juce::File& file) { ASSERT_TRUE(file.createDirectory().wasOk()); }},
        {"a FIFO", makeFifo},
        {"a link to a device", [](const juce::File& file) { makeLink("/dev/zero", file); }},
        {"a loop of links", [](const juce::File& file) { makeLink(file.getFullPathName().toStdString(), file); }},
        {"a file beyond the size limit",
         [](const juce::File& file) {
             PresetTest::writeText(file, "{}");
             // truncate extends the file with zero bytes up to one byte over the limit, which
             // spares the test from writing that much for every operation.
             ASSERT_EQ(::truncate(file.getFullPathName().toRawUTF8(), maximumPresetFileSize + 1), 0);
         }},
    };
    const ZebPresetController::PresetValues values = tableDefaults();
    const OperationCase operations[] = {
        {"load", [](ZebPresetController& presets) { presets.loadPresets(); }},
        {"select", [](ZebPresetController& presets) { presets.selectPreset(0, 1, true); }},
        {"select by uuid", [](ZebPresetController& presets) { presets.selectPresetByUuid("f2"); }},
        {"select a missing uuid", [](ZebPresetController& presets) { presets.selectPresetByUuid("missing"); }},
        {"restore a selection", [](ZebPresetController& presets) { presets.restoreSelection("f1", true); }},
        {"note of a missing uuid", [](ZebPresetController& presets) { presets.getPresetNote("missing"); }},
        {"update the modified state", [](ZebPresetController& presets) { presets.updateModifiedState({}, {}); }},
        {"save", [&](ZebPresetController& presets) { presets.saveNewPreset("New", "", "", values); }},
        {"write over a factory preset",
         [&](ZebPresetController& presets) { presets.writeUserPreset("New", "", "", "f1", values); }},
        {"replace", [&](ZebPresetController& presets) { presets.replacePreset("r", "New", "", "", values); }},
        {"update", [&](ZebPresetController& presets) { presets.updatePreset(presets.presets[0].uuid, "", values); }},
        {"edit", [](ZebPresetController& presets) { presets.editPreset(presets.presets[0].uuid, "Renamed", ""); }},
        {"delete", [](ZebPresetController& presets) { presets.deleteUserPreset(0); }},
        {"move", [](ZebPresetController& presets) { presets.moveUserPreset(0, 1); }},
        {"make the favourite", [](ZebPresetController& presets) { presets.setFavoritePreset(1); }},
    };
    // Written once for all passes, so the factory file has to lie outside the user file's folder,
    // which each pass deletes.
    writeFactory(twoFactoryPresets());
    for (const UserFileCase& userFile : userFiles)
    {
        // Every operation meets every kind of file, 15 times 15 pairs. The entry is made afresh
        // for each pair because an operation may replace it or set it aside.
        for (const OperationCase& operation : operations)
        {
            ASSERT_TRUE(this->userFile().getParentDirectory().deleteRecursively());
            userFile.make(this->userFile());
            EXPECT_EQ(exceptionTypeOf([&] { load(); }), "none") << userFile.name;
            // Guards the operations that read presets[0] or pass position 1: with fewer presets
            // they would fail for a reason unrelated to the user file.
            ASSERT_GE(store->presets.size(), 2u) << userFile.name;
            const std::string type = exceptionTypeOf([&] { operation.run(*store); });
            EXPECT_TRUE(type == "none" || type == "std::runtime_error")
                << operation.name << " on " << userFile.name << ": " << type;
        }
    }
}
} // namespace

// The user file's permissions are the user's: a save keeps them, and one the user made read-only
// is refused and left as it was.
TEST_F(PresetFileSafety, ASaveKeepsTheFilesModeAndRefusesAReadOnlyFile)
{
    // The mask keeps the permission bits and drops the file type that st_mode also holds. EXPECT
    // is used since ASSERT cannot return from a function that has a result.
    const auto modeOf = [this] {
        struct stat status
        {
        };
        EXPECT_EQ(::stat(userFile().getFullPathName().toRawUTF8(), &status), 0);
        return status.st_mode & 07777;
    };
    writeUser(documentJson(json::array({sectionJson("User", json::array({presetJson("Kept", "k1")}))})));
    // 0640 differs from the common modes 0644 and 0600, so a save that creates a new file without
    // copying the mode is likely to show.
    ASSERT_EQ(::chmod(userFile().getFullPathName().toRawUTF8(), 0640), 0);
    load().saveNewPreset("Added", "", "", tableDefaults());
    EXPECT_EQ(modeOf(), 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Kept", "Added"}));

    // Replacing a file by a rename needs write permission on the folder, not on the file. The mode
    // alone would therefore not stop such a save; the store has to refuse by itself.
    ASSERT_EQ(::chmod(userFile().getFullPathName().toRawUTF8(), 0444), 0);
    const std::string before = readText(userFile());
    EXPECT_EQ(runtimeErrorOf([this] { store->saveNewPreset("Refused", "", "", tableDefaults()); }),
              "ZebPresetController: the preset file is read-only");
    EXPECT_EQ(readText(userFile()), before);
    EXPECT_EQ(modeOf(), 0444u);
    // The list in memory is unchanged too: the refused preset does not appear in it.
    EXPECT_EQ(names(), (std::vector<std::string>{"Kept", "Added"}));
}

// A user file whose structure the reader stops in (a section named by a number, a list of presets
// that is no list) lists nothing of what a save would add to it: the save sets it aside as a
// damaged file, and the preset it reports is listed.
TEST_F(PresetFileSafety, ASavedPresetIsListedAlsoAfterAFileTheReaderStopsIn)
{
    const std::string sectionNamedByNumber = regressionInput("preset-operations/section-named-by-number.bin").substr(3);
    for (const std::string& stopping :
         {sectionNamedByNumber, std::string(R"({"TPHN": {"sections": [{"section": "U", "presets": {"x": 1}}]}})")})
    {
        SCOPED_TRACE(stopping);
        // Deleting the whole home also removes the file set aside in the previous pass, and it
        // leaves no factory file, so the saved preset is the one entry expected.
        ASSERT_TRUE(home.deleteRecursively());
        writeText(userFile(), stopping);
        ZebPresetController& loaded = load();
        const juce::String uuid = loaded.saveNewPreset("Saved", "", "", tableDefaults());
        // The uuid that the save returns has to lead to a listed preset. Had the save added to the
        // old content, the reader would stop before reaching the new preset.
        EXPECT_TRUE(loaded.findPresetByUuid(uuid).isValid());
        EXPECT_EQ(names(), std::vector<std::string>{"Saved"});
        EXPECT_EQ(readText(loaded.setAsideUserFile), stopping);
    }
}

}  // namespace preset_file_safety_tests
