// Reading and writing single preference values through the file-backed store: the type check,
// the conversions at the edges, and the merging of writes from several stores and processes.

#include "ui/foundation/ZebPreferences.h"
#include "ui/foundation/tests/PreferenceTestSupport.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>

namespace preference_storage_tests {

TEST(PreferenceStorage, DomainsAreTheMakersIdWithTheSuffix)
{
    EXPECT_EQ(makePreferencesDomain(""), makerDomain);
    EXPECT_EQ(makePreferencesDomain("0001"), productDomain);
}

// What a read gives for each stored form: the stored JSON text of key "K" in the maker's
// domain, read as a number or as a text.
TEST(PreferenceStorage, ReadsCheckTheTypeAndConvertAtTheEdges)
{
    struct Case
    {
        const char* stored;
        bool asText;
        std::variant<int, std::string> expected;
        bool found;
    };
    const std::string longest(8191, 'a');
    const std::array<Case, 15> cases = {{
        {nullptr, false, 0, false},
        {"7", false, 7, true},
        {"-7", false, -7, true},
        {"\"7\"", false, 0, false},
        {"2.7", false, 2, false},
        {"-2.7", false, -2, false},
        {"2.0", false, 2, true},
        {"2147483648", false, 2147483647, false},
        {"-2147483649", false, std::numeric_limits<int>::min(), false},
        {"1e12", false, 2147483647, false},
        {nullptr, true, std::string(), false},
        {"\"Korean\"", true, std::string("Korean"), true},
        {"3", true, std::string(), false},
        {"\"ab\\u0000cd\"", true, std::string("ab"), true},
        {"true", false, 0, false},
    }};
    for (const Case& c : cases)
    {
        const PreferenceFolder folder;
        folder.write(makerDomain, c.stored != nullptr ? std::string("{\"K\": ") + c.stored + "}" : "{}");
        PrefType preference{"K", makerDomain};
        const std::variant<int, std::string> read = c.asText ? std::variant<int, std::string>(preference.getString())
                                                             : std::variant<int, std::string>(preference.getInt());
        const std::string name = c.stored != nullptr ? c.stored : "absent";
        EXPECT_EQ(read, c.expected) << name;
        EXPECT_EQ(preference.found, c.found) << name;
    }

    // Texts at the capacity of the reader: 8191 bytes come back whole, 8192 as the empty text.
    for (const std::size_t length : {std::size_t{8191}, std::size_t{8192}})
    {
        const PreferenceFolder folder;
        folder.write(makerDomain, nlohmann::json{{"K", std::string(length, 'a')}}.dump());
        PrefType preference{"K", makerDomain};
        EXPECT_EQ(preference.getString(), length == 8191 ? longest : std::string()) << length;
        EXPECT_TRUE(preference.found) << length;
    }
}

// Writes stay in the process until synchronised; then the file holds them with their types, and
// whatever others wrote to other keys in the meantime stays.
TEST(PreferenceStorage, SynchronisingMergesWithTheFileAndKeepsTypes)
{
    const PreferenceFolder folder;
    PrefType number{"Number", productDomain};
    PrefType text{"Text", productDomain};
    number.setInt(42);
    text.setString("42");
    EXPECT_TRUE(number.found);
    EXPECT_EQ(folder.read(productDomain), std::nullopt);
    EXPECT_EQ(number.getInt(), 42) << "the process sees its own write at once";

    folder.write(productDomain, R"({"Other": 5})");
    synchronizePreferences(productDomain);
    EXPECT_EQ(folder.read(productDomain), (nlohmann::json{{"Number", 42}, {"Text", "42"}, {"Other", 5}}));
    EXPECT_EQ((PrefType{"Other", productDomain}.getInt()), 5);
    EXPECT_EQ(folder.read(makerDomain), std::nullopt);
}

// Another process writes to the same domain between this process's reads and writes: both keys
// survive, and of a key both write the one synchronised last wins.
TEST(PreferenceStorage, WritesOfSeveralProcessesAreMerged)
{
    const PreferenceFolder folder;
    PrefType mine{"Mine", makerDomain};
    EXPECT_EQ(mine.getInt(), 0);

    writeFromAnotherProcess(makerDomain, "Theirs", 1);
    mine.setInt(2);
    synchronizePreferences(makerDomain);
    EXPECT_EQ(folder.read(makerDomain), (nlohmann::json{{"Mine", 2}, {"Theirs", 1}}));
    EXPECT_EQ((PrefType{"Theirs", makerDomain}.getInt()), 1);

    writeFromAnotherProcess(makerDomain, "Mine", 3);
    synchronizePreferences(makerDomain);
    EXPECT_EQ(mine.getInt(), 3) << "their later write";

    mine.setInt(4);
    writeFromAnotherProcess(makerDomain, "Mine", 5);
    synchronizePreferences(makerDomain);
    EXPECT_EQ(mine.getInt(), 4) << "this process synchronised last";
    EXPECT_EQ(folder.read(makerDomain)->at("Mine"), 4);
}

// A file that is not a JSON object, or nests deeper than any preference (which another product's
// unknown key would otherwise carry into every rewrite of the file, indented level by level), is
// kept aside untouched, reported once to the log, and the domain starts empty.
TEST(PreferenceStorage, DamagedFileIsKeptAside)
{
    const auto nested = [](const std::string& key, int depth) {
        return "{\"" + key + "\": " + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    struct CountingLogger : juce::Logger
    {
        void logMessage(const juce::String&) override { ++messages; }
        int messages = 0;
    };
    for (const std::string& damaged : {std::string("{\"DarkMode\": 1"), std::string("[1, 2]"), std::string(),
                                       nested("Unknown", 10000), nested("DarkMode", 60000)})
    {
        const PreferenceFolder folder;
        folder.write(makerDomain, damaged);
        CountingLogger logger;
        juce::Logger::setCurrentLogger(&logger);
        PrefType preference{"DarkMode", makerDomain};
        EXPECT_EQ(preference.getInt(), 0) << damaged.substr(0, 40);
        EXPECT_FALSE(preference.found) << damaged.substr(0, 40);
        synchronizePreferences(makerDomain);
        juce::Logger::setCurrentLogger(nullptr);
        EXPECT_EQ(logger.messages, 1) << damaged.substr(0, 40);
        const std::filesystem::path aside = folder.file(makerDomain).string() + ".unreadable";
        std::ifstream kept(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
        EXPECT_FALSE(std::filesystem::exists(folder.file(makerDomain))) << damaged.substr(0, 40);
    }
}

}  // namespace preference_storage_tests
