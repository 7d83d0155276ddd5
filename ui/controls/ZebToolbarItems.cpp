/*
 * Answers how a toolbar item looks from two constant tables: one of looks, whose rows are shared
 * by groups of item ids, and one of glyphs with a single entry per id. The two lookups are
 * independent, so an id can have a look without a glyph. Both hand out pointers into the tables,
 * which the caller does not own and which stay valid until the program ends. The tables are built
 * during static initialisation, so static initialisers in other source files must not call the
 * lookups.
 */
#include "ui/controls/ZebToolbarItems.h"

#include "ui/controls/ZebTextButton.h"
#include "ui/controls/ZevTaskButtonId.h"

#include <algorithm>
#include <map>

namespace juce
{
namespace
{
using Ink = ToolbarInk;
// The font id given to all glyphs below, the plain letters A and B included.
constexpr int symbols = 3;

// With no alpha given, this and the next colour keep -1, which means the ink's own alpha rather
// than an opaque one.
constexpr ToolbarColour transparent{Ink::transparent};
constexpr ToolbarColour text{Ink::themeText};
constexpr ToolbarColour white{Ink::white, 0xF2};
constexpr int backgroundOff = ZebTextButton::backgroundOffColourId;
constexpr int outlineOff = ZebTextButton::outlineOffColourId;
constexpr int backgroundOn = ZebTextButton::backgroundOnColourId;
constexpr int outlineOn = ZebTextButton::outlineOnColourId;
constexpr int hoverBackground = ZebTextButton::hoverBackgroundColourId;
constexpr int hoverOutline = ZebTextButton::hoverOutlineColourId;
// 0x26 is 38 of 255, so hovering lays about 15 % of the text colour over the button.
constexpr ToolbarColour hoverShade{Ink::themeText, 0x26};
constexpr int rectangle = ZebTextButton::rectangle;
constexpr int rounded = ZebTextButton::roundedRectangle;

// clang-format off
const std::vector<ToolbarItemLook> looks = {
    // ids                                   state 0                  state 1               shape     outline cycle  passive palette
    {{undoTask, redoTask},                   {Ink::themeText, 0x59}, {Ink::themeText, 0xFF}, rectangle, false, false, true,
        {{backgroundOff, transparent}, {backgroundOn, transparent}}},
    {{previousPresetTask, nextPresetTask},   text,                   text,                   rectangle, false, false, false,
        {{hoverBackground, hoverShade}}},
    {{presetNameTask},                       text,                   text,                   rectangle, false, true,  false,
        {{backgroundOff, transparent}, {outlineOff, transparent}, {outlineOn, transparent},
         {hoverOutline, transparent}, {backgroundOn, hoverShade}, {hoverBackground, hoverShade}}},
    {{selectATask, selectBTask},             {Ink::themeText, 0x59}, text,                   rounded,   true,  false, false,
        {{backgroundOff, transparent}, {backgroundOn, transparent}, {outlineOff, {Ink::themeText, 0}},
         {outlineOn, {Ink::themeText, 0x80}}, {hoverBackground, hoverShade}}},
    {{copyABTask},                           text,                   text,                   rounded,   false, false, false, {}},
    {{preferencesTask, diagnosticsTask, languageTask, midiLearnTask},
                                             white,                  white,                  rounded,   false, true,  false, {}},
    {{manualTask, settingsURLTask},          white,                  white,                  rounded,   false, false, false, {}},
    {{zoomInTask, zoomOutTask},              {Ink::white, 0x3F},     white,                  rounded,   false, false, true,
        {{backgroundOff, transparent}, {backgroundOn, transparent}}},
};

// An id listed among the looks but not here, such as copyABTask, gets a null glyph, so callers
// must test for it.
const std::map<int, ToolbarGlyph> glyphs = {
    {undoTask,           {U'\uE110', symbols, 14}},
    {redoTask,           {U'\uE111', symbols, 14}},
    {previousPresetTask, {U'\uE80A', symbols, 18}},
    {nextPresetTask,     {U'\uE80B', symbols, 18}},
    {selectATask,        {U'A',      symbols, 15}},
    {selectBTask,        {U'B',      symbols, 15}},
    {preferencesTask,    {U'\uE104', symbols, 14}},
    {diagnosticsTask,    {U'\uE11E', symbols, 14}},
    {manualTask,         {U'\uE11B', symbols, 14}},
    {languageTask,       {U'\uE11C', symbols, 14}},
    {settingsURLTask,    {U'\uE11D', symbols, 14}},
    {zoomInTask,         {U'\uE23B', symbols, 14}},
    {zoomOutTask,        {U'\uE23A', symbols, 14}},
    {midiLearnTask,      {U'\uE120', symbols, 14}},
};
// clang-format on
} // namespace

const ToolbarItemLook* toolbarItemLook(int id)
{
    // Rows are searched from the top and the first one listing the id wins, so an id should stand
    // in one row only.
    const auto found = std::find_if(looks.begin(), looks.end(), [id](const ToolbarItemLook& look) {
        return std::find(look.ids.begin(), look.ids.end(), id) != look.ids.end();
    });
    return found == looks.end() ? nullptr : &*found;
}

const ToolbarGlyph* toolbarGlyph(int id)
{
    // A search with find gives null for an unknown id, where at() would throw.
    const auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}
} // namespace juce
