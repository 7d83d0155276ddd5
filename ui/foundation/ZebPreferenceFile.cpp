/*
 * Finds, reads and replaces JSON preference files below the user's configuration folder. Reading
 * yields an object or nothing, and content that is not a JSON object is moved aside first, so that
 * a later write does not replace it. Neither reading nor writing takes PreferenceFolderLock
 * itself; that is left to the caller.
 */
#include "ui/foundation/ZebPreferenceFile.h"

#include "product/UserFiles.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as if it were not set.
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".config";
}

fs::path unusedAsideName(const fs::path& file)
{
    const std::string base = file.string() + ".unreadable";
    fs::path aside = base;
    // For a.json the names tried are a.json.unreadable, then a.json.unreadable-2,
    // a.json.unreadable-3 and so on.
    for (int number = 2; fs::exists(aside); ++number)
        aside = base + "-" + std::to_string(number);
    return aside;
}

void setAside(const fs::path& file)
{
    const fs::path target = userFileTarget(file).value_or(file);
    const fs::path aside = unusedAsideName(target);
    std::error_code error;
    // The error_code form reports a failed move in the log instead of throwing.
    fs::rename(target, aside, error);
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

PreferenceFolderLock::PreferenceFolderLock(const fs::path& file, std::chrono::milliseconds maxWait)
{
    std::error_code ignored;
    // A failure here needs no handling of its own: if the folder is still missing, open fails and
    // the descriptor stays negative.
    fs::create_directories(file.parent_path(), ignored);
    descriptor = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        gaveUp = lockUserFile(descriptor, maxWait) == UserFileLock::held;
}

PreferenceFolderLock::~PreferenceFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

std::optional<nlohmann::json> readPreferenceFile(const fs::path& file)
{
    std::string text;
    switch (readUserFile(file, maximumPreferenceFileSize, text))
    {
    case UserFileRead::missing: return nlohmann::json::object();
    // An empty optional means the file was refused and was left where it is, unlike the empty
    // object for a missing file.
    case UserFileRead::refused: return std::nullopt;
    case UserFileRead::read: break;
    }
    std::optional<nlohmann::json> values = parseUserDocument(text, maximumPreferenceDepth);
    if (values && values->is_object())
        return values;
    setAside(file);
    return nlohmann::json::object();
}

bool writePreferenceFile(const fs::path& file, const nlohmann::json& values)
{
    const std::optional<fs::path> target = userFileTarget(file);
    // Bytes that are not valid UTF-8 are written as the replacement character; with the default
    // handler dump would throw. Without a target nothing is written and the result is false.
    return target && replaceUserFile(*target, values.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) +
                                                  "\n") == UserFileWrite::written;
}
