/*
 * Carries preset documents between disk and memory: bytes are read under a size limit and parsed
 * under a depth limit, and both ways of writing end in writeFileAtomically on the file behind any
 * links. Failures become std::runtime_error, while a missing file or unusable text comes back as
 * an empty optional for the caller to decide on. Nothing here takes the lock; updateUserFile holds
 * it from the read to the write.
 */
#include "plugin/ZebPresetFileIO.h"

#include "product/UserFiles.h"

#include <filesystem>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;

[[noreturn]] void failToRead()
{
    throw std::runtime_error("ZebPresetController: can't read the preset file");
}

[[noreturn]] void failToWrite()
{
    throw std::runtime_error("ZebPresetController: can't write the preset file");
}

void writeFileAtomically(const juce::File& target, const std::string& bytes)
{
    createPresetFolder(target.getParentDirectory());
    switch (replaceUserFile(target.getFullPathName().toStdString(), bytes))
    {
    case UserFileWrite::written: return;
    case UserFileWrite::readOnly: throw std::runtime_error("ZebPresetController: the preset file is read-only");
    case UserFileWrite::failed: break;
    }
    failToWrite();
}

// The file that a chain of links ends in.
juce::File linkTarget(const juce::File& file)
{
    const std::optional<fs::path> target = userFileTarget(file.getFullPathName().toStdString());
    if (!target)
        failToWrite();
    return juce::File(target->string());
}
} // namespace

void createPresetFolder(const juce::File& folder)
{
    // Unlike juce::File::createDirectory, a folder that another process creates meanwhile is no
    // failure.
    std::error_code error;
    fs::create_directories(folder.getFullPathName().toStdString(), error);
    if (error)
        failToWrite();
}

std::optional<std::string> readPresetFileText(const juce::File& file)
{
    std::string bytes;
    switch (readUserFile(file.getFullPathName().toStdString(), maximumPresetFileSize, bytes))
    {
    case UserFileRead::read: return bytes;
    case UserFileRead::missing: return std::nullopt;
    case UserFileRead::refused: break;
    }
    failToRead();
}

std::optional<nlohmann::json> parsePresetDocument(const std::string& text)
{
    // Empty text is not valid JSON, so without this a zero-byte file would count as unreadable and
    // be set aside instead of being filled.
    if (text.empty())
        return nlohmann::json();
    std::optional<nlohmann::json> document = parseUserDocument(text, maximumPresetDocumentDepth);
    // Null passes because indexing a null value by key turns it into an object; an array or a
    // number at the top would throw there.
    if (document && (document->is_object() || document->is_null()))
        return document;
    return std::nullopt;
}

std::string presetDocumentText(const nlohmann::json& document)
{
    const std::string text = document.dump(4);
    std::string withCrLf;
    // A guess at the line count, one per 16 bytes: 1600 bytes reserve 1700. More lines than that
    // only cost a reallocation.
    withCrLf.reserve(text.size() + text.size() / 16);
    // dump() escapes line breaks inside strings, so a raw '\n' here is always layout and no preset
    // text is altered.
    for (const char c : text)
    {
        if (c == '\n')
            withCrLf += '\r';
        withCrLf += c;
    }
    return withCrLf;
}

void writePresetDocument(const juce::File& file, const nlohmann::json& document)
{
    writeFileAtomically(linkTarget(file), presetDocumentText(document));
}

juce::File replaceUnreadableFile(const juce::File& file, const nlohmann::json& document)
{
    // Resolved once, before the rename: afterwards a link would dangle, and the rename and the
    // write must act on the same path.
    const juce::File target = linkTarget(file);
    const std::string targetPath = target.getFullPathName().toStdString();
    const juce::String baseName = target.getFileName() + ".unreadable";
    juce::File aside = target.getSiblingFile(baseName);
    // A rename silently replaces an existing file, so a free name is sought first to keep earlier
    // set-aside files.
    for (int number = 2; aside.exists(); ++number)
        aside = target.getSiblingFile(baseName + "-" + juce::String(number));
    const std::string asidePath = aside.getFullPathName().toStdString();
    std::error_code error;
    std::filesystem::rename(targetPath, asidePath, error);
    if (error)
        throw std::runtime_error("ZebPresetController: can't set the unreadable preset file aside");
    try
    {
        writeFileAtomically(target, presetDocumentText(document));
    }
    catch (const std::runtime_error&)
    {
        // A failed save leaves the user's file where it was.
        std::filesystem::rename(asidePath, targetPath, error);
        throw;
    }
    return aside;
}
