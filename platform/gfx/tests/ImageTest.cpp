#include "platform/gfx/tests/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace image_test {

namespace
{
using namespace gfx;
using gfxtest::channelB;
using gfxtest::channelR;
using gfxtest::Raster;

TEST(Bitmap, RowsAreStoredPremultipliedAndRounded)
{
    Bitmap column(300);
    for (int y = 0; y < 256; ++y)
        column.setRow(y, ColorSetARGB(static_cast<unsigned>(y), 255, 0x40, 0x21));
    column.setRow(-1, 0xFFFFFFFFu); // outside: ignored
    column.setRow(300, 0xFFFFFFFFu);
    const auto image = column.asImage();
    ASSERT_EQ(image->width(), 1);
    ASSERT_EQ(image->height(), 300);
    for (int y = 0; y < 256; ++y)
    {
        const auto premultiplied = [y](unsigned c) { return static_cast<unsigned>(std::lround(c * y / 255.0)); };
        EXPECT_EQ(image->pixels()[y],
                  ColorSetARGB(static_cast<unsigned>(y), premultiplied(255), premultiplied(0x40), premultiplied(0x21)))
            << "alpha " << y;
    }
    EXPECT_EQ(image->pixels()[299], 0u); // transparent until written

    column.setRow(0, 0xFFFFFFFFu);
    EXPECT_EQ(image->pixels()[0], 0u); // the image keeps the rows of its moment
}

TEST(Image, NearestDrawingCopiesPixelsAndPaintAlphaFadesThem)
{
    const std::vector<std::uint32_t> pixels{0xFFFF0000u, 0xFF00FF00u, 0x800000FFu, 0u};
    const Image image(2, 2, pixels);
    Raster r(6, 6);
    Canvas& c = r.canvas();
    c.drawImage(image, 1, 2);
    EXPECT_EQ(r.at(1, 2), 0xFFFF0000u);
    EXPECT_EQ(r.at(2, 2), 0xFF00FF00u);
    EXPECT_EQ(r.at(1, 3), 0x800000FFu);
    EXPECT_EQ(r.at(2, 3), 0u);
    EXPECT_EQ(r.at(0, 2), 0u);
    EXPECT_EQ(r.at(3, 2), 0u);

    Paint half;
    half.color = 0x80FFFFFFu;
    c.drawImage(image, 4, 0, Sampling::Nearest, &half);
    EXPECT_EQ(r.at(4, 0), 0x80800000u);
}

TEST(Image, LinearStretchInterpolatesBetweenPixelCentresAndKeepsTheEdges)
{
    // A column of red over blue stretched to 20 rows: red down to the first pixel centre
    // (y = 5), a linear blend to the second (y = 15), blue below; at half alpha through the
    // paint. Cairo weighs the two pixels in steps of 1/128, hence the tolerance.
    Bitmap column(2);
    column.setRow(0, 0xFFFF0000u);
    column.setRow(1, 0xFF0000FFu);
    for (const unsigned alpha : {255u, 128u})
    {
        Raster r(4, 20);
        Paint p;
        p.color = ColorSetARGB(alpha, 0, 0, 0);
        r.canvas().drawImageRect(*column.asImage(), Rect::MakeLTRB(0, 0, 4, 20), Sampling::Linear, &p);
        for (int y = 0; y < 20; ++y)
        {
            const double red = std::clamp((15 - (y + 0.5)) / 10, 0.0, 1.0);
            EXPECT_NEAR(channelR(r.at(2, y)), 255 * red * alpha / 255, 3) << "row " << y;
            EXPECT_NEAR(channelB(r.at(2, y)), 255 * (1 - red) * alpha / 255, 3) << "row " << y;
            EXPECT_NEAR(r.alphaAt(2, y), alpha, 1) << "row " << y;
        }
    }
}
} // namespace

}  // namespace image_test
