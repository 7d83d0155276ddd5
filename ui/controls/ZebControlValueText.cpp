/*
 * Lays out the text a control shows, either the entry being typed or the formatted value, and
 * publishes it to the painter. The lines are built from the staging Data, so language, theme and
 * dimming must be staged before updateValueText is called.
 */
#include "ui/controls/ZebControl.h"

#include "ui/controls/ZebControlPainter.h"
#include "ui/controls/ZebValueText.h"

#include <algorithm>
#include <memory>

namespace juce
{
std::pair<float, float> ZebControl::updateValueText()
{
    // A new object each time, since the painter may still be drawing the one published before.
    auto text = std::make_shared<Painter::TextData>();
    if (entryText.isNotEmpty())
    {
        buildValueTextLines(text->sets[0], {ValueTextRequest::single, 1, entryText, {}});
    }
    else
    {
        const float display = normalisedToDisplay(parameterIndex, displayedValue.load());
        if (spec.controlKind == ParameterControlKind::sketch)
        {
            buildValueTextLines(text->sets[0], {ValueTextRequest::firstOfTwo, 0, {}, display});
            buildValueTextLines(text->sets[1], {ValueTextRequest::secondOfTwo, 0, {}, display});
        }
        else
        {
            buildValueTextLines(text->sets[0], {ValueTextRequest::single, 0, {}, display});
        }
    }

    float left = 0.0f;
    float right = 0.0f;
    const std::vector<ZebTextLine>& lines = text->sets[0].lines;
    if (!lines.empty())
    {
        // Starts from the first line and not from 0, so lines spanning 10 to 40 and 15 to 52 give
        // {10, 42}. Without lines the result is {0, 0}; a sketch's second set is not measured.
        left = lines.front().bounds.left;
        right = lines.front().bounds.right;
        for (const ZebTextLine& line : lines)
        {
            left = std::min(left, line.bounds.left);
            right = std::max(right, line.bounds.right);
        }
    }
    painter->dataMover.staging.text = std::move(text);
    painter->publish();
    return {left, right - left};
}

void ZebControl::buildValueTextLines(ZebTextLineSet& set, const ValueTextRequest& request)
{
    const Painter::Data& data = painter->dataMover.staging;
    juce::buildValueTextLines(set, request, {parameter, spec, data.language, data.theme, data.modalDimmed, caretPhase});
}
} // namespace juce
