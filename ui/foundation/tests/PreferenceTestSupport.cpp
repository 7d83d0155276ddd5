/*
 * Ties the tests to their temporary files through one process-wide environment variable. A child
 * process inherits it, so writeFromAnotherProcess reaches a test's files only while its
 * PreferenceFolder lives; a second live folder would redirect both.
 */
#include "ui/foundation/tests/PreferenceTestSupport.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

PreferenceFolder::PreferenceFolder()
{
    std::string pattern = (fs::temp_directory_path() / "zeb-preferences-XXXXXX").string();
    // mkdtemp fills in the X's in place, so root can be taken from pattern only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("can't create a temporary folder");
    root = pattern;
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
}

PreferenceFolder::~PreferenceFolder()
{
    ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ignored);
}

fs::path PreferenceFolder::file(const std::string& domain) const
{
    return root / "Kernwald" / (domain + ".json");
}

void PreferenceFolder::write(const std::string& domain, const std::string& text) const
{
    fs::create_directories(file(domain).parent_path());
    std::ofstream(file(domain), std::ios::binary) << text;
}

std::optional<nlohmann::json> PreferenceFolder::read(const std::string& domain) const
{
    std::ifstream stream(file(domain), std::ios::binary);
    if (!stream)
        return std::nullopt;
    // Malformed or empty content throws here; only a file that can't be opened gives nullopt.
    return nlohmann::json::parse(stream);
}

void writeFromAnotherProcess(const std::string& domain, const std::string& key, int value)
{
    juce::ChildProcess child;
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(child.start(juce::StringArray{ZEB_PREFERENCE_WRITER, domain, key, juce::String(value)}, 0));
    ASSERT_TRUE(child.waitForProcessToFinish(60000)) << "the writer did not finish";
    ASSERT_EQ(child.getExitCode(), 0u);
}
