#include "ui/foundation/ZebTextFontFiles.h"
#include "ui/foundation/ZebTypefaces.h"

namespace juce
{
// The shared text fonts only, for now: the embedded fonts are not yet part of the build, so their
// ids draw in the default face.
const ZebTypefaces& processTypefaces()
{
    static const ZebTypefaces typefaces(ZebFontSources{textFontFiles(), {}, {}, {}});
    return typefaces;
}
} // namespace juce
