#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// 32-bit ARGB, as the drawing description stores colours.
using Argb = std::uint32_t;

// "#RRGGBB" (opaque) or "#AARRGGBB"; throws std::invalid_argument for anything else.
Argb parseColour(std::string_view text);

struct ThemeColour
{
    Argb light = 0;
    Argb dark = 0;
};

// The named colours of the artwork and the labels, each as a light and a dark colour, read
// from {"name": ["#light", "#dark"], ...}; a name with one colour uses it in both themes.
class Palette
{
public:
    explicit Palette(const nlohmann::json& source);
    // Throws std::out_of_range naming the colour when the palette lacks it.
    const ThemeColour& at(const std::string& name) const;

private:
    std::map<std::string, ThemeColour> colours_;
};
