/*
 * Builds a popup menu whose single row paints the diagnostics text and answers a click. The panel
 * measures the text once in its constructor to fix its size, then builds the runs afresh on each
 * paint, so a repaint is enough to show new loads. Measuring and painting both go through
 * buildParagraphs, which reads the runs member and so needs it filled first. A click runs the
 * callback, switches the panel for good to a confirmation, and is then passed on to the parent
 * component.
 */
#include "ui/editor/ZebDiagnostic.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Paint.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebRichText.h"
#include "ui/foundation/ZebSkiaDrawing.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace juce::ZebDiagnostic
{
namespace
{
constexpr float paragraphGap = 8.0f;
constexpr float margin = 4.0f;
constexpr float measureWidth = 1000.0f;
constexpr float contentPadding = 20.0f;
constexpr std::uint32_t confirmationAlpha = 0xE6;
constexpr std::uint32_t separatorAlpha = 0x26;

// Swaps the top byte and keeps the three colour bytes: 0xFF202020 with alpha 0x26 becomes
// 0x26202020.
std::uint32_t withAlpha(std::uint32_t colour, std::uint32_t alpha)
{
    return (colour & 0x00FFFFFFu) | (alpha << 24);
}

// The panel of the Diagnostics row: the text, rebuilt with the newest loads on every paint.
class TextCaches : public Component
{
public:
    TextCaches(ZebDiagnosticsInfo diagnostics, const std::shared_ptr<ZebCPUUsage>& processing,
               const std::shared_ptr<ZebCPUUsage>& rendering, std::function<void()> callback)
        : info(std::move(diagnostics)), processingLoad(processing), renderingLoad(rendering),
          clicked(std::move(callback))
    {
        runs = diagnosticsText(info, processing, rendering, true);
        float width = 0.0f;
        float height = 0.0f;
        // Colour 0 will do, as these paragraphs are measured and not painted.
        for (ZebParagraph& paragraph : buildParagraphs(0))
        {
            // At 1000 wide a line wraps only when it is longer than that, so the longest line
            // gives the text's natural width.
            paragraph.layout(measureWidth);
            // The height is still 0 at the first paragraph, so the gap falls only between
            // paragraphs: heights of 20, 200 and 20 add up to 20 + 8 + 200 + 8 + 20 = 256.
            if (height != 0.0f)
                height += paragraphGap;
            width = std::max(width, paragraph.paragraph->getLongestLine());
            height += paragraph.paragraph->getHeight();
        }
        contentWidth = width + contentPadding;
        contentHeight = height;
        // The content size is cut to whole units before the margin is added: a longest line of
        // 200.6 gives a contentWidth of 220.6 and a component 224 wide.
        setSize(static_cast<int>(contentWidth) + static_cast<int>(margin),
                static_cast<int>(contentHeight) + static_cast<int>(margin));
    }

    ~TextCaches() override = default;

    void mouseDown(const MouseEvent& event) override
    {
        // The callback must not be empty, since calling an empty std::function throws.
        clicked();
        copied = true;
        repaint();
        // JUCE calls mouseDown on the component that was hit, not on its parents, so the parent
        // gets the click through this call, with the position converted to its own coordinates.
        if (Component* host = getParentComponent())
            host->mouseDown(event.getEventRelativeTo(host));
    }

    void paint(Graphics& g) override
    {
        runs = diagnosticsText(info, processingLoad.lock(), renderingLoad.lock(), true);
        drawSkiaIntoGraphics(
            g, [this](gfx::Canvas* canvas) { paintContent(canvas); }, getLocalBounds().toFloat());
    }

    void paintContent(gfx::Canvas* canvas)
    {
        const std::uint32_t textColour = findColour(PopupMenu::textColourId).getARGB();
        const auto width = static_cast<float>(getWidth());
        const auto height = static_cast<float>(getHeight());
        if (copied)
        {
            gfx::Paint background;
            background.color = withAlpha(findColour(PopupMenu::backgroundColourId).getARGB(), confirmationAlpha);
            canvas->drawRect(gfx::Rect::MakeXYWH(0.0f, 0.0f, width, height), background);
            ZebParagraph confirmation;
            confirmation.reset(false);
            confirmation.addText("Diagnostics copied to clipboard",
                                 ZebTextStyle(1, textColour, 1, 0xFF111111u, 0, 18.0f));
            confirmation.layout(width - contentPadding);
            confirmation.paint(canvas, 1, 1, gfx::Rect::MakeXYWH(0.0f, 0.0f, width, height));
            return;
        }
        std::vector<ZebParagraph> paragraphs = buildParagraphs(textColour);
        canvas->save();
        canvas->translate(margin, margin);
        gfx::Paint separator;
        separator.style = gfx::PaintStyle::Stroke;
        separator.strokeWidth = 1.0f;
        separator.color = withAlpha(textColour, separatorAlpha);
        float top = 0.0f;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
        {
            ZebParagraph& paragraph = paragraphs[i];
            // contentWidth includes the padding of 20, so a line can grow that much after the
            // measurement before it wraps.
            paragraph.layout(contentWidth);
            if (i != 0)
            {
                // The separator runs through the middle of the gap of 8: with top at 20 it lies at
                // 24 and the next paragraph starts at 28.
                canvas->drawLine(0.0f, top + margin, width - 2.0f * margin, top + margin, separator);
                top += paragraphGap;
            }
            const float paragraphHeight = paragraph.paragraph->getHeight();
            paragraph.paint(canvas, 1, 1, gfx::Rect::MakeXYWH(0.0f, top, width - margin, paragraphHeight));
            top += paragraphHeight;
        }
        canvas->restore();
    }

    // The runs as paragraphs in the colour: one per stretch of runs of one alignment, without the
    // line break that ends the stretch.
    std::vector<ZebParagraph> buildParagraphs(std::uint32_t colour) const
    {
        std::vector<ZebParagraph> paragraphs;
        ParagraphRunState state;
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            const DiagnosticsTextRun& run = runs[i];
            // A stretch ends at the last run or where the next run is aligned differently, as
            // between the centred heading and the lines below it. Its final line break is cut
            // there, since it would add an empty line to the paragraph's height; a text without
            // one stays whole.
            const bool endsParagraph = i + 1 == runs.size() || runs[i + 1].style.alignment != run.style.alignment;
            const String text = endsParagraph ? run.text.upToLastOccurrenceOf("\n", false, false) : run.text;
            appendParagraphText(state, paragraphs, colour, text.toStdString(), run.style);
        }
        return paragraphs;
    }

private:
    const ZebDiagnosticsInfo info;
    bool copied = false;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
    std::vector<DiagnosticsTextRun> runs;
    // Held weakly, so that an open menu does not keep a meter alive; one that is gone locks to
    // null and reads "Loading...".
    const std::weak_ptr<ZebCPUUsage> processingLoad;
    const std::weak_ptr<ZebCPUUsage> renderingLoad;
    const std::function<void()> clicked;
};

void arm(const std::shared_ptr<ZebCPUUsage>& meter)
{
    if (meter == nullptr)
        return;
    meter->armed = true;
    // A negative mean is what measuredMean takes for "not measured yet".
    meter->mean = -1.0f;
}
} // namespace

PopupMenu getPopupMenu(ZebDiagnosticsInfo info, std::shared_ptr<ZebCPUUsage> processingLoad,
                       std::shared_ptr<ZebCPUUsage> renderingLoad, LookAndFeel&, std::function<void()> clicked,
                       ZebPopupMenu::CustomComponent::Scheduler scheduler)
{
    auto panel = std::make_unique<TextCaches>(std::move(info), processingLoad, renderingLoad, std::move(clicked));
    arm(processingLoad);
    arm(renderingLoad);
    // Read before the call below, because arguments are evaluated in no fixed order and the panel
    // may already have been moved from.
    const int width = panel->getWidth();
    const int height = panel->getHeight();
    auto row = std::make_unique<ZebPopupMenu::CustomComponent>(std::move(panel), width, height, dismissDelayMs,
                                                               std::move(scheduler));
    row->startTimer(refreshIntervalMs);
    PopupMenu menu;
    menu.addCustomItem(itemId, std::move(row), nullptr, {});
    return menu;
}
} // namespace juce::ZebDiagnostic
