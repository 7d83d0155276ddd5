#include "plugin/ZebPresetFileIO.h"

#include "plugin/ZebJsonText.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor when it goes out of scope.
class OpenFile
{
public:
    explicit OpenFile(int fileDescriptor) : descriptor(fileDescriptor) {}
    ~OpenFile() { ::close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int descriptor;
};

// Reads to the end; false when the file holds more than limit bytes or a read fails.
bool readAtMost(int descriptor, std::size_t limit, std::string& bytes)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return result == 0;
        if (bytes.size() + static_cast<std::size_t>(result) > limit)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(result));
    }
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
    createPresetFolder(target.getParentDirectory());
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

// The file that a chain of symbolic links ends in (it may not exist yet), or the file itself when
// it is no link. Links are followed as the system follows them, also through linked folders.
juce::File linkTarget(const juce::File& file)
{
    // The system's own limit on links in one path (MAXSYMLINKS); a longer chain is a loop.
    constexpr int maximumLinks = 40;
    fs::path path = file.getFullPathName().toStdString();
    std::error_code error;
    for (int link = 0; link <= maximumLinks; ++link)
    {
        const fs::file_status status = fs::symlink_status(path, error);
        if (error && status.type() != fs::file_type::not_found)
            failToWrite();
        if (status.type() != fs::file_type::symlink)
        {
            // The folder as the system resolves it, so that ".." in a link means what it means there.
            const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
            if (error)
                failToWrite();
            return juce::File((folder / path.filename()).string());
        }
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            failToWrite();
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    failToWrite();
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
    // Without blocking, so that a FIFO does not wait for a writer before it is refused below.
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && (errno == ENOENT || errno == ENOTDIR))
        return std::nullopt;
    if (descriptor < 0)
        failToRead();
    const OpenFile opened(descriptor);
    struct stat status
    {
    };
    // Only regular files: a device such as /dev/zero would never end.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maximumPresetFileSize)
        failToRead();
    // The bytes as they are: the parser checks the encoding, a text conversion would hide faults.
    // The limit holds also for a file that grows while it is read.
    std::string bytes;
    if (!readAtMost(descriptor, maximumPresetFileSize, bytes))
        failToRead();
    return bytes;
}

std::optional<nlohmann::json> parsePresetDocument(const std::string& text)
{
    if (text.empty())
        return nlohmann::json();
    std::optional<nlohmann::json> document = parseNestedJson(text, maximumPresetDocumentDepth);
    if (document && (document->is_object() || document->is_null()))
        return document;
    return std::nullopt;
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
