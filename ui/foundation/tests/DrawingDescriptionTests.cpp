/*
 * Checks how a gzipped JSON drawing description is inflated, searched by key and language, and
 * extended by a translation overlay from disk. A test builds a description from a small fixture
 * document, asks for the document in a language with a list of overlay paths, and compares the
 * shared pointers that come back: the same pointer means nothing was replaced. The first Korean
 * reader sets off the one overlay read, so a test that needs the unmerged document asks as an
 * English reader first. Documents already handed out must stay as they were when a merged one
 * takes their place.
 */
#include "testing/TemporaryFolder.h"
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace drawing_description_tests {

namespace
{
using juce::ZevDrawingData;
using juce::ZevDrawingJSON;
using nlohmann::json;

// Language numbers as getDocument and findInLanguage take them. English leaves the overlay unread
// and is what other languages fall back to.
constexpr int english = 0, korean = 1;

// A description of two background squares and English group labels.
json fixtureDocument()
{
    // nlohmann turns a braced list into an object when each entry is a pair starting with a
    // string, so the outer braces give an object and the list of squares an array.
    return {{"bg", {squareElement(0, 0, 10, 0xFF202020u), squareElement(10, 0, 10, 0xFF404040u)}},
            {"clump-labels", {{"en", {squareElement(2, 2, 4, 0xFF000000u)}}}},
            {"md5", "0123456789abcdef0123456789abcdef"}};
}

// Each call gives a fresh description whose overlay has not been asked for yet, so a merge in one
// case cannot reach the next.
std::shared_ptr<ZevDrawingJSON> fixtureDescription()
{
    const std::string bytes = gzipped(fixtureDocument().dump());
    return std::make_shared<ZevDrawingJSON>(bytes.data(), bytes.size());
}

// Counts the elements the node at these keys gives in the default style with no parameter hidden.
// A missing path ends in null and counts as 0, so callers need not check that it exists.
std::size_t elementCount(const json& document, std::initializer_list<std::string_view> keys)
{
    return ZevDrawingData::makeDrawingList(ZevDrawingData::find(document, keys), "default", {}).elements.size();
}

TEST(DrawingDescription, InflatesGzipJSONAndGivesNullForAnythingElse)
{
    const std::string document = fixtureDocument().dump();
    const std::string gz = gzipped(document);
    EXPECT_EQ(juce::inflateJSON(gz.data(), gz.size()), fixtureDocument());
    // Good gzip around JSON that breaks off: inflating succeeds and parsing has to fail.
    const std::string notJSON = gzipped("{\"bg\": [");
    // Comments are not JSON, so the parser must not be set to skip them.
    const std::string commented = gzipped("{/* labels */ \"bg\": []}");
    for (const std::string& bytes : {document, notJSON, commented, std::string()})
        EXPECT_TRUE(juce::inflateJSON(bytes.data(), bytes.size()).is_null());

    // Bytes that do not inflate still give a document to point at, one holding null, so a reader
    // can search it and finds no elements instead of having to handle a missing pointer.
    const auto read =
        ZevDrawingData(std::make_shared<ZevDrawingJSON>(document.data(), document.size())).getDocument(english);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->is_null());
    EXPECT_EQ(elementCount(*read, {"bg"}), 0u);
}

// Storing swaps the shared pointer and leaves the old document alone: a reader that took it
// earlier keeps it alive and unchanged, while the next reader gets the very object that was
// stored.
TEST(DrawingDescription, AStoredDocumentIsWhatLaterReadersGet)
{
    const auto description = fixtureDescription();
    const auto held = description->getDocument(english);
    const auto replacement = std::make_shared<const json>(json{{"bg", json::array()}});
    description->storeJSON(replacement);
    EXPECT_EQ(description->getDocument(english), replacement);
    EXPECT_EQ(*held, fixtureDocument());
}

TEST(DrawingDescription, FindDescendsOnlyThroughObjectsAndNeverAddsKeys)
{
    const json document = fixtureDocument();
    EXPECT_EQ(ZevDrawingData::find(document, {"clump-labels", "en"}), document["clump-labels"]["en"]);
    EXPECT_EQ(ZevDrawingData::find(document, {}), document);
    // Each path fails at its last key: a missing language, a missing top-level key, an array asked
    // for "0" as if it were a key, and a string asked for a member.
    for (const auto& keys : std::vector<std::vector<std::string_view>>{
             {"clump-labels", "ko"}, {"nothing"}, {"bg", "0"}, {"md5", "x"}, {"clump-labels", "en", "0"}})
    {
        const json* value = &document;
        // The keys are known only at run time and cannot form the initializer list find takes, so
        // the walk goes one key at a time. Keeping the address relies on find returning a
        // reference that outlives the call, for a null result too.
        for (std::string_view key : keys)
            value = &ZevDrawingData::find(*value, {key});
        EXPECT_TRUE(value->is_null());
    }
    // nlohmann's non-const operator[] would have added a null entry for each missing key.
    EXPECT_EQ(document, fixtureDocument()) << "lookups changed the document";
}

// What the first reader of Korean finds for each overlay file, and that a later reader never
// reads the file again (the file is replaced by a good overlay in between).
struct OverlayCase
{
    const char* name;
    std::optional<std::string> fileBytes; // no file when empty
    std::optional<json> merged;           // the document after the merge; none: unchanged
};

// An overlay is taken whole or not at all. In "an object where an array is", the Korean labels
// would fit, but "bg" is an array in the document and an object in the overlay, so the labels are
// refused with it.
std::vector<OverlayCase> overlayCases()
{
    const json koreanLabels = {squareElement(1, 1, 5, 0xFF111111u)};
    // The merge goes down into "clump-labels" and puts "ko" beside "en"; replacing the whole entry
    // would lose the English labels.
    json withKorean = fixtureDocument();
    withKorean["clump-labels"]["ko"] = koreanLabels;
    // The fixture has no "param-labels", so here the overlay brings a new top-level key with
    // everything below it.
    json addedKey = fixtureDocument();
    addedKey["param-labels"] = {{"0", {{"ko", koreanLabels}}}};
    return {
        {"no file", std::nullopt, std::nullopt},
        {"Korean labels", gzipped(json{{"clump-labels", {{"ko", koreanLabels}}}}.dump()), withKorean},
        {"a new key", gzipped(json{{"param-labels", {{"0", {{"ko", koreanLabels}}}}}}.dump()), addedKey},
        {"an object where an array is",
         gzipped(json{{"bg", {{"0", squareElement(0, 0, 1, 1u)}}}, {"clump-labels", {{"ko", koreanLabels}}}}.dump()),
         std::nullopt},
        {"not gzip", json{{"clump-labels", {{"ko", koreanLabels}}}}.dump(), std::nullopt},
        {"not JSON", gzipped("{\"clump-labels\": {\"ko\": ["), std::nullopt},
        {"not an object", gzipped("[1, 2, 3]"), std::nullopt},
    };
}

TEST(DrawingDescription, TranslationOverlayIsMergedOnceWhenItFits)
{
    const juce::File folder = newTemporaryFolder("zeb-overlay");
    // It holds Japanese labels, which no case's overlay has, so a second read of the file would
    // show up as a changed document.
    const std::string goodOverlay = gzipped(json{{"clump-labels", {{"ja", {squareElement(0, 0, 3, 1u)}}}}}.dump());
    for (const OverlayCase& c : overlayCases())
    {
        SCOPED_TRACE(c.name);
        const juce::File file = folder.getChildFile("overlay-" + juce::String(c.name).removeCharacters(" ") + ".gz");
        if (c.fileBytes)
            writeFileBytes(file, *c.fileBytes);
        ZevDrawingData data(fixtureDescription());
        // Taken as an English reader, so the overlay is still unread and this is the unmerged
        // document.
        const auto before = data.description->getDocument(english, {file.getFullPathName().toStdString()});

        const auto first = data.description->getDocument(korean, {file.getFullPathName().toStdString()});
        ASSERT_TRUE(first);
        if (c.merged)
        {
            EXPECT_NE(first, before);
            EXPECT_EQ(*first, *c.merged);
        }
        else
        {
            // Compares pointers, not contents: a refused overlay must not even store an equal
            // copy.
            EXPECT_EQ(first, before) << "the document was replaced";
            EXPECT_EQ(elementCount(*first, {"clump-labels", "ko"}), 0u);
            EXPECT_EQ(elementCount(*first, {"bg"}), 2u);
        }
        EXPECT_EQ(*before, fixtureDocument()) << "a reader's document changed under it";

        // The file is now good in each case, including those where it was missing or damaged.
        // Getting the first pointer again shows that a failed attempt counts as the one read and
        // is not retried.
        writeFileBytes(file, goodOverlay);
        EXPECT_EQ(data.description->getDocument(korean, {file.getFullPathName().toStdString()}), first);
    }
    folder.deleteRecursively();
}

// The overlay comes from the first of its places that holds one that can be read and fits: the
// shared files first, then the plug-in's bundle. With none, a reader of another language finds the
// English labels, never none.
TEST(DrawingDescription, TheOverlayComesFromTheFirstPlaceWithAReadableOne)
{
    const juce::File folder = newTemporaryFolder("zeb-overlay");
    const juce::File shared = folder.getChildFile("shared.gz");
    const juce::File bundled = folder.getChildFile("bundled.gz");
    // The colour marks which file the labels came from.
    const auto overlayOf = [](std::uint32_t colour) {
        return gzipped(json{{"clump-labels", {{"ko", {squareElement(1, 1, 5, colour)}}}}}.dump());
    };
    const std::uint32_t sharedColour = 0xFF111111u, bundledColour = 0xFF222222u, englishColour = 0xFF000000u;
    struct Case
    {
        const char* name;
        std::optional<std::string> shared, bundled;
        std::uint32_t labelColour;
    };
    // The cut keeps 20 bytes, more than gzip's fixed 10-byte header, so that file looks like gzip
    // at its start and fails only further in.
    const std::vector<Case> cases = {
        {"both", overlayOf(sharedColour), overlayOf(bundledColour), sharedColour},
        {"bundled only", std::nullopt, overlayOf(bundledColour), bundledColour},
        {"shared damaged", std::string("not gzip"), overlayOf(bundledColour), bundledColour},
        {"shared cut short", overlayOf(sharedColour).substr(0, 20), overlayOf(bundledColour), bundledColour},
        {"none", std::nullopt, std::nullopt, englishColour},
        {"both damaged", gzipped("{\"clump-labels\": ["), gzipped("[1]"), englishColour},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& [file, bytes] : {std::pair{shared, c.shared}, std::pair{bundled, c.bundled}})
        {
            // Files of the case before must go first, or "bundled only" would still find the
            // shared one.
            file.deleteFile();
            if (bytes)
                writeFileBytes(file, *bytes);
        }
        // A new description for each case, because one that has looked for its overlay does not
        // look again.
        const auto description = fixtureDescription();
        const auto document = description->getDocument(
            korean, {shared.getFullPathName().toStdString(), bundled.getFullPathName().toStdString()});
        // Without a usable overlay there is no "ko" entry, and findInLanguage gives the fixture's
        // English square, hence one element in the last two cases as well.
        const juce::ZevDrawingList labels = ZevDrawingData::makeDrawingList(
            ZevDrawingData::findInLanguage(*document, {"clump-labels"}, korean), "default", {});
        ASSERT_EQ(labels.elements.size(), 1u);
        EXPECT_EQ(labels.elements[0].fillColour, c.labelColour);
    }
    folder.deleteRecursively();
}

// A language's own entry wins, even an empty one (a language that shows no labels); only a
// missing entry falls back to English.
TEST(DrawingDescription, ALanguageWithoutEntryFindsTheEnglishOne)
{
    const json labels = {{"en", {squareElement(2, 2, 4, 0xFF000000u)}},
                         {"fr", {squareElement(2, 2, 4, 0xFF0000FFu), squareElement(8, 2, 4, 0xFF0000FFu)}},
                         {"none", json::array()}};
    const json document = {{"clump-labels", labels}};
    struct Case
    {
        int language;
        const char* code;
    };
    // French 4 has its own, Japanese 2 has none, "none" 12 has an empty one.
    for (const Case c : {Case{english, "en"}, Case{4, "fr"}, Case{2, "en"}, Case{12, "none"}})
        EXPECT_EQ(ZevDrawingData::findInLanguage(document, {"clump-labels"}, c.language), labels[c.code]) << c.code;
    // With no English entry to fall back to either, the result is null.
    EXPECT_TRUE(ZevDrawingData::findInLanguage(document, {"param-labels"}, 4).is_null());
}

TEST(DrawingDescription, EnglishReadersNeverReadTheOverlay)
{
    const juce::File folder = newTemporaryFolder("zeb-overlay");
    const juce::File file = folder.getChildFile("0001_i18n.gz");
    writeFileBytes(file, gzipped(json{{"clump-labels", {{"ko", {squareElement(1, 1, 5, 2u)}}}}}.dump()));
    const std::string path = file.getFullPathName().toStdString();
    const auto description = fixtureDescription();
    // Asking in English, even repeatedly and with a good overlay at hand, gives one unchanged
    // document and leaves the merge to the first Korean reader. There is one document for all
    // languages, so English readers get the merged one afterwards.
    const auto initial = description->getDocument(english, {path});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(description->getDocument(english, {path}), initial);
    const auto korean1 = description->getDocument(korean, {path});
    EXPECT_EQ(elementCount(*korean1, {"clump-labels", "ko"}), 1u) << "the English readers used up the merge";
    EXPECT_EQ(description->getDocument(english, {path}), korean1) << "later readers of English see the merge";
    folder.deleteRecursively();
}

TEST(DrawingDescription, PaintersAskingAtOnceMergeTheOverlayOnce)
{
    const juce::File folder = newTemporaryFolder("zeb-overlay");
    const juce::File file = folder.getChildFile("0001_i18n.gz");
    writeFileBytes(file, gzipped(json{{"clump-labels", {{"ko", {squareElement(1, 1, 5, 2u)}}}}}.dump()));
    const std::string path = file.getFullPathName().toStdString();
    const auto description = fixtureDescription();
    const auto initial = description->getDocument(english, {path});

    constexpr int painters = 8;
    // Sized before the threads start, so each writes its own element and needs no lock.
    std::vector<ZevDrawingJSON::Document> seen(painters);
    std::latch start(painters);
    std::vector<std::thread> threads;
    threads.reserve(painters);
    for (int i = 0; i < painters; ++i)
        threads.emplace_back([&, i] {
            // Holds each thread until the eighth arrives, so that the first requests for Korean
            // really collide.
            start.arrive_and_wait();
            seen[static_cast<std::size_t>(i)] = description->getDocument(korean, {path});
        });
    for (std::thread& t : threads)
        t.join();

    // A second merge would have stored another document after some painters had taken theirs.
    for (const auto& document : seen)
    {
        // A painter that comes while another is merging must wait for the result; handing it the
        // unmerged document would fail here.
        EXPECT_NE(document, initial);
        EXPECT_EQ(document, seen.front());
    }
    EXPECT_EQ(description->getDocument(korean, {path}), seen.front());
    // One element each: the labels were neither appended twice nor put in place of the English
    // ones.
    EXPECT_EQ(elementCount(*seen.front(), {"clump-labels", "ko"}), 1u);
    EXPECT_EQ(elementCount(*seen.front(), {"clump-labels", "en"}), 1u);
    folder.deleteRecursively();
}
} // namespace

}  // namespace drawing_description_tests
