// The sketch painted on the software road, as the window paints it when OpenGL cannot be used.

#include "ui/sketches/tests/SketchTestSupport.h"

#include <gtest/gtest.h>

namespace software_road_tests {

TEST(SketchSoftwareRoad, WidgetsAppearAtTheirAreasAtTheWindowScale)
{
    auto sidebar = std::make_shared<ProbeWidget>(2, std::vector<gfx::Color>{0xff00ff00});
    SketchHostFixture fixture(
        [&](const std::shared_ptr<MeterMessaging>&) { return std::vector<std::shared_ptr<KRNSketch>>{sidebar}; });
    fixture.host.metering.set(true);
    fixture.host.softwareTick(std::make_shared<ZevSketchAudioParams>(defaultSketchAudioParams()));
    ASSERT_TRUE(fixture.host.hasSketch());

    // A window at twice the design size, painted through a canvas whose units are its pixels.
    constexpr int width = 736 * 2;
    constexpr int height = 382 * 2;
    auto window = gfx::Surface::MakeRaster(width, height);
    fixture.host.paintSketch(*window->getCanvas(), 2.0f);

    const auto image = window->makeImageSnapshot();
    const auto at = [&](int x, int y) { return image->pixels()[static_cast<std::size_t>(y * width + x)]; };
    // Sidebar: (462, 64, 54 x 54) design units.
    EXPECT_EQ(at(2 * 462, 2 * 64), 0xff00ff00u);
    EXPECT_EQ(at(2 * 516 - 1, 2 * 118 - 1), 0xff00ff00u);
    EXPECT_EQ(at(2 * 516 + 1, 2 * 90), 0u);
    EXPECT_EQ(at(2 * 462 - 2, 2 * 90), 0u);
    EXPECT_EQ(at(2 * 490, 2 * 118 + 1), 0u);
}

}  // namespace software_road_tests
