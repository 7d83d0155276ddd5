#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextBlob.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gfx
{
// Takes the runs of a shaped line as the shaper hands them over, in this order: beginLine;
// runInfo for every run in visual order, then commitRunInfo; then for every run in the same
// order runBuffer, whose arrays the shaper fills, and commitRunBuffer; then commitLine.
class RunHandler
{
public:
    struct Range
    {
        std::size_t begin = 0, size = 0;
    };

    struct RunInfo
    {
        // The typeface the run was shaped with (the requested one or a fallback), at the size asked for.
        const Font& font;
        std::uint8_t bidiLevel;
        // The pen's travel over the run.
        Point advance;
        std::size_t glyphCount;
        // The run's bytes in the text.
        Range utf8Range;
    };

    // Arrays of glyphCount entries for the shaper to fill. Glyph i is placed at point plus the
    // pen's travel over the glyphs before it plus its own offset; when offsets is given, the
    // offset goes there instead of into the position. Clusters are byte offsets into the whole
    // text. Arrays left null are not written.
    struct Buffer
    {
        GlyphID* glyphs = nullptr;
        Point* positions = nullptr;
        Point* offsets = nullptr;
        std::uint32_t* clusters = nullptr;
        Point point;
    };

    RunHandler() = default;
    RunHandler(const RunHandler&) = delete;
    RunHandler& operator=(const RunHandler&) = delete;
    virtual ~RunHandler() = default;

    virtual void beginLine() = 0;
    virtual void runInfo(const RunInfo& info) = 0;
    virtual void commitRunInfo() = 0;
    virtual Buffer runBuffer(const RunInfo& info) = 0;
    virtual void commitRunBuffer(const RunInfo& info) = 0;
    virtual void commitLine() = 0;
};

// Shapes one line of UTF-8 text, up to its first NUL byte, with HarfBuzz and hands its runs to
// the handler: bidi runs (paragraph level as for shapeLine), each shaped in its direction and
// handed over in visual order; script runs; and characters the font lacks shaped with the first
// fallback typeface that has them (FontFallback). Features count bytes of the text. A text
// without characters, or a font without a typeface, hands over nothing.
void shape(std::string_view utf8, const Font& font, std::span<const FontFeature> features, std::uint8_t bidiLevel,
           const FontFallback& fallback, RunHandler& handler);
} // namespace gfx
