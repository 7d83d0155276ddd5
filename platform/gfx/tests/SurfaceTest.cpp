#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cstring>

namespace surface_test {

namespace
{
using namespace gfx;
using gfxtest::Raster;

TEST(Surface, RasterDirectRefusesWhatCannotHoldTheRows)
{
    std::vector<std::uint32_t> memory(64);
    struct Case
    {
        int width, height;
        void* pixels;
        std::size_t rowBytes;
        bool made;
    };
    const Case cases[] = {
        {4, 4, memory.data(), 16, true},   {4, 4, memory.data(), 32, true}, {0, 4, memory.data(), 16, false},
        {4, -1, memory.data(), 16, false}, {4, 4, nullptr, 16, false},      {4, 4, memory.data(), 12, false},
        {4, 4, memory.data(), 18, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Surface::MakeRasterDirect(c.width, c.height, c.pixels, c.rowBytes) != nullptr, c.made)
            << c.width << " x " << c.height << ", row bytes " << c.rowBytes;
    EXPECT_EQ(Surface::MakeRaster(0, 3), nullptr);
}

TEST(Surface, PaintsPremultipliedBgraIntoCallerRowsAndNothingBeyondThem)
{
    // Rows of 3 pixels with one pixel of padding each, which must stay untouched.
    std::vector<std::uint32_t> memory(4 * 2, 0xDEADBEEFu);
    auto surface = Surface::MakeRasterDirect(3, 2, memory.data(), 16);
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->getCanvas(), nullptr);
    EXPECT_EQ(surface->getCanvas()->getBaseLayerSize().width, 3);
    EXPECT_EQ(surface->getCanvas()->getBaseLayerSize().height, 2);

    surface->getCanvas()->clear(0x80FF4020u);
    for (int y = 0; y < 2; ++y)
    {
        unsigned char bytes[4];
        std::memcpy(bytes, &memory[y * 4], 4);
        // Blue, green, red, alpha in memory, each colour channel times 128/255.
        EXPECT_EQ(bytes[0], 0x10);
        EXPECT_EQ(bytes[1], 0x20);
        EXPECT_EQ(bytes[2], 0x80);
        EXPECT_EQ(bytes[3], 0x80);
        EXPECT_EQ(memory[y * 4 + 3], 0xDEADBEEFu);
    }
}

TEST(Surface, SnapshotKeepsThePixelsOfItsMoment)
{
    auto surface = Surface::MakeRaster(2, 2);
    ASSERT_NE(surface, nullptr);
    Canvas& canvas = *surface->getCanvas();
    EXPECT_EQ(surface->makeImageSnapshot()->pixels()[0], 0u); // made transparent

    canvas.clear(0xFF0000FFu);
    const auto blue = surface->makeImageSnapshot();
    canvas.clear(0xFF00FF00u);
    const auto green = surface->makeImageSnapshot();

    ASSERT_EQ(blue->width(), 2);
    ASSERT_EQ(blue->height(), 2);
    for (const std::uint32_t px : blue->pixels())
        EXPECT_EQ(px, 0xFF0000FFu);
    for (const std::uint32_t px : green->pixels())
        EXPECT_EQ(px, 0xFF00FF00u);
}

TEST(Surface, DrawsItsPixelsIntoACanvasAsItsSnapshotDraws)
{
    // Half-transparent red-orange (premultiplied blue 0x10, green 0x20, red 0x80, alpha 0x80)
    // over opaque grey 0x80: each channel keeps 0x80 x 127 / 255 = 64 of the grey (pixman's
    // rounding), so 0x50, 0x60, 0xC0 and alpha 0xFF.
    Raster source(6, 5);
    source.canvas().clear(0x80FF4020u);
    const auto settle = [](Raster& r) { r.canvas().clear(0xFF808080u); };
    Raster drawn(12, 8);
    settle(drawn);
    source.surface->draw(&drawn.canvas(), 2, 1);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
        {
            const bool inside = x >= 2 && x < 8 && y >= 1 && y < 6;
            EXPECT_EQ(drawn.at(x, y), inside ? 0xFFC06050u : 0xFF808080u) << x << ", " << y;
        }

    // Under a paint's alpha, a fractional offset with filtering and a scale, and into itself:
    // the pixels of a snapshot drawn the same way.
    source.canvas().drawRect(Rect::MakeXYWH(1, 1, 2, 3), gfxtest::fillPaint(0xFF2040E0u));
    Paint half;
    half.color = 0x80000000u;
    const struct
    {
        const char* name;
        float x, y, scale;
        Sampling sampling;
        const Paint* paint;
    } cases[] = {{"paint alpha", 3, 2, 1, Sampling::Nearest, &half},
                 {"filtered between pixels, scaled", 1.5f, 0.25f, 1.5f, Sampling::Linear, nullptr}};
    for (const auto& c : cases)
    {
        Raster fast(12, 8), reference(12, 8);
        for (Raster* r : {&fast, &reference})
        {
            settle(*r);
            r->canvas().scale(c.scale, c.scale);
        }
        source.surface->draw(&fast.canvas(), c.x, c.y, c.sampling, c.paint);
        reference.canvas().drawImage(*source.surface->makeImageSnapshot(), c.x, c.y, c.sampling, c.paint);
        EXPECT_EQ(fast.pixels, reference.pixels) << c.name;
    }
    Raster itself(6, 5), reference(6, 5);
    for (Raster* r : {&itself, &reference})
        r->canvas().drawImage(*source.surface->makeImageSnapshot(), 0, 0);
    itself.surface->draw(&itself.canvas(), 1, 1, Sampling::Nearest, &half);
    reference.canvas().drawImage(*reference.surface->makeImageSnapshot(), 1, 1, Sampling::Nearest, &half);
    EXPECT_EQ(itself.pixels, reference.pixels) << "into itself";
}

TEST(Surface, TooLargeForTheBackendGivesNoCanvas)
{
    // Cairo's image surfaces end at 32767 pixels a side.
    std::vector<std::uint32_t> row(40000);
    auto surface = Surface::MakeRasterDirect(40000, 1, row.data(), row.size() * 4);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getCanvas(), nullptr);
}
} // namespace

}  // namespace surface_test
