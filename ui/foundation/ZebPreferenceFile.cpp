#include "ui/foundation/ZebPreferenceFile.h"

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".config";
}

fs::path unusedAsideName(const fs::path& file)
{
    const std::string base = file.string() + ".unreadable";
    fs::path aside = base;
    for (int number = 2; fs::exists(aside); ++number)
        aside = base + "-" + std::to_string(number);
    return aside;
}

void setAside(const fs::path& file)
{
    const fs::path aside = unusedAsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    juce::Logger::writeToLog(
        "Preferences: " + juce::String(file.string()) + " could not be read; " +
        (error ? juce::String("it could not be moved either") : "it was moved to " + juce::String(aside.string())) +
        ", and the preferences start from their defaults");
}
} // namespace

fs::path preferenceFile(const std::string& domain)
{
    return configHome() / "Kernwald" / (domain + ".json");
}

PreferenceFolderLock::PreferenceFolderLock(const fs::path& file)
{
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    descriptor = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without the folder there is no file to race for: reads find nothing, writes fail.
    if (descriptor >= 0)
        while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR)
        {
        }
}

PreferenceFolderLock::~PreferenceFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

nlohmann::json readPreferenceFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return nlohmann::json::object();
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    if (values.is_object())
        return values;
    setAside(file);
    return nlohmann::json::object();
}

bool writePreferenceFile(const fs::path& file, const nlohmann::json& values)
{
    const std::string text = values.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Hidden, beside the file: the rename that replaces the file stays on one file system.
    const juce::TemporaryFile temporary(juce::File(file.string()), juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream(temporary.getFile());
        if (!stream.openedOk() || !stream.write(text.data(), text.size()))
            return false;
        // Forces the bytes to disk before the rename makes them the file.
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
