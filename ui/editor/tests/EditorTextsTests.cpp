// The window's settings and diagnostics texts: pasted settings reach the processor, and the
// diagnostics follow the processing status the window's timer took.

#include "ui/editor/tests/EditorTestSupport.h"

#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace editor_texts_tests {

// The window pastes into its own processor as one undo step.
TEST_F(EditorTest, PastesSettingsIntoItsProcessor)
{
    open();
    editor->pasteSettingsURL(juce::String(std::string(productPageUrl)) + "/3.15.0?amt=50&ang=30");
    EXPECT_EQ(parameter(1).getPlainValue(), 50.0f);
    EXPECT_EQ(parameter(2).getPlainValue(), 30.0f);
    EXPECT_EQ(parameter(3).getPlainValue(), parameterSpecs[3].defaultValue);
    ASSERT_TRUE(processor->undoManager.undo());
    EXPECT_EQ(parameter(1).getPlainValue(), parameterSpecs[1].defaultValue);
}

// Without a processing status the map has no sample rate, block size, channels or latency; once
// the timer took one, it has them, and the clipboard's text shows them.
TEST_F(EditorTest, DiagnosticsFollowTheProcessingStatus)
{
    open();
    const juce::ZebDiagnosticsInfo before = editor->diagnosticsInfo(true);
    for (const char* key : {"sampleRate", "bufferSize", "channels", "latency"})
        EXPECT_EQ(before.count(key), 0u) << key;
    EXPECT_EQ(before.at("scale"), "1.00");
    EXPECT_EQ(before.at("prefsTest"), "Passed");

    publishStatus(44100.0);
    tick();
    const juce::ZebDiagnosticsInfo after = editor->diagnosticsInfo(false);
    EXPECT_EQ(after.at("sampleRate"), "44.1");
    EXPECT_EQ(after.at("bufferSize"), "256");
    EXPECT_EQ(after.at("channels"), "Stereo -> Stereo");
    EXPECT_EQ(after.at("latency"), "0");
    EXPECT_TRUE(after.at("preferences").startsWith("Advanced Pane: ")) << after.at("preferences");

    editor->copyDiagnosticsToClipboard();
    const juce::String copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_TRUE(copied.contains("\nSample Rate: 44.1 kHz\n")) << copied;
    EXPECT_TRUE(copied.contains("\nLatency: 0 (0 ms)\n")) << copied;
    EXPECT_TRUE(copied.contains("\nMax Buffer Size: 256\n")) << copied;
}

}  // namespace editor_texts_tests
