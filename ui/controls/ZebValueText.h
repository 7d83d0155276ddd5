#pragma once

#include "plugin/ZebAudioParameter.h"
#include "product/ParameterSpec.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebTextLine.h"

#include <atomic>
#include <cstdint>

namespace juce
{
// What a control's value text depends on besides the request: the parameter and the style table
// entry it is drawn with, the painter's language, theme and dimming, and the caret's blink phase,
// which every typed layout advances.
struct ZebValueTextContext
{
    const ZebAudioParameter& parameter;
    const ParameterSpec& spec;
    std::int32_t language;
    std::int32_t theme;
    bool modalDimmed;
    std::atomic<float>& caretPhase;
};

// Fills the set with the lines of one value text: the value (or the typed text, upper-cased,
// with a sharp or flat glyph for a note name), the unit in the unit font at 60 % opacity, and a
// blinking caret after typed text. A value the parameter refuses is drawn at half opacity. A
// request without the text or value it needs fails with std::runtime_error.
void buildValueTextLines(ZebTextLineSet& set, const ZebControl::ValueTextRequest& request,
                         const ZebValueTextContext& context);
} // namespace juce
