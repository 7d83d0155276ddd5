#pragma once

// What tests and input checks look at in the files a store left behind.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The file's bytes; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// What stands at the path itself, links not followed (S_IFREG, S_IFDIR, S_IFLNK …); 0 for nothing.
inline mode_t fileTypeAt(const std::filesystem::path& file)
{
    struct stat status
    {
    };
    return ::lstat(file.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}
