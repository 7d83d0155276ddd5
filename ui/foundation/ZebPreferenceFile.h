#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The files behind the preference domains: one JSON object per domain in
// $XDG_CONFIG_HOME/Kernwald/ (~/.config/Kernwald/ when the variable is unset, empty or not an
// absolute path), named "<domain>.json". Values keep their JSON type: integers, fractional
// numbers and texts stay apart. A file that is a symbolic link (dotfile managers make them) is
// read and written through the link, which stays.

// The largest preference file read, 1 MiB: the files hold a few dozen short values.
constexpr std::size_t maximumPreferenceFileSize = std::size_t{1} << 20;

// The deepest nesting a preference file may have; the values in use are one level down.
constexpr int maximumPreferenceDepth = 32;

std::filesystem::path preferenceFile(const std::string& domain);

// An exclusive lock on the folder of a preference file (created when missing), held for its
// lifetime: the processes that read, merge and replace a domain's file take turns. A process that
// holds it longer than maxWait is not waited for further.
class PreferenceFolderLock
{
public:
    // Far longer than any read or write of a preference file takes.
    static constexpr std::chrono::milliseconds defaultWait{10000};

    explicit PreferenceFolderLock(const std::filesystem::path& file, std::chrono::milliseconds maxWait = defaultWait);
    ~PreferenceFolderLock();

    PreferenceFolderLock(const PreferenceFolderLock&) = delete;
    PreferenceFolderLock& operator=(const PreferenceFolderLock&) = delete;

    // Another process still held the lock when the wait ended: the file is neither read nor
    // written. Without the folder there is no file to race for: reads find nothing, writes fail.
    bool timedOut() const { return gaveUp; }

private:
    int descriptor = -1;
    bool gaveUp = false;
};

// The file's values; an empty object when there is no file. A regular file that is not a JSON
// object (or nests deeper than maximumPreferenceDepth) is renamed to "<name>.unreadable" (or
// "<name>.unreadable-2", -3 … when taken; beside a link's target), reported to the log, and reads
// as empty. Nothing when the file could not be read at all (not a regular file, larger than
// maximumPreferenceFileSize, or not readable by this user): it is left as it is. Call with the
// folder locked.
std::optional<nlohmann::json> readPreferenceFile(const std::filesystem::path& file);

// Replaces the file (a link's target) with the values: a temporary file beside it, forced to
// disk, then renamed over it, so readers see the old values or the new ones; the file keeps its
// permissions. False when that failed or the file is read-only (the old file stays). Call with
// the folder locked.
bool writePreferenceFile(const std::filesystem::path& file, const nlohmann::json& values);
