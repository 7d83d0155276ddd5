#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(Surface, TooLargeForTheBackendGivesNoCanvas)
{
    // Cairo's image surfaces end at 32767 pixels a side.
    std::vector<std::uint32_t> row(40000);
    auto surface = Surface::MakeRasterDirect(40000, 1, row.data(), row.size() * 4);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getCanvas(), nullptr);
}
} // namespace
