#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// The files behind the preference domains: one JSON object per domain in
// $XDG_CONFIG_HOME/Kernwald/ (~/.config/Kernwald/ when the variable is unset, empty or not an
// absolute path), named "<domain>.json". Values keep their JSON type: integers, fractional
// numbers and texts stay apart.

std::filesystem::path preferenceFile(const std::string& domain);

// An exclusive lock on the folder of a preference file (created when missing), held for its
// lifetime: the processes that read, merge and replace a domain's file take turns.
class PreferenceFolderLock
{
public:
    explicit PreferenceFolderLock(const std::filesystem::path& file);
    ~PreferenceFolderLock();

    PreferenceFolderLock(const PreferenceFolderLock&) = delete;
    PreferenceFolderLock& operator=(const PreferenceFolderLock&) = delete;

private:
    int descriptor = -1;
};

// The file's values; an empty object when there is no file. A file that is not a JSON object is
// renamed to "<name>.unreadable" (or "<name>.unreadable-2", -3 … when taken), reported once to
// the log, and reads as empty. Call with the folder locked.
nlohmann::json readPreferenceFile(const std::filesystem::path& file);

// Replaces the file with the values: a temporary file beside it, forced to disk, then renamed
// over it, so readers see the old values or the new ones. False when that failed (the old file
// stays). Call with the folder locked.
bool writePreferenceFile(const std::filesystem::path& file, const nlohmann::json& values);
