#pragma once

#include "platform/gfx/FontCollection.h"
#include "ui/foundation/ZebTypefaces.h"

#include <memory>

namespace juce
{
// The typefaces of font ids 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 13 and 11, registered in that order under
// their family names; any other family name (those of ids 10 and 12 too) finds the system's
// default sans-serif face.
std::shared_ptr<gfx::FontCollection> makeParagraphFontCollection(const ZebTypefaces& typefaces);

// The collection of the process's typefaces that every paragraph lays out with: made on first
// use, then only read, by any thread.
std::shared_ptr<const gfx::FontCollection> getParagraphFontCollection();
} // namespace juce
