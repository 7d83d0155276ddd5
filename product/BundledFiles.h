#pragma once

// Files that ship inside the plug-in's bundle, beside the binary that the host loads (the build
// copies them there, cmake/ZebBundleFiles.cmake):
//   VST3        <name>.vst3/Contents/<architecture>-linux/<name>.so -> <name>.vst3/Contents/Resources/<file>
//   LV2         <name>.lv2/<name>.so                                -> <name>.lv2/<file>
//   standalone  <folder>/<name>                                      -> <folder>/<file>

#include <filesystem>
#include <string_view>

std::filesystem::path bundledFilePath(const std::filesystem::path& moduleFile, std::string_view fileName);
