#pragma once

// The visualisations' host as far as the window reaches it: the component under the panels, the
// values the window hands it and the calls of the OpenGL thread. It draws nothing and makes no
// sketch; the visualisations' own host replaces this file.

#include "dsp/MeterMessaging.h"
#include "plugin/ZebAudioProcessor.h"
#include "plugin/ZebProcessingStatus.h"
#include "ui/controls/ZebControl.h"
#include "ui/foundation/ZebComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace gfx
{
class Canvas;
}

class ZebSketchPublic : public juce::Component
{
public:
    // A value for the OpenGL thread with its changed flag: stored first, then flagged.
    template <typename T>
    struct PendingValue
    {
        void set(T newValue)
        {
            value.store(newValue);
            changed.exchange(true);
        }
        std::atomic<T> value{};
        std::atomic<bool> changed{false};
    };

    ZebSketchPublic(juce::ZebAudioProcessor& owner, bool gpu) : processor(owner), gpuEnabled(gpu)
    {
        setWantsKeyboardFocus(true);
    }

    // No sketch takes the press: it goes on to the window, as an unhandled one does.
    void mouseDown(const juce::MouseEvent& event) override { juce::passMouseDownToParent(*this, event); }

    // Message thread.
    void setParameterValues(unsigned index, float value, float earlier)
    {
        auto& pair = parameterValues.at(index);
        const bool valueChanged = pair[0].exchange(value) != value;
        const bool earlierChanged = pair[1].exchange(earlier) != earlier;
        if (valueChanged || earlierChanged)
            parametersChanged.exchange(true);
    }
    void setSketchControlState(std::int32_t sketchId, unsigned index, bool disabled)
    {
        controlStates[sketchId][index] = disabled;
    }
    bool acceptsFiles(const juce::StringArray&) const { return false; }
    void filesDropped(const juce::StringArray&, int, int) {}

    // OpenGL thread.
    bool hasSketch() const { return false; }
    void createSketch(std::weak_ptr<MeterMessaging>, const ZebAudioParamsForUI&) {}
    void renderSketch(juce::OpenGLContext&) {}
    void compositeSketch(juce::OpenGLContext&) {}
    void releaseGLResources() {}
    void deliverMeters() {}
    void resetLayerScale() {}
    void setPaneOffset(float) {}
    void playbackStarted() {}
    void updateHostData(double, double) {}
    void resetMeters() {}

    // Message thread, software painting: the raster layers of the visualisations.
    void paintRasterLayers(gfx::Canvas*) {}

    juce::ZebAudioProcessor& processor;
    const bool gpuEnabled;
    std::recursive_mutex mutex;
    bool surfacesNeedResize = false;

    PendingValue<bool> paneOpen;
    PendingValue<std::int32_t> language;
    PendingValue<std::int32_t> theme;
    PendingValue<bool> metering;
    PendingValue<std::int32_t> keyEntryMode;
    PendingValue<std::int32_t> granularity;
    PendingValue<std::int32_t> focusedControl;

    std::array<std::array<std::atomic<float>, 2>, parameterCount> parameterValues{};
    std::atomic<bool> parametersChanged{false};
    std::map<std::int32_t, std::map<unsigned, bool>> controlStates;
    std::vector<std::shared_ptr<juce::Component>> sketchControls;
    std::map<unsigned, std::shared_ptr<juce::ZebControl>> controlsByParameter;
    // Hands the keys of the sketch controls to the sketch.
    juce::KeyListener* keyForwarder = nullptr;
};
