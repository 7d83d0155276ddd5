#pragma once

#include "product/ProductConstants.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

// Reading, writing and setting aside the preset files. Writes are atomic: the new text goes to a
// temporary file beside the target, which replaces the target only when every byte is on disk,
// so a crash or a full disk leaves the old file or the new one, never a mixture. A symbolic link
// (or a chain of them) is written through: the file at its end is replaced, the links stay.

// The documents' top-level member, named by the product key.
inline const std::string productMember{productKey};

// The largest preset file read, 16 MiB: some ten thousand presets in the written form.
constexpr std::size_t maximumPresetFileSize = std::size_t{16} << 20;

// The deepest nesting a document may have; the preset documents use eight levels.
constexpr int maximumPresetDocumentDepth = 32;

// Creates the folder with its missing parents, also while another process does the same. Fails
// with std::runtime_error "ZebPresetController: can't write the preset file".
void createPresetFolder(const juce::File& folder);

// The file's bytes; nothing when it does not exist (also at the end of a dangling link). Only a
// regular file of at most maximumPresetFileSize bytes is read: anything else (a folder, a FIFO, a
// device, a larger file) fails with std::runtime_error
// "ZebPresetController: can't read the preset file", without waiting for a FIFO's writer.
std::optional<std::string> readPresetFileText(const juce::File& file);

// The document in the text: null for an empty text. Nothing for a text that is no usable preset
// document: not JSON (comments are not allowed), a number beyond the range of double, nesting
// deeper than maximumPresetDocumentDepth, or a top level that is neither an object nor null.
std::optional<nlohmann::json> parsePresetDocument(const std::string& text);

// The written form: 4-space indentation, keys in byte order, non-ASCII characters as UTF-8, CR LF
// line ends.
std::string presetDocumentText(const nlohmann::json& document);

// Writes the document's text in place of the file's content, creating missing parent folders;
// the file keeps its permissions. Fails with std::runtime_error "ZebPresetController: the preset
// file is read-only" when the user took away the owner's write permission, or "ZebPresetController:
// can't write the preset file", leaving the file as it was.
void writePresetDocument(const juce::File& file, const nlohmann::json& document);

// Writes the document in place of a file that cannot be parsed (in place of a link's target),
// after renaming the old file to "<name>.unreadable" (or "<name>.unreadable-2", -3 … when taken)
// so that nothing of it is lost. Returns where the old file went. Fails with
// std::runtime_error "ZebPresetController: can't set the unreadable preset file aside" before
// anything changed, or "ZebPresetController: can't write the preset file" with the old file put
// back.
juce::File replaceUnreadableFile(const juce::File& file, const nlohmann::json& document);
