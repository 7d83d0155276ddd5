#include "ui/foundation/ZebPreferences.h"

#include "ui/foundation/ZebPreferenceFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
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
        const PreferenceFolderLock folderLock(file);
        nlohmann::json values = readPreferenceFile(file);
        values.update(copy.pending);
        // Writes that did not reach the file stay pending for the next synchronisation.
        if (copy.pending.empty() || writePreferenceFile(file, values))
            copy.pending = nlohmann::json::object();
        copy.values = std::move(values);
    }

private:
    // Keyed by file, not by domain: the folder follows XDG_CONFIG_HOME.
    DomainCopy& copyOf(const std::string& domain)
    {
        const std::filesystem::path file = preferenceFile(domain);
        const auto [entry, added] = copies.try_emplace(file);
        if (added)
        {
            const PreferenceFolderLock folderLock(file);
            entry->second.values = readPreferenceFile(file);
        }
        return entry->second;
    }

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
