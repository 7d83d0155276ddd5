#include "ui/foundation/ZebPreferences.h"

#include "ui/foundation/ZebPreferenceFile.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace
{
// The room a stored text has when read.
constexpr std::size_t textCapacity = 8192;

// The process's copy of one domain: the file's values with this process's writes laid over them,
// and those writes on their own until they are in the file.
struct DomainCopy
{
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json pending = nlohmann::json::object();
    // Whether a file or lock that could not be had was reported.
    bool failureReported = false;
    // Whether the last wait for the folder's lock ran out.
    bool lockTimedOut = false;
};

class PreferenceStore
{
public:
    static PreferenceStore& instance()
    {
        static PreferenceStore store;
        return store;
    }

    bool read(const std::string& domain, const std::string& key, nlohmann::json& value)
    {
        const std::scoped_lock lock(mutex);
        const nlohmann::json& values = copyOf(domain).values;
        const auto found = values.find(key);
        if (found == values.end())
            return false;
        value = *found;
        return true;
    }

    void write(const std::string& domain, const std::string& key, const nlohmann::json& value)
    {
        const std::scoped_lock lock(mutex);
        DomainCopy& copy = copyOf(domain);
        copy.values[key] = value;
        copy.pending[key] = value;
    }

    void synchronize(const std::string& domain)
    {
        const std::scoped_lock lock(mutex);
        const std::filesystem::path file = preferenceFile(domain);
        DomainCopy& copy = copies[file];
        const PreferenceFolderLock folderLock(file, lockWaitFor(copy));
        std::optional<nlohmann::json> values = readLocked(file, folderLock, copy);
        if (!values)
            return;
        values->update(copy.pending);
        // Writes that did not reach the file stay pending for the next synchronisation.
        if (copy.pending.empty() || writePreferenceFile(file, *values))
            copy.pending = nlohmann::json::object();
        copy.values = std::move(*values);
    }

    void setLockWait(std::chrono::milliseconds wait)
    {
        const std::scoped_lock lock(mutex);
        lockWait = wait;
    }

private:
    // Keyed by file, not by domain: the folder follows XDG_CONFIG_HOME.
    DomainCopy& copyOf(const std::string& domain)
    {
        const std::filesystem::path file = preferenceFile(domain);
        const auto [entry, added] = copies.try_emplace(file);
        if (added)
        {
            const PreferenceFolderLock folderLock(file, lockWaitFor(entry->second));
            entry->second.values = readLocked(file, folderLock, entry->second).value_or(nlohmann::json::object());
        }
        return entry->second;
    }

    // After a wait that ran out the lock is only tried, until it is had again: a window reads and
    // writes the preferences many times while it opens.
    std::chrono::milliseconds lockWaitFor(const DomainCopy& copy) const
    {
        return copy.lockTimedOut ? std::chrono::milliseconds(0) : lockWait;
    }

    // The file's values; nothing when the file or the lock could not be had. Such a file is never
    // replaced: this process keeps its values in memory (the defaults, to begin with), and the
    // first failure is reported to the log.
    static std::optional<nlohmann::json> readLocked(const std::filesystem::path& file,
                                                    const PreferenceFolderLock& folderLock, DomainCopy& copy)
    {
        copy.lockTimedOut = folderLock.timedOut();
        std::optional<nlohmann::json> values;
        if (!folderLock.timedOut())
            values = readPreferenceFile(file);
        if (!values && !copy.failureReported)
        {
            juce::Logger::writeToLog(
                "Preferences: " + juce::String(file.string()) +
                (folderLock.timedOut() ? " stayed locked by another program" : " could not be read") +
                "; it is left as it is, and the preferences are kept in memory");
            copy.failureReported = true;
        }
        return values;
    }

    std::chrono::milliseconds lockWait = PreferenceFolderLock::defaultWait;
    std::mutex mutex;
    std::map<std::filesystem::path, DomainCopy> copies;
};

// The value as a 32-bit integer, and whether it is one exactly.
std::pair<int, bool> toInt32(const nlohmann::json& value)
{
    using Limits = std::numeric_limits<std::int32_t>;
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        const bool fits = number <= static_cast<std::uint64_t>(Limits::max());
        return {fits ? static_cast<int>(number) : Limits::max(), fits};
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        const auto held = std::clamp<std::int64_t>(number, Limits::min(), Limits::max());
        return {static_cast<int>(held), held == number};
    }
    const auto number = value.get<double>();
    const double whole = std::trunc(number);
    const double held = std::clamp<double>(whole, Limits::min(), Limits::max());
    return {static_cast<int>(held), held == number};
}
} // namespace

std::string makePreferencesDomain(const std::string& suffix)
{
    std::string domain(makerApplicationId);
    return suffix.empty() ? domain : domain + "." + suffix;
}

bool copyPreferenceValue(const std::string& domain, const std::string& key, PreferenceType expected,
                         nlohmann::json& value)
{
    nlohmann::json stored;
    if (!PreferenceStore::instance().read(domain, key, stored))
        return false;
    const bool typed = expected == PreferenceType::number ? stored.is_number() : stored.is_string();
    if (typed)
        value = std::move(stored);
    return typed;
}

void setPreferenceValue(const std::string& domain, const std::string& key, const nlohmann::json& value)
{
    PreferenceStore::instance().write(domain, key, value);
}

void synchronizePreferences(const std::string& domain)
{
    PreferenceStore::instance().synchronize(domain);
}

void setPreferenceLockWait(std::chrono::milliseconds wait)
{
    PreferenceStore::instance().setLockWait(wait);
}

int PrefType::getInt()
{
    nlohmann::json stored;
    found = copyPreferenceValue(domain, key, PreferenceType::number, stored);
    if (!found)
        return 0;
    const auto [value, exact] = toInt32(stored);
    found = exact;
    return value;
}

std::string PrefType::getString()
{
    nlohmann::json stored;
    found = copyPreferenceValue(domain, key, PreferenceType::string, stored);
    if (!found)
        return {};
    const auto& text = stored.get_ref<const std::string&>();
    if (text.size() >= textCapacity)
        return {};
    return text.substr(0, text.find('\0'));
}

void PrefType::setInt(int value)
{
    setPreferenceValue(domain, key, value);
    found = true;
}

void PrefType::setString(const std::string& value)
{
    setPreferenceValue(domain, key, value);
    found = true;
}
