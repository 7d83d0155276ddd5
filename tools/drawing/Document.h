#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// The language keys of the description: under them sit language code -> elements maps.
inline constexpr const char* kLabelKeys[] = {"clump-labels", "clump-labels-adv", "param-labels",
                                             "param-string-translations", "hud-controls"};

// The whole drawing, every language included, from the sources in the folder (palette.json,
// artwork.json, labels.json).
nlohmann::json buildDrawing(const std::filesystem::path& sources);

// The JSON texts of the two files: the embedded description (English only, with "flags" and its
// "md5", the MD5 of the description's text written without it) and the translation overlay
// (the label keys with every other language).
struct DrawingTexts
{
    std::string description;
    std::string overlay;
};
DrawingTexts splitByLanguage(const nlohmann::json& drawing);
