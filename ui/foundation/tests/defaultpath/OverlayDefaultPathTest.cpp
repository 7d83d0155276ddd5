// Run by CTest with XDG_DATA_HOME naming a folder of the build tree that holds "Kernwald": the
// shared files' root is fixed when the program loads, so the folder comes from the environment.

#include "product/SharedFiles.h"
#include "ui/foundation/ZevDrawingData.h"
#include "ui/foundation/tests/support/DrawingFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace overlay_default_path_test {

namespace
{
using nlohmann::json;

TEST(OverlayDefaultPath, ReadersOfAnotherLanguageFindTheOverlayInTheSharedDataFolder)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr) << "run through CTest";
    ASSERT_EQ(sharedFilesRoot, std::string(dataHome) + "/Kernwald");
    const juce::File overlay(i18nArchivePath);
    writeFileBytes(overlay, gzipped(json{{"clump-labels", {{"ko", {squareElement(1, 1, 4, 0xFF111111u)}}}}}.dump()));

    const json document = {{"clump-labels", {{"en", {squareElement(2, 2, 4, 0xFF000000u)}}}}};
    const std::string bytes = gzipped(document.dump());
    const juce::ZevDrawingData data(std::make_shared<juce::ZevDrawingJSON>(bytes.data(), bytes.size()));
    const auto korean = data.getDocument(1);
    overlay.deleteFile();

    for (const char* language : {"en", "ko"})
        EXPECT_EQ(juce::ZevDrawingData::makeDrawingList(juce::ZevDrawingData::find(*korean, {"clump-labels", language}),
                                                        "default", {})
                      .elements.size(),
                  1u)
            << language;
}
} // namespace

}  // namespace overlay_default_path_test
