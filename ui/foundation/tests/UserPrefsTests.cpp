// The eleven user preferences over the files of the maker's and the product's domains: defaults,
// repairs, the advanced-pane fallback, value texts, and changes seen by the next window.

#include "ui/foundation/ZebUserPrefs.h"
#include "ui/foundation/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

namespace user_prefs_tests {

namespace
{
using Prefs = juce::ZebUserPrefs::Prefs;

// The maker-wide file after a window has read an empty store. Language is stored by name and the
// others as numbers, where 2 is Auto for DarkMode. AlwaysOpenAdvPane is absent because its default
// is written to the product's file.
const nlohmann::json makerDefaults = {
    {"DarkMode", 2},      {"Metering", 1},     {"DoubleClickKeyEntry", 0}, {"Scrolling", 1},       {"Tooltips", 1},
    {"Language", "None"}, {"HoverMarkers", 1}, {"Granularity", 0},         {"GPUAcceleration", 1},
};
// The product's own file after the same reading. UIScale is a percentage, so 100 is shown as 1.0x.
const nlohmann::json productDefaults = {{"AlwaysOpenAdvPane", 0}, {"UIScale", 100}};

// makerDefaults with some keys replaced.
nlohmann::json makerDefaultsWith(const nlohmann::json& changes)
{
    nlohmann::json values = makerDefaults;
    // update replaces keys that exist and adds those that do not, so passing AlwaysOpenAdvPane
    // gives a tenth key. It works on a copy, and the shared defaults stay as they are.
    values.update(changes);
    return values;
}

std::string currentText(const juce::ZebUserPrefs& prefs, Prefs id)
{
    // The text for the value the preference holds now, unlike valueText, which is given a number.
    return prefs.prefs.at(id)->currentValueText();
}
} // namespace

// Each row: the files as the window finds them (no file for an empty text), the files after the
// window's preferences were read, and the value texts the preferences show.
TEST(UserPrefs, ReadingRepairsAndDefaultsTheStoredValues)
{
    // The rows show two kinds of repair. A UIScale out of range moves to the nearer limit, so 79
    // becomes 80 and 201 becomes 200, while other invalid values return to their default, so
    // DarkMode 7 becomes 2. A value of the wrong type counts as absent and also ends as the
    // default.
    struct Case
    {
        const char* name;
        // Raw text and not JSON values, so that a row can also hold a file that does not parse.
        std::string makerBefore, productBefore;
        // Whole files are compared as parsed JSON: layout and key order do not matter, but a key
        // too many or too few fails. This matters for AlwaysOpenAdvPane. A valid maker-wide 1 is
        // used without adding the key to the product's file, whereas a maker-wide 7 stays where it
        // is and the repaired 0 is written to the product.
        nlohmann::json makerAfter, productAfter;
        // Only the preferences listed in a row are checked. The first row and the one with stored
        // values list all eleven.
        std::vector<std::pair<Prefs, std::string>> texts;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"empty store: every default, nine maker-wide keys and two product keys", "", "", makerDefaults, productDefaults,
         {{Prefs::AlwaysOpenAdvPane, "Closed in New Instances"},
          {Prefs::DarkMode, "Auto"},
          {Prefs::Metering, "Enabled"},
          {Prefs::DoubleClickKeyEntry, "Single-Click"},
          {Prefs::Scrolling, "Enabled"},
          {Prefs::Tooltips, "Enabled"},
          {Prefs::UIScale, "Standard (1.0x)"},
          {Prefs::Language, "None"},
          {Prefs::HoverMarkers, "Enabled"},
          {Prefs::Granularity, "Standard"},
          {Prefs::GPUAcceleration, "Enabled"}}},
        {"DarkMode 7 is repaired to Auto", R"({"DarkMode": 7})", "", makerDefaults, productDefaults,
         {{Prefs::DarkMode, "Auto"}}},
        {"stored values are kept",
         R"({"DarkMode": 0, "Metering": 0, "DoubleClickKeyEntry": 1, "Scrolling": 0, "Tooltips": 0,
             "Language": "Korean", "HoverMarkers": 0, "Granularity": 1, "GPUAcceleration": 0})",
         R"({"AlwaysOpenAdvPane": 1, "UIScale": 140})",
         {{"DarkMode", 0}, {"Metering", 0}, {"DoubleClickKeyEntry", 1}, {"Scrolling", 0}, {"Tooltips", 0},
          {"Language", "Korean"}, {"HoverMarkers", 0}, {"Granularity", 1}, {"GPUAcceleration", 0}},
         {{"AlwaysOpenAdvPane", 1}, {"UIScale", 140}},
         {{Prefs::AlwaysOpenAdvPane, "Open in New Instances"},
          {Prefs::DarkMode, "Off"},
          {Prefs::Metering, "Disabled"},
          {Prefs::DoubleClickKeyEntry, "Double-Click"},
          {Prefs::Scrolling, "Disabled"},
          {Prefs::Tooltips, "Disabled"},
          {Prefs::UIScale, "Extra Large (1.4x)"},
          {Prefs::Language, "Korean"},
          {Prefs::HoverMarkers, "Disabled"},
          {Prefs::Granularity, "Coarse"},
          {Prefs::GPUAcceleration, "Reduced"}}},
        {"UIScale 175 is valid", "", R"({"UIScale": 175})", makerDefaults, {{"AlwaysOpenAdvPane", 0}, {"UIScale", 175}},
         {{Prefs::UIScale, "Custom (1.8x)"}}},
        {"UIScale 110 is valid", "", R"({"UIScale": 110})", makerDefaults, {{"AlwaysOpenAdvPane", 0}, {"UIScale", 110}},
         {{Prefs::UIScale, "Custom (1.1x)"}}},
        // Sizes the window cannot use are held to the smallest and largest it offers.
        {"UIScale of the 32-bit minimum becomes 80", "", R"({"UIScale": -2147483648})", makerDefaults,
         {{"AlwaysOpenAdvPane", 0}, {"UIScale", 80}}, {{Prefs::UIScale, "Small (0.8x)"}}},
        {"UIScale 0 becomes 80", "", R"({"UIScale": 0})", makerDefaults, {{"AlwaysOpenAdvPane", 0}, {"UIScale", 80}},
         {{Prefs::UIScale, "Small (0.8x)"}}},
        {"UIScale 79 becomes 80", "", R"({"UIScale": 79})", makerDefaults, {{"AlwaysOpenAdvPane", 0}, {"UIScale", 80}},
         {{Prefs::UIScale, "Small (0.8x)"}}},
        {"UIScale 201 becomes 200", "", R"({"UIScale": 201})", makerDefaults,
         {{"AlwaysOpenAdvPane", 0}, {"UIScale", 200}}, {{Prefs::UIScale, "XXL (2.0x)"}}},
        {"UIScale 300,000,000 becomes 200", "", R"({"UIScale": 300000000})", makerDefaults,
         {{"AlwaysOpenAdvPane", 0}, {"UIScale", 200}}, {{Prefs::UIScale, "XXL (2.0x)"}}},
        {"UIScale of the 32-bit maximum becomes 200", "", R"({"UIScale": 2147483647})", makerDefaults,
         {{"AlwaysOpenAdvPane", 0}, {"UIScale", 200}}, {{Prefs::UIScale, "XXL (2.0x)"}}},
        {"Language of an unknown name becomes None", R"({"Language": "x"})", "", makerDefaults, productDefaults,
         {{Prefs::Language, "None"}}},
        {"Language stored as a number reads as absent", R"({"Language": 3})", "", makerDefaults, productDefaults,
         {{Prefs::Language, "None"}}},
        {"a text where a number is expected reads as absent", R"({"Metering": "0"})", "", makerDefaults,
         productDefaults, {{Prefs::Metering, "Enabled"}}},
        {"a fraction reads as absent", R"({"Granularity": 1.5})", "", makerDefaults, productDefaults,
         {{Prefs::Granularity, "Standard"}}},
        {"a negative number is invalid", R"({"Tooltips": -1})", "", makerDefaults, productDefaults,
         {{Prefs::Tooltips, "Enabled"}}},
        {"AlwaysOpenAdvPane follows the maker-wide value without copying it", R"({"AlwaysOpenAdvPane": 1})", "",
         makerDefaultsWith({{"AlwaysOpenAdvPane", 1}}), {{"UIScale", 100}},
         {{Prefs::AlwaysOpenAdvPane, "Open in New Instances"}}},
        {"AlwaysOpenAdvPane's repaired maker-wide value goes to the product", R"({"AlwaysOpenAdvPane": 7})", "",
         makerDefaultsWith({{"AlwaysOpenAdvPane", 7}}), productDefaults,
         {{Prefs::AlwaysOpenAdvPane, "Closed in New Instances"}}},
        {"AlwaysOpenAdvPane of the product comes first", R"({"AlwaysOpenAdvPane": 0})", R"({"AlwaysOpenAdvPane": 1})",
         makerDefaultsWith({{"AlwaysOpenAdvPane", 0}}), {{"AlwaysOpenAdvPane", 1}, {"UIScale", 100}},
         {{Prefs::AlwaysOpenAdvPane, "Open in New Instances"}}},
        {"a damaged file starts from the defaults", "{\"DarkMode\": 0,", "", makerDefaults, productDefaults,
         {{Prefs::DarkMode, "Auto"}}},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        // Made anew for every row and before the preferences, since a row that writes no file
        // expects the defaults and must not find values left by the row before.
        const PreferenceFolder folder;
        if (!c.makerBefore.empty())
            folder.write(makerDomain, c.makerBefore);
        if (!c.productBefore.empty())
            folder.write(productDomain, c.productBefore);
        // Constructing the preferences is the whole reading: it loads, repairs and writes back, so
        // the files can be compared right after it with no further call.
        const juce::ZebUserPrefs prefs;
        EXPECT_EQ(folder.read(makerDomain), c.makerAfter) << c.name;
        EXPECT_EQ(folder.read(productDomain), c.productAfter) << c.name;
        for (const auto& [id, text] : c.texts)
            EXPECT_EQ(currentText(prefs, id), text) << c.name << ", preference " << static_cast<int>(id);
    }
}

TEST(UserPrefs, DamagedFileIsKeptAsideBesideTheNewDefaults)
{
    // A row of the table above already checks that damaged text leads to the defaults. Here the
    // old file must also survive under its name with .unreadable added, so that the user's content
    // is not lost when the defaults are written.
    const PreferenceFolder folder;
    folder.write(makerDomain, "not JSON");
    const juce::ZebUserPrefs prefs;
    EXPECT_EQ(folder.read(makerDomain), makerDefaults);
    EXPECT_TRUE(std::filesystem::exists(folder.file(makerDomain).string() + ".unreadable"));
}

TEST(UserPrefs, ValueTextsOfEveryValue)
{
    const PreferenceFolder folder;
    const juce::ZebUserPrefs prefs;
    const auto& p = prefs.prefs;
    struct Case
    {
        Prefs id;
        std::int32_t value;
        const char* text;
    };
    // valueText describes the number it is given and repairs nothing: UIScale 250 reads as 2.5x,
    // though a stored 250 would be held to 200. Only the exact sizes 80, 100, 120, 140 and 200
    // have names; others are Custom with one decimal, so 104 shows 1.0x. Unknown numbers do not
    // share one fallback: DarkMode 3 and -1 read On, Metering -3 reads Enabled and GPUAcceleration
    // 2 reads Reduced. Language 12 is None, and 13 gives an empty text.
    const std::array<Case, 24> cases = {{
        {Prefs::AlwaysOpenAdvPane, 0, "Closed in New Instances"},
        {Prefs::AlwaysOpenAdvPane, 5, "Open in New Instances"},
        {Prefs::DarkMode, 0, "Off"},
        {Prefs::DarkMode, 2, "Auto"},
        {Prefs::DarkMode, 3, "On"},
        {Prefs::DarkMode, -1, "On"},
        {Prefs::Metering, -3, "Enabled"},
        {Prefs::DoubleClickKeyEntry, 2, "Single-Click"},
        {Prefs::Granularity, 1, "Coarse"},
        {Prefs::Granularity, 7, "Standard"},
        {Prefs::GPUAcceleration, 1, "Enabled"},
        {Prefs::GPUAcceleration, 2, "Reduced"},
        {Prefs::HoverMarkers, 2, "Enabled"},
        {Prefs::UIScale, 80, "Small (0.8x)"},
        {Prefs::UIScale, 100, "Standard (1.0x)"},
        {Prefs::UIScale, 120, "Large (1.2x)"},
        {Prefs::UIScale, 140, "Extra Large (1.4x)"},
        {Prefs::UIScale, 200, "XXL (2.0x)"},
        {Prefs::UIScale, 250, "Custom (2.5x)"},
        {Prefs::UIScale, 104, "Custom (1.0x)"},
        {Prefs::Language, 0, "English"},
        {Prefs::Language, 8, "ChineseSimplified"},
        {Prefs::Language, 12, "None"},
        {Prefs::Language, 13, ""},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(p.at(c.id)->valueText(c.value), c.text) << static_cast<int>(c.id) << " " << c.value;
    // The nine maker-wide preferences and the two of the product.
    EXPECT_EQ(p.size(), 11u);
    EXPECT_EQ(p.at(Prefs::Language)->label(), "Language");
    EXPECT_EQ(p.at(Prefs::UIScale)->label(), "Window Size");
    // The label is the wording for the user and can differ from the stored key: a change here does
    // not rename anything in the files.
    EXPECT_EQ(p.at(Prefs::DoubleClickKeyEntry)->label(), "Keyboard Focus");
}

// A change is written through at once and seen by the next window, of this instance or another;
// of two instances changing one preference the later change wins. A value is stored unchecked
// and repaired by the next reading.
TEST(UserPrefs, ChangesReachTheNextWindow)
{
    const PreferenceFolder folder;
    // Both objects read the files before any change, so each one's own values go stale as soon as
    // the other writes.
    juce::ZebUserPrefs first;
    juce::ZebUserPrefs second;
    first.darkMode.set(juce::ZebUserPrefs::DarkMode::On);
    second.uiScale.set(120);
    second.darkMode.set(juce::ZebUserPrefs::DarkMode::Off);
    // The first object still holds On for DarkMode when it writes the language. The file must keep
    // the second's Off, so a change may write its own key only and not everything the object
    // holds.
    first.language.set(ZebLanguage::Japanese);
    first.alwaysOpenAdvPane.set(juce::ZebUserPrefs::AlwaysOpenAdvPane::OpenInNewInstances);
    EXPECT_EQ(folder.read(makerDomain), makerDefaultsWith({{"DarkMode", 0}, {"Language", "Japanese"}}));
    // The same holds for the product's file: UIScale 120 from the second object survives the first
    // one's later write of AlwaysOpenAdvPane.
    EXPECT_EQ(folder.read(productDomain), (nlohmann::json{{"AlwaysOpenAdvPane", 1}, {"UIScale", 120}}));

    // A new object stands for the next window and has only the files to go by, so it shows the
    // changes of both earlier ones.
    const juce::ZebUserPrefs next;
    EXPECT_EQ(next.darkMode.value, juce::ZebUserPrefs::DarkMode::Off);
    EXPECT_EQ(next.uiScale.value, 120);
    EXPECT_EQ(next.language.value, ZebLanguage::Japanese);

    // The cast passes a number that the next reading treats as invalid. It reaches the file as 3,
    // because set does not check it.
    first.darkMode.set(static_cast<juce::ZebUserPrefs::DarkMode>(3));
    EXPECT_EQ(folder.read(makerDomain)->at("DarkMode"), 3);
    const juce::ZebUserPrefs repaired;
    EXPECT_EQ(repaired.darkMode.value, juce::ZebUserPrefs::DarkMode::Auto);
    // The repair is written back as well: the file goes from 3 to 2, the number for Auto, once the
    // new object has read it.
    EXPECT_EQ(folder.read(makerDomain)->at("DarkMode"), 2);
}

}  // namespace user_prefs_tests
