/*
 * Shapes one line of text into a single TextBlob. The shaper drives LineBlobHandler: runInfo
 * gathers the tallest cap height, runBuffer hands out the builder's storage for a run, and
 * commitRunBuffer finishes that run and moves the pen. After shaping, make passes the pen's x and
 * the cap height to the builder.
 */
#include "platform/gfx/Shaper.h"
#include "platform/gfx/TextBlobBuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace gfx
{
namespace
{
// Collects the runs of a shaped line side by side on one baseline.
class LineBlobHandler final : public RunHandler
{
public:
    std::shared_ptr<const TextBlob> make() { return builder_.make(pen_.x, capHeight_); }

private:
    void beginLine() override {}
    void runInfo(const RunInfo& info) override
    {
        FontMetrics metrics;
        info.font.getMetrics(&metrics);
        capHeight_ = std::max(capHeight_, metrics.capHeight);
    }
    void commitRunInfo() override {}
    Buffer runBuffer(const RunInfo& info) override
    {
        const auto run = builder_.allocRunTextPos(info.font, static_cast<int>(info.glyphCount), info.utf8Range.begin);
        // Kept for commitRunBuffer; the span is empty when the builder gives no cluster storage.
        clusters_ = {run.clusters, run.clusters ? info.glyphCount : 0};
        return {run.glyphs, run.points, nullptr, run.clusters, pen_};
    }
    void commitRunBuffer(const RunInfo& info) override
    {
        // Clusters become offsets from the start of their run: in a run beginning at 5, clusters 5
        // and 7 turn into 0 and 2.
        for (std::uint32_t& cluster : clusters_)
            cluster -= static_cast<std::uint32_t>(info.utf8Range.begin);
        // The pen moves only after the run is filled, since runBuffer gave it out as that run's
        // origin.
        pen_.x += info.advance.x;
        pen_.y += info.advance.y;
    }
    void commitLine() override {}

    TextBlobBuilder builder_;
    Point pen_;
    float capHeight_ = 0;
    std::span<std::uint32_t> clusters_;
};
} // namespace

std::shared_ptr<const TextBlob> shapeLine(std::string_view utf8, const Font& font,
                                          std::span<const FontFeature> features, std::uint8_t bidiLevel,
                                          const std::string& fallbackFamily, FontStyle fallbackStyle)
{
    LineBlobHandler handler;
    shape(utf8, font, features, bidiLevel, {{}, fallbackFamily, fallbackStyle}, handler);
    return handler.make();
}
} // namespace gfx
