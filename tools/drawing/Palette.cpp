/*
 * Turns colour text into ARGB numbers and keeps named light and dark pairs in a map that the
 * constructor fills. Malformed text throws while the palette is being built, so a later lookup
 * fails only for an unknown name.
 */
#include "tools/drawing/Palette.h"

#include <stdexcept>

Argb parseColour(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        throw std::invalid_argument("colour must be #RRGGBB or #AARRGGBB: " + std::string(text));
    Argb value = 0;
    for (const char c : text.substr(1))
    {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            throw std::invalid_argument("colour has a digit that is not hexadecimal: " + std::string(text));
        value = value << 4 | static_cast<Argb>(digit);
    }
    // Six digits leave the top byte zero, so opacity is added here: "#FF8000" is read as
    // 0x00FF8000 and returned as 0xFFFF8000. Eight digits fill all 32 bits.
    return text.size() == 7 ? 0xff000000u | value : value;
}

Palette::Palette(const nlohmann::json& source)
{
    for (const auto& [name, value] : source.items())
    {
        const Argb light = parseColour(value.at(0).get<std::string>());
        colours_[name] = {light, value.size() > 1 ? parseColour(value.at(1).get<std::string>()) : light};
    }
}

const ThemeColour& Palette::at(const std::string& name) const
{
    const auto found = colours_.find(name);
    if (found == colours_.end())
        throw std::out_of_range("palette has no colour " + name);
    return found->second;
}
