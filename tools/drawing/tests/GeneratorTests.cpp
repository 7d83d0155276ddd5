/*
 * Runs the drawing generator as a separate process and compares what it writes with the files of
 * the build, byte for byte. Each test works in a temporary folder from freshFolder() and removes
 * it at the end. The last test runs nothing and compares two configured paths.
 */
#include "product/SharedFiles.h"
#include "tools/drawing/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace generator_tests {

namespace
{
namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name)
{
    // The process number keeps test programs running at the same time apart. The folder is only
    // cleared, not created.
    fs::path folder = fs::temp_directory_path() / ("zeb-drawing-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    return folder;
}

void generate(const fs::path& out)
{
    // The quotes keep paths with spaces together as single arguments in the shell.
    const std::string command = std::string("'") + ZEB_DRAWING_GENERATOR + "' '" + ZEB_DRAWING_SOURCES + "' '" +
                                out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(DrawingGenerator, TwoRunsWriteTheSameBytesAsTheBuild)
{
    const fs::path first = freshFolder("first"), second = freshFolder("second");
    generate(first);
    generate(second);
    for (const auto& [name, built] :
         {std::pair{"ZevDrawing.json.gz", ZEB_DRAWING_GZ}, std::pair{"0001_i18n.gz", ZEB_I18N_GZ}})
    {
        const std::string a = drawingtest::fileBytes((first / name).string());
        // An unreadable file is read as an empty string, and two of those would compare equal
        // below.
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, drawingtest::fileBytes((second / name).string())) << name;
        EXPECT_EQ(a, drawingtest::fileBytes(built)) << name;
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(DrawingGenerator, FailsOnAMissingSourceFolder)
{
    const fs::path out = freshFolder("failing");
    const std::string command = std::string("'") + ZEB_DRAWING_GENERATOR + "' /nonexistent/sources '" + out.string() +
                                "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(out / "ZevDrawing.json.gz"));
    fs::remove_all(out);
}
// The install rule puts the overlay below the system data folder where the plug-in looks for it.
TEST(DrawingGenerator, OverlayIsInstalledWhereThePluginLooksForIt)
{
    const std::string tail = std::string("/") + ZEB_I18N_INSTALL_FOLDER + "/0001_i18n.gz";
    // Without this length check the subtraction below would wrap around for a path shorter than
    // the tail.
    ASSERT_GE(i18nArchivePath.size(), tail.size());
    EXPECT_EQ(i18nArchivePath.substr(i18nArchivePath.size() - tail.size()), tail);
}
} // namespace

}  // namespace generator_tests
