#pragma once

#include "product/ParameterRangeSpec.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

// The edits the preset operations make to the user file's document. Entries are found by uuid in
// every section of the file; an entry without a "uuid" text matches no uuid. Members of the wrong
// container type make an edit fail with the JSON library's exception, before anything is written.

// The product member's "sections", after installing the default "User" section when the document
// has no sections (missing, null or empty).
nlohmann::json& userSections(nlohmann::json& document);

// The first preset entry with this uuid in any section; nullptr when there is none.
nlohmann::json* findPresetEntry(nlohmann::json& document, const std::string& uuid);

// A written entry: "name", "note", "url", "uuid" and "values" with the 24 plain values.
nlohmann::json presetEntry(const std::string& name, const std::string& note, const std::string& url,
                           const std::string& uuid, const std::array<float, parameterCount>& values);

// Removes every entry with this uuid from every section; returns how many were removed.
std::size_t removePresetEntries(nlohmann::json& document, const std::string& uuid);

// In every section, moves the first entry with this uuid to newPosition of its section (counted
// after its removal; beyond the end means the end). Returns whether any entry changed place.
bool movePresetEntry(nlohmann::json& document, const std::string& uuid, std::size_t newPosition);
