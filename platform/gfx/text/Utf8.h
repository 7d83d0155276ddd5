#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gfx::detail
{
struct DecodedChar
{
    char32_t codePoint;
    std::size_t length; // bytes
};

// The code point starting at byte `at`; a malformed or cut sequence reads as U+FFFD one byte long.
DecodedChar decodeUtf8(std::string_view text, std::size_t at);
void appendUtf8(std::string& out, char32_t codePoint);
// The text up to its first NUL byte.
std::string_view untilNul(std::string_view text);

// Offsets between UTF-8 bytes and UTF-16 code units of one text. Offsets inside a character map
// to its start.
class Utf16Index
{
public:
    explicit Utf16Index(std::string_view text);

    std::size_t utf16Length() const { return byteOfUnit_.size() - 1; }
    std::size_t byteOf(std::size_t unit) const;
    std::size_t unitOf(std::size_t byte) const;

private:
    std::vector<std::uint32_t> byteOfUnit_; // one more than there are units
    std::vector<std::uint32_t> unitOfByte_; // one more than there are bytes
};
} // namespace gfx::detail
