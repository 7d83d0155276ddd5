#include "platform/gfx/cairo/CairoFontFace.h"
#include "platform/gfx/tests/TestFonts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace text_threads_test {

namespace
{
using namespace gfx;
using gfxtest::inter;

// Text is shaped on one thread and drawn on others from the same typefaces. Each round makes a
// new variation clone, so both drawing threads race to its first use; meanwhile the shaping
// thread keeps shaping, measuring and outlining with it. The same test, built with
// -DSANITIZE=thread, is the race check.
TEST(TextThreads, OneShapingAndTwoDrawingThreadsShareTypefaces)
{
    ASSERT_TRUE(inter()) << "fonts-inter-variable is not installed";
    constexpr int kRounds = 2000;
    const std::string text = "Crossfeed -12.5 dB";
    const VariationCoordinate axes[] = {{gfxtest::kWght, 650}, {gfxtest::kSlnt, -4}};
    const auto shape = [&](const std::shared_ptr<const Typeface>& face, const std::string& s) {
        return shapeLine(s, Font(face, 22), {}, kBidiDefaultLeftToRight, "Times",
                         FontStyle{700, 5, FontSlant::Upright});
    };
    const gfxtest::Raster reference = gfxtest::drawn(shape(inter()->makeClone(axes), text).get(), 260, 40, 4.25f,
                                                     30.5f);
    ASSERT_GT(gfxtest::inkOf(reference).coverage, 100);

    std::shared_ptr<const Typeface> face;
    std::shared_ptr<const TextBlob> blob;
    std::atomic<int> differentDrawings{0}, wrongFaceCounts{0};
    std::barrier start(3), done(3);

    std::thread shaper([&] {
        for (int round = 0; round < kRounds; ++round)
        {
            face = inter()->makeClone(axes);
            blob = shape(face, text);
            start.arrive_and_wait();
            for (const char* other : {"Side Gain 3.5 dB", "Treble Freq 8 kHz", "Balance L 20"})
            {
                shape(face, other);
                Font(face, 22).measureText(other);
                Path outline;
                Font(face, 22).getPath(face->unicharToGlyph(U'g'), &outline);
            }
            done.arrive_and_wait();
            if (detail::freeTypeFacesCreated(*face) != 1)
                ++wrongFaceCounts;
        }
    });
    const auto drawer = [&] {
        for (int round = 0; round < kRounds; ++round)
        {
            start.arrive_and_wait();
            const gfxtest::Raster r = gfxtest::drawn(blob.get(), 260, 40, 4.25f, 30.5f);
            if (r.pixels != reference.pixels)
                ++differentDrawings;
            done.arrive_and_wait();
        }
    };
    std::thread first(drawer), second(drawer);
    shaper.join();
    first.join();
    second.join();
    EXPECT_EQ(differentDrawings.load(), 0);
    EXPECT_EQ(wrongFaceCounts.load(), 0);
}
} // namespace

}  // namespace text_threads_test
