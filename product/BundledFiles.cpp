#include "product/BundledFiles.h"

std::filesystem::path bundledFilePath(const std::filesystem::path& moduleFile, std::string_view fileName)
{
    const std::filesystem::path binaryFolder = moduleFile.parent_path();
    const std::filesystem::path contents = binaryFolder.parent_path();
    // A VST3 bundle keeps its binaries in a folder per architecture beside "Resources".
    if (binaryFolder.filename().string().ends_with("-linux") && contents.filename() == "Contents")
        return contents / "Resources" / fileName;
    return binaryFolder / fileName;
}
