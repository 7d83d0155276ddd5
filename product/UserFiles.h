#pragma once

// What the stores of the user's own files (presets, preferences) share: reading only what can be
// read whole and in time, finding the file behind a chain of links (dotfile managers link them),
// locks that are waited for only so long, and JSON documents nested only so deep.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

enum class UserFileRead
{
    read,
    // Nothing there, also at the end of a dangling link.
    missing,
    // A folder, FIFO, device, a file larger than the limit, or one that can't be opened or read.
    refused,
};

// The bytes of a regular file (also at the end of links) of at most `limit` bytes, into `bytes`.
// Never waits for a FIFO's writer, and the limit holds also for a file that grows while it is read.
UserFileRead readUserFile(const std::filesystem::path& file, std::size_t limit, std::string& bytes);

// The file that a chain of symbolic links ends in (it may not exist yet), or the file itself when
// it is no link, followed as the system follows links, also through linked folders. Nothing when
// a link can't be read or the chain is a loop.
std::optional<std::filesystem::path> userFileTarget(const std::filesystem::path& file);

enum class UserFileWrite
{
    written,
    // The file's owner may not write it: the user made it read-only, and it stays as it is.
    readOnly,
    failed,
};

// Replaces the file (not a link to it: see userFileTarget) with the bytes: they go to a hidden
// temporary file beside it, forced to disk, which then takes the file's name, so that a crash or a
// full disk leaves the old file or the new one, never a mixture. The new file keeps the old one's
// permissions. On failure the file is left as it was.
UserFileWrite replaceUserFile(const std::filesystem::path& file, const std::string& bytes);

enum class UserFileLock
{
    taken,
    // Still held by another open file when the wait ended.
    held,
    failed,
};

// An exclusive flock() on the open file, tried again every few milliseconds while another holds it,
// up to maxWait.
UserFileLock lockUserFile(int descriptor, std::chrono::milliseconds maxWait);

// The JSON document in the text; nothing for a text that is not JSON (comments are not allowed),
// holds a number beyond the range of double, or nests deeper than maximumDepth: deeper documents
// would be written, copied and compared by recursion without end in sight.
std::optional<nlohmann::json> parseUserDocument(const std::string& text, int maximumDepth);
