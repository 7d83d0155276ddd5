#pragma once

// The family name under which the typeface of each font id is registered for paragraph layout.

#include <array>
#include <string>

inline constexpr int typefaceCount = 14;

// Indexed by font id; built at load, never changed.
extern const std::array<std::string, typefaceCount> typefaceFamilyNames;

// The family name of a font id; an id outside 0..13 names the regular text face (id 0).
std::string typefaceFamilyName(int fontId);
