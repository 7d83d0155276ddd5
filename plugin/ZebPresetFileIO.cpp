#include "plugin/ZebPresetFileIO.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace
{
[[noreturn]] void failToWrite()
{
    throw std::runtime_error("ZebPresetController: can't write the preset file");
}

// Writes every byte and forces it to disk; false on any failure, including a short write.
bool writeAndSync(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += static_cast<std::size_t>(result);
    }
    return ::fsync(descriptor) == 0;
}

void writeFileAtomically(const juce::File& target, const std::string& bytes)
{
    if (!target.getParentDirectory().createDirectory().wasOk())
        failToWrite();
    // Deletes the temporary file when it is still there, that is when anything below failed.
    const juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    const std::string temporaryPath = temporary.getFile().getFullPathName().toStdString();
    const int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        failToWrite();
    const bool written = writeAndSync(descriptor, bytes);
    if (::close(descriptor) != 0 || !written)
        failToWrite();
    std::error_code error;
    std::filesystem::rename(temporaryPath, target.getFullPathName().toStdString(), error);
    if (error)
        failToWrite();
}

// A symbolic link is written through: the file it points to is the one replaced.
juce::File linkTarget(const juce::File& file)
{
    return file.isSymbolicLink() ? file.getLinkedTarget() : file;
}
} // namespace

std::optional<std::string> readPresetFileText(const juce::File& file)
{
    if (!file.existsAsFile())
        return std::nullopt;
    juce::FileInputStream stream(file);
    juce::MemoryBlock bytes;
    if (!stream.openedOk() || static_cast<juce::int64>(stream.readIntoMemoryBlock(bytes)) != file.getSize())
        throw std::runtime_error("ZebPresetController: can't read the preset file");
    // The bytes as they are: the parser checks the encoding, a text conversion would hide faults.
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
}

nlohmann::json parsePresetDocument(const std::string& text)
{
    return nlohmann::json::parse(text, nullptr, true, false);
}

std::string presetDocumentText(const nlohmann::json& document)
{
    const std::string text = document.dump(4);
    std::string withCrLf;
    withCrLf.reserve(text.size() + text.size() / 16);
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
    const juce::File target = linkTarget(file);
    const std::string targetPath = target.getFullPathName().toStdString();
    const juce::String baseName = target.getFileName() + ".unreadable";
    juce::File aside = target.getSiblingFile(baseName);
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
