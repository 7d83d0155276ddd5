/*
 * Turns font ids into typefaces, each made on first request and then kept. get maps the id to a
 * holder and runs make under that holder's once flag; make consults the id table and loads
 * embedded bytes, opens the second font file or asks makeVariable for an instance. The variable
 * text font has its own holder, so all its instances come from one opening of the file.
 */
#include "ui/foundation/ZebTypefaces.h"

#include "platform/gfx/Typeface.h"

#include <utility>

namespace juce
{
namespace
{
enum class Source
{
    textFont,
    numbers,
    pluginSymbols,
    customEmbed,
    secondTextFont,
};

// The font id table: where each id's typeface comes from and, for the text font's instances,
// its weight, width and slant.
struct FontIdEntry
{
    // Selects the branch in make; the axis values below are read only for textFont and stay 0 in
    // the other rows.
    Source source;
    float wght = 0, wdth = 0, slnt = 0;
};

// The row index is the font id, so rows cannot be reordered, and the length has to match the
// holders array in the class.
constexpr std::array<FontIdEntry, 14> fontIds = {{
    {Source::textFont, 600, 90, 0},   // 0 regular
    {Source::textFont, 500, 90, -10}, // 1 italic
    {Source::textFont, 800, 100, 0},  // 2 bold
    {Source::numbers},                // 3 symbols
    {Source::numbers},                // 4 numbers
    {Source::numbers},                // 5 narrow numbers
    {Source::pluginSymbols},          // 6
    {Source::textFont, 800, 60, 0},   // 7 bold narrow
    {Source::textFont, 800, 50, 0},   // 8 bold numbers
    {Source::textFont, 500, 50, -10}, // 9 narrowest
    {Source::textFont, 550, 80, 0},   // 10 table numbers
    {Source::textFont, 700, 50, 0},   // 11 Swiss numbers
    {Source::customEmbed},            // 12
    {Source::secondTextFont},         // 13 variable
}};

// Ids 4 and 5 share id 3's typeface; ids outside the table take id 0's.
std::size_t holderOf(int fontId)
{
    // Checked before the cast to an unsigned type, which would turn -1 into a huge index.
    if (fontId < 0 || fontId >= static_cast<int>(fontIds.size()))
        return 0;
    // Id 5 has the source numbers, so it uses holder 3, and holders 4 and 5 are never filled.
    return fontIds[static_cast<std::size_t>(fontId)].source == Source::numbers ? 3 : static_cast<std::size_t>(fontId);
}

std::shared_ptr<const gfx::Typeface> fromBytes(std::span<const char> bytes)
{
    return makeTypefaceFromData(bytes.data(), bytes.size());
}
} // namespace

// Opens nothing yet. The spans are only views, so the embedded bytes must stay valid for as long
// as typefaces may still be made from them.
ZebTypefaces::ZebTypefaces(ZebFontSources fontSources) : sources(std::move(fontSources)) {}

std::shared_ptr<const gfx::Typeface> ZebTypefaces::get(int fontId) const
{
    const std::size_t id = holderOf(fontId);
    Holder& holder = holders[id];
    // call_once also makes the finished typeface visible to the other threads, so the read below
    // needs no lock. For a text font id, make enters a second once flag in textFont; that path
    // must not call get for the same id, or it would wait on itself.
    std::call_once(holder.once, [this, &holder, id] { holder.typeface = make(static_cast<int>(id)); });
    return holder.typeface;
}

std::shared_ptr<const gfx::Typeface> ZebTypefaces::make(int fontId) const
{
    // Not range-checked: get passes only indices that come from holderOf.
    const FontIdEntry& entry = fontIds[static_cast<std::size_t>(fontId)];
    switch (entry.source)
    {
    case Source::textFont: return makeVariable(entry.wght, entry.wdth, entry.slnt);
    case Source::numbers: return fromBytes(sources.numbers);
    case Source::pluginSymbols: return fromBytes(sources.pluginSymbols);
    case Source::customEmbed: return fromBytes(sources.customEmbed);
    case Source::secondTextFont: return gfx::Typeface::MakeFromFile(sources.textFontFiles[1]);
    }
    return nullptr;
}

std::shared_ptr<const gfx::Typeface> ZebTypefaces::textFont() const
{
    std::call_once(textFontHolder.once,
                   [this] { textFontHolder.typeface = gfx::Typeface::MakeFromFile(sources.textFontFiles[0]); });
    return textFontHolder.typeface;
}

std::shared_ptr<const gfx::Typeface> ZebTypefaces::makeVariable(float wght, float wdth, float slnt) const
{
    const auto font = textFont();
    if (!font)
        return nullptr;
    const gfx::VariationCoordinate position[] = {
        {gfx::SetFourByteTag('w', 'g', 'h', 't'), wght},
        {gfx::SetFourByteTag('w', 'd', 't', 'h'), wdth},
        {gfx::SetFourByteTag('s', 'l', 'n', 't'), slnt},
    };
    // The instance is not kept here. Direct callers clone again on each call, while get stores the
    // result for its id.
    return font->makeClone(position);
}

std::shared_ptr<const gfx::Typeface> makeTypefaceFromData(const void* bytes, std::size_t size)
{
    return gfx::Typeface::MakeFromData(bytes, size, 0);
}

std::shared_ptr<const gfx::Typeface> getTypeface(int fontId)
{
    return processTypefaces().get(fontId);
}

std::shared_ptr<const gfx::Typeface> makeVariableTypeface(float wght, float wdth, float slnt)
{
    return processTypefaces().makeVariable(wght, wdth, slnt);
}
} // namespace juce
