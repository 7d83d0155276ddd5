#pragma once

#include "product/ProductConstants.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Reading, writing and setting aside the preset files. Writes are atomic: the new text goes to a
// temporary file beside the target, which replaces the target only when every byte is on disk,
// so a crash or a full disk leaves the old file or the new one, never a mixture.

// The documents' top-level member, named by the product key.
inline const std::string productMember{productKey};

// The file's bytes; nothing when it does not exist. A file that exists but cannot be read fails
// with std::runtime_error "ZebPresetController: can't read the preset file".
std::optional<std::string> readPresetFileText(const juce::File& file);

// Parses with exceptions on and comments not allowed; throws nlohmann::json::parse_error.
nlohmann::json parsePresetDocument(const std::string& text);

// The written form: 4-space indentation, keys in byte order, non-ASCII characters as UTF-8, CR LF
// line ends.
std::string presetDocumentText(const nlohmann::json& document);

// Writes the document's text in place of the file's content (through a symbolic link, its target),
// creating missing parent folders. Fails with std::runtime_error
// "ZebPresetController: can't write the preset file", leaving the file as it was.
void writePresetDocument(const juce::File& file, const nlohmann::json& document);

// Writes the document in place of a file that cannot be parsed (through a symbolic link, in place
// of its target), after renaming the old file to "<name>.unreadable" (or "<name>.unreadable-2",
// -3 … when taken) so that nothing of it is lost. Returns where the old file went. Fails with
// std::runtime_error "ZebPresetController: can't set the unreadable preset file aside" before
// anything changed, or "ZebPresetController: can't write the preset file" with the old file put
// back.
juce::File replaceUnreadableFile(const juce::File& file, const nlohmann::json& document);
