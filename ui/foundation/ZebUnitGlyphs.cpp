#include "ui/foundation/ZebUnitGlyphs.h"

#include <array>

namespace juce
{
namespace
{
struct UnitGlyphs
{
    const char* unit;
    // Mode 0, 1 and 2; 0 where the unit has only the mode-0 glyph.
    juce_wchar glyphs[3];
};

// In the order units are matched.
constexpr std::array<UnitGlyphs, 11> unitGlyphs = {{
    {"dB/Oct", {0xE800, 0xEB00, 0xEC00}},
    {"kHz", {0xE801, 0xEB01, 0xEC01}},
    {"Hz", {0xE802, 0xEB02, 0xEC02}},
    {"dB", {0xE803, 0xEB03, 0xEC03}},
    {"%", {0xE804, 0xEB04, 0xEC04}},
    {"BPM", {0xE808, 0, 0}},
    {"s", {0xE805, 0xEB05, 0xEC05}},
    {"ms", {0xE806, 0xEB06, 0xEC06}},
    {"x", {0xE809, 0, 0}},
    {"#", {0x266F, 0, 0}}, // sharp
    {"b", {0x266D, 0, 0}}, // flat
}};
} // namespace

String unitGlyphText(const String& unit, int mode)
{
    for (const UnitGlyphs& entry : unitGlyphs)
        if (unit == entry.unit)
        {
            const bool hasMode = (mode == 1 || mode == 2) && entry.glyphs[mode] != 0;
            return String::charToString(entry.glyphs[hasMode ? mode : 0]);
        }
    return unit;
}
} // namespace juce
