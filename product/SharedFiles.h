#pragma once

// Files that the maker's products share on this machine: the text fonts and the translation
// overlay. They lie below one root folder, the first that exists of "Kernwald" in
// $XDG_DATA_HOME (default ~/.local/share) and in each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share). Any of the files may be missing: their readers then do without.

#include <array>
#include <string>
#include <string_view>

// The root for these environment values (null for an unset variable); the first candidate when
// none of them exists.
std::string findSharedFilesRoot(const char* xdgDataHome, const char* xdgDataDirs, const char* home);

// Found from the process environment when the module is loaded.
extern const std::string sharedFilesRoot;

// The variable text font from which the text typefaces are cloned, and the font of font id 13.
extern const std::array<std::string, 2> textFontPaths;

// The file name of the optional gzip JSON translation overlay, which every bundle of the plug-in
// also carries (product/BundledFiles.h).
inline constexpr std::string_view i18nArchiveName = "0001_i18n.gz";

// The translation overlay among the shared files.
extern const std::string i18nArchivePath;
