#include "tools/drawing/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace render_tool_tests {

namespace
{
// The pictures are for people to look at (build/test-output/drawing/); this only makes sure the
// tool draws all four.
TEST(DrawingRender, WritesTheFourPictures)
{
    namespace fs = std::filesystem;
    const fs::path out = ZEB_TEST_OUTPUT;
    fs::remove_all(out);
    const std::string command = std::string("'") + ZEB_DRAWING_RENDER + "' '" + ZEB_DRAWING_GZ + "' '" + ZEB_I18N_GZ +
                                "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name :
         {"drawing-en-light.png", "drawing-en-dark.png", "drawing-ar-light.png", "drawing-ar-dark.png"})
    {
        const std::string bytes = drawingtest::fileBytes((out / name).string());
        ASSERT_GT(bytes.size(), 8u) << name;
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    }
}
} // namespace

}  // namespace render_tool_tests
