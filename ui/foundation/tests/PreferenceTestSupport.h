#pragma once

// The preference tests' own configuration folder: XDG_CONFIG_HOME points into a new temporary
// folder for the life of the object, and the domain files are written and read there directly;
// and a second process that writes into it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

class PreferenceFolder
{
public:
    PreferenceFolder();
    ~PreferenceFolder();

    PreferenceFolder(const PreferenceFolder&) = delete;
    PreferenceFolder& operator=(const PreferenceFolder&) = delete;

    // The file of a domain ("<XDG_CONFIG_HOME>/Kernwald/<domain>.json").
    std::filesystem::path file(const std::string& domain) const;
    // Writes the text as the domain's file.
    void write(const std::string& domain, const std::string& text) const;
    // The domain's file as JSON; nothing when there is no file.
    std::optional<nlohmann::json> read(const std::string& domain) const;

private:
    std::filesystem::path root;
};

// Runs the preference writer (a process of an ordinary user) and waits for it.
void writeFromAnotherProcess(const std::string& domain, const std::string& key, int value);

inline const std::string makerDomain = "example.kernwald";
inline const std::string productDomain = "example.kernwald.0001";
