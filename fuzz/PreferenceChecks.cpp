/*
 * Puts arbitrary text where the user's preference file belongs, as a plain file, behind a link, or
 * with something else standing there, and lets the window's preferences read it. The first input
 * byte picks the arrangement and the rest is the text. Afterwards the loaded values must be
 * usable, what stood at the place must keep its type, and the text must survive either as the keys
 * of others or as a copy set aside. An exception that escapes counts as a broken rule too.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "product/UserFiles.h"
#include "testing/FileInspection.h"
#include "ui/foundation/ZebPreferenceFile.h"
#include "ui/foundation/ZebUserPrefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// What stands at the preference file's place.
enum class Place
{
    file,
    link,
    folder,
    // Opening a FIFO to read blocks until a writer comes, and none does here, so a plain open
    // would hang.
    fifo,
    // The device never reaches an end of file, so reading it whole would not finish.
    linkToDevice,
};

// Must equal the number of enumerators above, since a remainder by it is cast to Place.
constexpr int placeCount = 5;

// A rewritten file may spread each value over a line of its own, indented by its depth, but never
// grow by the powers of its nesting.
constexpr std::uintmax_t growthAllowed = 100;

// Puts the text where the place asks for it; returns the regular file that holds it, if any.
std::optional<fs::path> place(Place kind, const fs::path& file, const fs::path& elsewhere, const std::string& text)
{
    fs::create_directories(file.parent_path());
    switch (kind)
    {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it.
    case Place::file: std::ofstream(file, std::ios::binary) << text; return file;
    case Place::link:
        std::ofstream(elsewhere, std::ios::binary) << text;
        fs::create_symlink(elsewhere, file);
        return elsewhere;
    case Place::folder: fs::create_directory(file); break;
    case Place::fifo: ::mkfifo(file.c_str(), 0600); break;
    case Place::linkToDevice: fs::create_symlink("/dev/zero", file); break;
    }
    return std::nullopt;
}

// Compares the stored numbers with inclusive bounds. Enums are cast to integers first, so a number
// that matches no enumerator still shows as out of range.
void requireUsableValues(ZebBrokenRules& rules, const juce::ZebUserPrefs& prefs)
{
    struct Value
    {
        const char* name;
        std::int32_t value;
        std::int32_t lowest;
        std::int32_t highest;
    };
    const Value values[] = {
        {"AlwaysOpenAdvPane", static_cast<std::int32_t>(prefs.alwaysOpenAdvPane.value), 0, 1},
        {"DarkMode", static_cast<std::int32_t>(prefs.darkMode.value), 0, 2},
        {"Language", static_cast<std::int32_t>(prefs.language.value), 0, ZebLanguage::None},
        {"Metering", static_cast<std::int32_t>(prefs.metering.value), 0, 1},
        {"DoubleClickKeyEntry", static_cast<std::int32_t>(prefs.doubleClickKeyEntry.value), 0, 1},
        {"GPUAcceleration", static_cast<std::int32_t>(prefs.gpuAcceleration.value), 0, 1},
        {"Scrolling", static_cast<std::int32_t>(prefs.scrolling.value), 0, 1},
        {"Tooltips", static_cast<std::int32_t>(prefs.tooltips.value), 0, 1},
        {"Granularity", static_cast<std::int32_t>(prefs.granularity.value), 0, 1},
        {"UIScale", prefs.uiScale.value, 80, 200},
        {"HoverMarkers", static_cast<std::int32_t>(prefs.hoverMarkers.value), 0, 1},
    };
    for (const Value& v : values)
        rules.require(v.lowest <= v.value && v.value <= v.highest,
                      std::string(v.name) + " is " + std::to_string(v.value) + ", which the window cannot use");
}

// What the file holds afterwards: every key the window does not own as it was, or, for a text
// that is no usable preference document, the text set aside.
void requireKeptValues(ZebBrokenRules& rules, const fs::path& holder, const std::string& text,
                       const juce::ZebUserPrefs& prefs)
{
    // Text that parses but is no object, such as [1], counts as unreadable too and must be found
    // whole beside the holder.
    const std::optional<nlohmann::json> before = parseUserDocument(text, maximumPreferenceDepth);
    if (!before || !before->is_object())
    {
        rules.require(fileBytes(holder.string() + ".unreadable") == text,
                      "the unreadable file was not set aside whole");
        return;
    }
    // The constant leaves room for keys added to a tiny file: 2 bytes of text may become 4296. A
    // missing holder makes file_size throw, which the caller reports as a broken rule.
    rules.require(fs::file_size(holder) <= growthAllowed * text.size() + 4096, "the file was rewritten much larger");
    const std::optional<nlohmann::json> after = parseUserDocument(fileBytes(holder), maximumPreferenceDepth);
    rules.require(after && after->is_object(), "the file was rewritten as no preference document");
    if (!after || !after->is_object())
        return;
    // Keys of the window's own preferences may change or go; other keys must still be there with
    // an equal value.
    std::set<std::string> owned;
    for (const auto& [id, preference] : prefs.prefs)
        owned.insert(preference->key());
    for (const auto& [key, value] : before->items())
        rules.require(owned.count(key) != 0 || (after->contains(key) && after->at(key) == value),
                      "the value of another product's key \"" + key + "\" was lost");
}
} // namespace

std::string checkPreferenceFile(const juce::File& folder, const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    const auto* bytes = static_cast<const std::uint8_t*>(input.getData());
    const std::uint8_t header = input.getSize() > 0 ? bytes[0] : 0;
    // The low three bits give 0 to 7, and 5 to 7 wrap round to the first three places. A header of
    // 14 gives 6, then 1, a link; its bit 8 is set, so the product's suffix is used.
    const auto kind = static_cast<Place>((header & 7) % placeCount);
    const bool product = (header & 8) != 0;
    const std::string text = input.getSize() > 0
                                 ? std::string(reinterpret_cast<const char*>(bytes) + 1, input.getSize() - 1)
                                 : "";

    // Removes what the previous input left, such as a file set aside, which could otherwise
    // satisfy a rule for this one.
    folder.deleteRecursively();
    const fs::path root = folder.getFullPathName().toStdString();
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    const fs::path file = preferenceFile(makePreferencesDomain(product ? std::string(productPreferencesSuffix) : ""));
    const fs::path elsewhere = root / "dotfiles.json";
    const std::optional<fs::path> holder = place(kind, file, elsewhere, text);
    const mode_t typeBefore = fileTypeAt(file);
    try
    {
        const juce::ZebUserPrefs prefs;
        requireUsableValues(rules, prefs);
        rules.require(fileTypeAt(file) == typeBefore, "what stood at the file's place was replaced");
        // A folder, a FIFO and a device hold no text of ours, so only the values and the type are
        // checked for them.
        if (holder)
            requireKeptValues(rules, *holder, text, prefs);
    }
    catch (const std::exception& error)
    {
        rules.require(false, std::string("reading the preferences let out: ") + error.what());
    }
    return rules.text;
}
