/*
 * Decodes and encodes UTF-8 and maps offsets between bytes and UTF-16 units. Malformed input
 * advances by one byte, so loops that step by the decoded length always move on. Utf16Index builds
 * both tables in one pass, and its lookups are then plain array reads.
 */
#include "platform/gfx/text/Utf8.h"

#include <algorithm>

namespace gfx::detail
{
DecodedChar decodeUtf8(std::string_view text, std::size_t at)
{
    constexpr DecodedChar invalid{0xFFFD, 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0, least = 0;
    // 0xC0 and 0xC1 could only begin overlong forms and leads above 0xF4 only values past
    // U+10FFFF, so they fall through to invalid.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, cp = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, cp = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, cp = lead & 0x07, least = 0x10000;
    else
        return invalid;
    if (at + length > text.size())
        return invalid;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return invalid;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = cp << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms fail here: E0 80 80 decodes to 0, below the least 0x800. Surrogates are
    // refused as well.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return invalid;
    return {cp, length};
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string_view untilNul(std::string_view text)
{
    // Without a NUL, find returns npos and the minimum is the whole size.
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

Utf16Index::Utf16Index(std::string_view text) : unitOfByte_(text.size() + 1, 0)
{
    std::size_t unit = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const DecodedChar c = decodeUtf8(text, at);
        // For "a", U+1F600, "b" the bytes of the units are 0, 1, 1, 5, 6 and the units of the
        // bytes 0, 1, 1, 1, 1, 3, 4.
        const std::size_t units = c.codePoint >= 0x10000 ? 2 : 1;
        for (std::size_t u = 0; u < units; ++u)
            byteOfUnit_.push_back(static_cast<std::uint32_t>(at));
        for (std::size_t b = 0; b < c.length; ++b)
            unitOfByte_[at + b] = static_cast<std::uint32_t>(unit);
        unit += units;
        at += c.length;
    }
    byteOfUnit_.push_back(static_cast<std::uint32_t>(text.size()));
    unitOfByte_[text.size()] = static_cast<std::uint32_t>(unit);
}

std::size_t Utf16Index::byteOf(std::size_t unit) const
{
    // Offsets past the end land on the last entry, the end of the text.
    return byteOfUnit_[std::min(unit, byteOfUnit_.size() - 1)];
}

std::size_t Utf16Index::unitOf(std::size_t byte) const
{
    return unitOfByte_[std::min(byte, unitOfByte_.size() - 1)];
}
} // namespace gfx::detail
