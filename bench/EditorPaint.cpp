// The window painted in software at 200 % with the advanced pane open (1472 x 764 pixels), every
// control of the parameter table on its panel, against the plainest paint of that size, in one
// run:
//   Window/Software  the editor's whole paint into a juce image: both layouts' backdrop, and the
//                    composition tree with every drawn component repainted by its painter (all
//                    marked dirty before each iteration) on the software road
//   Window/Settled   the same paint with nothing dirty: the painters' pixels of the frame before
//                    are composited again (the usual paint of a window at rest)
//   Window/Blit      one 1472 x 764 image drawn into the same juce graphics context
// The window needs an X server for juce's desktop; the program starts its own (Xvfb) and keeps
// its preferences and presets in temporary folders. Compare medians of interleaved repetitions
// (--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true); the last line gives
// the ratio of the window's median to the blit's. Design aim: 16 ms, one 60 Hz frame.
#include "bench/MedianRatio.h"
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebPresetLocations.h"
#include "testing/TemporaryFolder.h"
#include "ui/editor/ZebAudioProcessorEditor.h"
#include "ui/editor/ZebEditorTestSwitches.h"
#include "ui/foundation/ZebUserPrefs.h"
#include "ui/foundation/tests/support/TestDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int pixelWidth = 1472, pixelHeight = 764;

// A plug-in instance with its window at 200 %, painting in software.
struct Instance
{
    Instance()
    {
        {
            juce::ZebUserPrefs preferences;
            preferences.uiScale.set(200);
        }
        processor.pluginState.setAdvancedPaneOpen(true);
        editorTestSwitches().forceSoftwareRendering = true;
        editor = std::make_unique<juce::ZebAudioProcessorEditor>(processor);
    }
    ~Instance()
    {
        editor.reset();
        home.deleteRecursively();
        config.deleteRecursively();
    }

    // The X server and the preference folder come before juce and the preferences.
    static juce::File prepare(const juce::File& config)
    {
        testDisplay();
        ::setenv("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        return config;
    }

    const juce::File config = prepare(newTemporaryFolder("zeb-bench-config"));
    const juce::File home = newTemporaryFolder("zeb-bench-home");
    const juce::ScopedJuceInitialiser_GUI juceSystem;
    juce::ZebAudioProcessor processor{ZebPresetLocations{userPresetFileIn(home), home.getChildFile("none.json")}};
    std::unique_ptr<juce::ZebAudioProcessorEditor> editor;
};

void markAllDirty(const std::vector<juce::ZebAudioProcessorEditor::Node>& nodes)
{
    for (const auto& node : nodes)
    {
        node.scaffold->markDirty();
        markAllDirty(node.children);
    }
}

// range(0): 1 repaints every drawn component, 0 none.
void WindowSoftware(benchmark::State& state)
{
    const bool repaintAll = state.range(0) != 0;
    Instance instance;
    juce::ZebAudioProcessorEditor& editor = *instance.editor;
    if (editor.getWidth() != pixelWidth || editor.getHeight() != pixelHeight)
    {
        state.SkipWithError("the window is not 1472 x 764");
        return;
    }
    std::vector<juce::ZebAudioProcessorEditor::Node> nodes;
    juce::ZebAudioProcessorEditor::collectDirtyRegions(nodes, editor, {});
    juce::Image target(juce::Image::ARGB, pixelWidth, pixelHeight, true);
    const auto paint = [&] {
        if (repaintAll)
            markAllDirty(nodes);
        juce::Graphics g(target);
        editor.paintEntireComponent(g, true);
    };
    paint();
    for (auto _ : state)
        paint();
}

void WindowBlit(benchmark::State& state)
{
    juce::Image picture(juce::Image::ARGB, pixelWidth, pixelHeight, true);
    {
        juce::Graphics g(picture);
        g.setGradientFill(
            juce::ColourGradient(juce::Colours::darkgrey, 0, 0, juce::Colours::white, pixelWidth, pixelHeight, false));
        g.fillAll();
    }
    juce::Image target(juce::Image::ARGB, pixelWidth, pixelHeight, true);
    for (auto _ : state)
    {
        juce::Graphics g(target);
        g.drawImageAt(picture, 0, 0);
    }
}
} // namespace

BENCHMARK(WindowBlit)->Name("Window/Blit")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WindowSoftware)->Name("Window/Software")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WindowSoftware)->Name("Window/Settled")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    MedianRatioReporter reporter("Window/Blit", "blit", "Window/Software/1", "window");
    return MedianRatioReporter::run(argc, argv, reporter);
}
