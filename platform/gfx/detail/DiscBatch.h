#pragma once

#include "platform/gfx/detail/DiscCoverage.h"
#include "platform/gfx/detail/PixelBlend.h"
#include "platform/gfx/detail/PixelBox.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gfx::detail
{
// Discs of one colour, each at its own alpha, blended into the pixels at once. Drawn over a pixel
// one after another, discs of alphas a_i covering shares c_i of it leave the colour at 1 - T over
// the pixel's own value at T, where T is the product of the (1 - a_i c_i) in whatever order;
// added, they add the colour times the sum of the a_i c_i. So the batch gathers T (or the sum)
// per pixel in floats and writes each pixel once, as Cairo fills a plain colour of the alpha
// that gives (1 - T, or the sum): a single disc's wholly covered pixels come out as Cairo's own,
// and pixels no disc reaches keep their bits.
class DiscBatch
{
public:
    void clear(const PixelBox& clip);
    // Alpha in (0, 1]; the disc in pixels.
    void add(const Disc& disc, float alpha);
    // Blends the discs in the colour (its alpha ignored) into the pixels; row(y) gives row y's
    // first pixel.
    template <typename Row>
    void write(Color colour, PixelOp op, Row&& row)
    {
        blend(colour, op, [&](int y) { return row(y); });
    }

private:
    // Circles of more radius than this, in pixels, have their edges covered by distance.
    static constexpr float kDistanceFrom = 2;

    struct Queued
    {
        Disc disc;
        PixelBox box; // within the clip
        float alpha;
    };

    // Gathers the discs over their box within the clip, top to bottom, and writes each row once
    // no disc still to come reaches it, while its values are still at hand.
    void blend(Color colour, PixelOp op, const std::function<std::uint32_t*(int)>& row);

    struct Columns
    {
        int from, to;
    };

    PixelBox clip_, box_;
    std::vector<Columns> reached_;
    std::vector<Queued> queued_;
    std::vector<float> gathered_, chords_, edges_;
    std::vector<int> columns_;
    DiscCoverage coverage_;
};
} // namespace gfx::detail
