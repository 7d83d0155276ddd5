#pragma once

// The font files behind the text typefaces: the shared files where they are installed, else the
// system's Inter variable fonts.

#include <array>
#include <string>

namespace juce
{
// Each shared path that names an existing file, else its stand-in: for the first (the variable
// text font) the installed Inter, for the second the installed Inter Display, each the file of
// its family whose variation axes include both weight and slant. A path without an installed
// stand-in is kept (and later found missing).
std::array<std::string, 2> resolveTextFontFiles(const std::array<std::string, 2>& sharedPaths);

// resolveTextFontFiles of the product's shared text font paths, resolved once per process.
const std::array<std::string, 2>& textFontFiles();
} // namespace juce
