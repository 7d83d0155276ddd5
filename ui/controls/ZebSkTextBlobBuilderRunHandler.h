#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Shaper.h"
#include "platform/gfx/TextBlob.h"
#include "platform/gfx/TextBlobBuilder.h"

#include <cstdint>
#include <memory>

namespace juce
{
// Collects a shaped line's runs into a text blob: every line the shaper hands over starts at the
// origin, with no line offset and no baseline shift, so the glyphs sit on the baseline y = 0 one
// run after another, and the line is measured while it is collected, by the pen's travel and the
// largest cap height of the runs' fonts.
class ZebSkTextBlobBuilderRunHandler final : public gfx::RunHandler
{
public:
    // The pen after the last run; its x is the line's advance.
    gfx::Point endPoint() const { return pen; }
    float largestCapHeight() const { return capHeight; }
    // The runs collected so far; null when there were none.
    std::shared_ptr<const gfx::TextBlob> makeBlob();

    void beginLine() override;
    void runInfo(const RunInfo& info) override;
    void commitRunInfo() override {}
    Buffer runBuffer(const RunInfo& info) override;
    void commitRunBuffer(const RunInfo& info) override;
    void commitLine() override {}

private:
    gfx::Point pen;
    float capHeight = 0;
    Buffer current;
    gfx::TextBlobBuilder builder;
    std::uint32_t* clusters = nullptr;
    int clusterOffset = 0;
    int glyphCount = 0;
};
} // namespace juce
