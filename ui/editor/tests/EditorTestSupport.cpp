/*
 * Builds and takes down what the window tests share: a private environment, a processor with
 * preset paths in a temporary home folder, and a window on request. The environment is prepared
 * once per program, while home and processor are new for each test. A test prepares its files,
 * parameters and switches first, then calls open() or show().
 */
#include "ui/editor/tests/EditorTestSupport.h"

#include "plugin/ZebPresetLocations.h"
#include "product/ParameterMapping.h"
#include "testing/TemporaryFolder.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <cstdlib>

namespace
{
// Preferences are read from where XDG_CONFIG_HOME points; one folder for the whole program, set
// before any preference is read.
void usePrivatePreferences()
{
    // The static local runs the lambda on the first call only, so later tests keep the same
    // folder.
    static const juce::File folder = [] {
        const juce::File created = newTemporaryFolder("zeb-editor-config");
        ::setenv("XDG_CONFIG_HOME", created.getFullPathName().toRawUTF8(), 1);
        return created;
    }();
}
} // namespace

// The result only lets the fixture call this from a member initialiser, ahead of the juce member
// declared after it.
bool EditorTest::prepareEnvironment()
{
    testDisplay();
    usePrivatePreferences();
    return true;
}

void EditorTest::SetUp()
{
    // The tests reach the OpenGL road on Mesa's software rasteriser.
    editorTestSwitches().openGLOnSoftwareRasteriser = true;
    home = newTemporaryFolder("zeb-editor-home");
    processor = std::make_unique<juce::ZebAudioProcessor>(ZebPresetLocations{
        userPresetFileIn(home), home.getChildFile("Bundle.vst3/Contents/Resources/ZevPresets.json")});
}

void EditorTest::TearDown()
{
    // The window goes first because it was built on a reference to the processor.
    close();
    // The switches outlive the test, so a forced software mode would leak into the next one.
    editorTestSwitches().forceSoftwareRendering = false;
    processor.reset();
    home.deleteRecursively();
}

juce::ZebAudioProcessorEditor& EditorTest::open()
{
    // If a window is already open, the new one is built before the assignment destroys the old
    // one, and references to the old one become invalid.
    editor = std::make_unique<juce::ZebAudioProcessorEditor>(*processor);
    return *editor;
}

juce::ZebAudioProcessorEditor& EditorTest::show(bool software, bool advancedPaneOpen)
{
    {
        juce::ZebUserPrefs preferences;
        preferences.uiScale.set(100);
    }
    // The pane state and the software switch are set before the window is constructed.
    processor->pluginState.setAdvancedPaneOpen(advancedPaneOpen);
    editorTestSwitches().forceSoftwareRendering = software;
    juce::ZebAudioProcessorEditor& window = open();
    window.setOpaque(true);
    window.addToDesktop(0);
    window.setTopLeftPosition(0, 0);
    window.setVisible(true);
    return window;
}

void EditorTest::close()
{
    editor.reset();
}

void EditorTest::setPlain(unsigned index, float plain) const
{
    parameter(index).setValueNotifyingHost(normalisedValueFromPlain(index, plain));
}

void EditorTest::publishStatus(double sampleRate, std::shared_ptr<MeterMessaging> hub) const
{
    // The latency is not set and keeps the struct's default.
    ZebAudioParamsForUI status;
    status.innerBlockSize = 256;
    status.outerBlockSize = 256;
    status.innerSampleRate = sampleRate;
    status.outerSampleRate = sampleRate;
    status.inputChannels = 2;
    status.outputChannels = 2;
    status.inputLayoutId = 1;
    status.outputLayoutId = 1;
    status.meterHub = hub;
    processor->statusBuffer1.publish(status);
}
