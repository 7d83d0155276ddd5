#pragma once

#include "platform/gfx/Path.h"
#include "product/ParameterSpec.h"
#include "ui/controls/SketchTransition.h"
#include "ui/controls/ZebControl.h"
#include "ui/controls/ZebTextLine.h"
#include "ui/foundation/KRNDataMover.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZevDrawingElement.h"
#include "ui/foundation/ZevDrawingJSON.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace juce
{
// Draws a control on the OpenGL thread: the hover brackets, the tap flash and the inactive fade,
// the lock hatch, the parameter's background and label artwork from the drawing description,
// and then whatever the control's kind draws in paintKind. The control hands it a Data through
// the data mover; the painter's animation records ease what changes.
class ZebControl::Painter : public ZebSkiaComponent::PainterBase
{
public:
    using TextLine = ZebTextLine;
    using TextLineSet = ZebTextLineSet;

    // A control's value text: the value's lines, and for sketch-driven controls its unit's lines
    // in the second set. A new value text is a new TextData; only a fresh one's opacity is set by
    // the paint.
    struct TextData
    {
        std::array<TextLineSet, 2> sets;
    };

    // What the control shows, as of its last publication.
    struct Data
    {
        std::int32_t language = 12;
        std::int32_t theme = 2; // 1 dark, anything else light
        bool hoverMarkers = true;
        float value = 0.0f; // normalised
        // 0 active .. 1 inactive, eased by the inactive fade.
        float inactiveAmount = 0.0f;
        bool locked = false;
        bool hovered = false;
        bool modalDimmed = false;
        bool lockable = false;
        std::shared_ptr<TextData> text;
    };

    // Builds the records (at least six), publishes the initial value and starts every record,
    // which therefore ends at the first frame. The spec must outlive the painter.
    Painter(ZebSkiaComponent& component, std::size_t animationCount, const ParameterSpec* spec, float initialValue,
            std::shared_ptr<ZevDrawingJSON> drawingDescription = ZevDrawingJSON::getShared());

    void paint(gfx::Canvas* canvas) override;
    // The kind's drawing, after the layers and before the records advance.
    virtual void paintKind([[maybe_unused]] gfx::Canvas* canvas, [[maybe_unused]] const Data& data) {}

    // Reads the background and label artwork again when the language or the theme differ from
    // those last read for. Without a Data, the newest published one.
    void refreshLayers(const std::optional<Data>& given = std::nullopt);

    // The parameter's accent colour (dark theme 1, light otherwise) for sliders and number boxes
    // whose style shows it, opaque white for any other control; alpha 0 when transparent.
    static std::uint32_t accentColour(const ParameterSpec& spec, std::int32_t theme, bool transparent);

    // Message thread: hands the staging Data to the painting thread.
    void publish() { dataMover.publish(); }

    std::vector<SketchTransition> animations;
    ZebSkiaComponent::Scaffold& scaffold;
    const ParameterSpec* const spec;
    // Brackets' opacity, eased by the hover fade.
    float hoverAmount = 0.0f;
    std::int32_t cachedLanguage = 12;
    std::int32_t cachedTheme = 2;
    bool layersValid = false;
    ZevDrawingList labelLayer;
    ZevDrawingList backgroundLayer;
    KRNDataMover<Data> dataMover;
    const std::shared_ptr<ZevDrawingJSON> drawing;
    // Built at the first paint with hover markers.
    bool hoverMarkerPathBuilt = false;
    gfx::Path hoverMarkerPath;
    // Built at the first paint of a locked control.
    bool hatchBuilt = false;
    gfx::Path hatchPath;

private:
    // The newest Data, and whether it was published since the last take.
    std::pair<const Data*, bool> takeData();
    void paintHoverMarkers(gfx::Canvas& canvas, const Data& data, ColourBytes colour);
    // The control's opacity for the tap flash and the inactive fade.
    float fadeOpacity(const Data& data) const;
    void paintLockHatch(gfx::Canvas& canvas, ColourBytes colour);

    const Data* lastData = nullptr;
};
} // namespace juce
