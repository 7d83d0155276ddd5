#pragma once

#include "platform/gfx/Path.h"
#include "platform/gfx/Typeface.h"

#include <memory>
#include <string>

// Labels become glyph outlines, so that the window needs no font to show them: text is shaped
// with the drawing layer (bidi, scripts, fallback fonts) in Debian's Inter variable font and the
// glyphs' outlines are collected into one path.

struct LabelFont
{
    float weight = 600; // Inter's wght axis
    float size = 9;
    float tracking = 0; // added after every glyph but the last, where the language allows it
};

// How one language's text is set: the family fontconfig falls back to for characters Inter
// lacks (Arabic, Hebrew, CJK), and whether letters may be spaced apart (not for joined or
// ideographic scripts).
struct LanguageFonts
{
    std::string fallbackFamily;
    bool tracked = true;
    // Scripts that look small beside Latin capitals at the same size are set larger.
    float scale = 1;
};

struct ShapedLabel
{
    gfx::Path outline; // origin on the baseline at the start of the line, y downwards
    float width = 0;   // the advance, tracking included
    float top = 0;     // negative: the cap height, or the ink top of fallback glyphs above it
};

class LabelShaper
{
public:
    // Throws std::runtime_error when no installed Inter has both weight and slant axes.
    LabelShaper();

    // Shapes one line; a line wider than maxWidth is set smaller (size and tracking scaled) so
    // that it fits. An empty text gives an empty label.
    ShapedLabel shape(const std::string& text, const LabelFont& font, const LanguageFonts& language,
                      float maxWidth) const;

    // The cap height of the font at its weight and size.
    float capHeight(const LabelFont& font) const;

private:
    ShapedLabel shapeAt(const std::string& text, const LabelFont& font, const LanguageFonts& language) const;
    std::shared_ptr<const gfx::Typeface> typefaceAt(float weight) const;

    std::string interPath_;
    std::shared_ptr<const gfx::Typeface> inter_;
};
