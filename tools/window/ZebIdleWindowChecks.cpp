// The road the window takes on Mesa's software rasteriser, as the diagnostics name it.

#include "tools/window/ZebWindowChecks.h"

#include <gtest/gtest.h>

namespace
{
void aSoftwareRasteriserTakesTheSoftwareRoad(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), juce::ZebAudioProcessorEditor::software);
    EXPECT_EQ(check.editor().diagnosticsInfo(true).at("rendering").toStdString(), "Software");
}

void theDiagnosticsNameTheOpenGLRoad(ZebWindowCheckContext& check)
{
    EXPECT_EQ(check.editor().getRenderMode(), juce::ZebAudioProcessorEditor::openGL);
    EXPECT_EQ(check.editor().diagnosticsInfo(true).at("rendering").toStdString(), "OpenGL");
}
} // namespace

const std::vector<ZebWindowCheck>& idleWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"ASoftwareRasteriserTakesTheSoftwareRoad",
         aSoftwareRasteriserTakesTheSoftwareRoad,
         {},
         {.road = ZebWindowRoad::chosen}},
        {"TheDiagnosticsNameTheOpenGLRoad", theDiagnosticsNameTheOpenGLRoad},
    };
    return checks;
}
