/*
 * Builds the sketch of a window from the audio side's configuration, hands it the settings
 * collected for it and drives its frames. On the OpenGL road renderSketch takes the pending state
 * and prepares, and compositeSketch draws and finishes the frame. On the software road
 * softwareTick decides whether a repaint is worthwhile and paintSketch does all the rest. A new
 * sketch starts from defaults, so initializeSketch gives it the current settings, while later
 * changes arrive through takePendingState. The apply methods use the sketch without testing it, so
 * their callers must.
 */
#include "ui/sketches/ZebSketchPublic.h"

namespace
{
// Frames without a sketch after which the window builds one with the default configuration.
constexpr int framesBeforeDefaults = 6;
constexpr int canvasWidth = 736;
constexpr int canvasHeight = 382;
// Focus-ring shapes drawn as lines sit one unit higher.
constexpr bool isLineShape(int shape)
{
    return shape == 1 || shape == 3;
}
} // namespace

void ZebSketchPublic::updateHostData(double ppq, double bpm)
{
    // An equal pair leaves the changed flag as it is, so an update not yet taken is not lost.
    if (hostData.ppq == ppq && hostData.tempo == bpm)
        return;
    hostData = {ppq, bpm, true};
}

void ZebSketchPublic::takeAudioConfiguration(std::shared_ptr<const ZevSketchAudioParams> fresh)
{
    if (fresh != nullptr)
        latestAudioRecord = fresh;
    // Without a fresh record the latest one is used again, but only after forgetAudioConfiguration
    // has lowered the flag; otherwise an unchanged configuration would come back here each frame.
    const auto record = fresh != nullptr ? fresh : (audioConfigurationPassed ? nullptr : latestAudioRecord);
    if (record != nullptr)
    {
        audioConfigurationPassed = true;
        createSketch(record->meterHub, *record);
    }
    if (sketch != nullptr)
    {
        framesWithoutSketch = 0;
        return;
    }
    // The counter is compared before it grows, so six frames in a row pass without a sketch and
    // the seventh builds one. While building fails to give a sketch, each later frame tries again.
    if (framesWithoutSketch++ >= framesBeforeDefaults)
        createSketch({}, defaultSketchAudioParams());
}

void ZebSketchPublic::openGLContextCreated()
{
    forgetAudioConfiguration();
    // No real scale equals 0, so the next resize frame releases what belonged to the old context.
    if (sketch != nullptr)
        sketch->layerScale = 0.0f;
}

void ZebSketchPublic::forgetAudioConfiguration()
{
    // The next frame, on a new context or on the software road, builds the sketch again, which
    // registers the meter listeners anew and reopens the hub.
    lastAudioParams = ZevSketchAudioParams{};
    audioConfigurationPassed = false;
}

void ZebSketchPublic::createSketch(std::weak_ptr<MeterMessaging> weakHub, ZevSketchAudioParams params)
{
    const std::shared_ptr<MeterMessaging> hub = weakHub.lock();
    // The hub is compared as well, since a new hub with equal parameters has none of this sketch's
    // listeners yet.
    if (hub == meterHub && sameSketchConfiguration(params, lastAudioParams))
        return;
    if (meterHub != nullptr)
        meterHub->detachListeners();
    // The new hub is emptied too, before the factory below gets it, so listeners left from an
    // earlier sketch do not stay beside the new ones.
    if (hub != nullptr)
        hub->detachListeners();
    meterHub = hub;
    watchedHub.store(hub);

    // Mouse and keyboard input runs under the same mutex, so it cannot meet a sketch that is being
    // replaced.
    const std::lock_guard lock(mutex);
    // A drag in progress keeps its gestures: the next sketch ends them on release, and without
    // one the next mouse event does.
    std::vector<unsigned> openGestures;
    if (sketch != nullptr)
    {
        // Done while the old sketch still exists and, on the OpenGL road, needs the context to be
        // current.
        sketch->releaseGPUResources();
        openGestures = std::move(sketch->openGestures);
    }
    if (!canHostSketch(params))
    {
        sketch.reset();
        gesturesToEnd.insert(gesturesToEnd.end(), openGestures.begin(), openGestures.end());
        return;
    }
    params.meterHub = hub;
    sketch = factory({canvasWidth, canvasHeight, gpuEnabled}, params, hub);
    sketch->openGestures.insert(sketch->openGestures.end(), openGestures.begin(), openGestures.end());
    if (hub != nullptr)
        hub->reopen();
    sketch->setSketchControls(sketchControls);
    // The new sketch has no scale and no targets, so its first frame has to be a resize frame.
    surfacesNeedResize = true;
    initializeSketch();
    lastAudioParams = params;
}

void ZebSketchPublic::initializeSketch()
{
    if (sketch == nullptr)
        return;
    sketch->controlLookup = [this](unsigned index) -> juce::ZebControl* {
        const auto found = controlsByParameter.find(index);
        return found != controlsByParameter.end() ? found->second.get() : nullptr;
    };
    // The settings are read with peek, which leaves their changed flags up; takePendingState may
    // then apply the same value a second time, which costs a redraw but changes nothing.
    sketch->paneOpen.exchange(paneOpen.peek());
    sketch->advancedPaneChanged();
    applyFocusedControl(focusedControl.peek());
    applyMetering(metering.peek());
    applyKeyEntryMode(keyEntryMode.peek());
    sketch->setHostData(hostData.ppq, hostData.tempo);
    applyTheme(theme.peek());
    applyLanguage(language.peek());
    applyControlStates();
}

void ZebSketchPublic::resetMeters()
{
    if (sketch == nullptr)
        return;
    sketch->resetMeters();
    // The settings are applied again after the reset. With metering on, applyMetering resets the
    // meters once more.
    initializeSketch();
}

void ZebSketchPublic::playbackStarted()
{
    if (sketch != nullptr)
        sketch->fullRedraw = true;
}

void ZebSketchPublic::applyLanguage(int index)
{
    for (const auto& widget : sketch->widgets)
    {
        widget->language = index;
        widget->needsFullRender = true;
    }
}

void ZebSketchPublic::applyTheme(int value)
{
    for (const auto& widget : sketch->widgets)
    {
        // Widgets in the strip keep their light colours in either theme.
        widget->darkColours = value == 1 && !widget->inStrip;
        widget->themeChanged();
        widget->needsFullRender = true;
    }
    sketch->themeChanged();
}

void ZebSketchPublic::applyFocusedControl(int index)
{
    // A new sketch starts at -1, so with no control focused its widgets are not told.
    if (index == sketch->focusedControl)
        return;
    sketch->focusedControl = index;
    for (const auto& widget : sketch->widgets)
        widget->setFocusedControl(index);
}

void ZebSketchPublic::applyMetering(bool on)
{
    // Switching on starts from empty meters; switching off leaves the last readings.
    if (on)
        sketch->resetMeters();
    for (const auto& widget : sketch->widgets)
    {
        widget->metering = on;
        widget->meteringChanged();
        widget->needsFullRender = true;
    }
}

void ZebSketchPublic::applyKeyEntryMode(int mode)
{
    sketch->doubleClickKeyMode.exchange(mode == 1);
    for (const auto& widget : sketch->widgets)
        widget->keyMode = mode == 1;
}

void ZebSketchPublic::applyControlStates()
{
    const SketchControlStates* states = controlStateMover.take();
    if (states == nullptr)
        return;
    sketch->applyControlStates(SketchControlStates(*states));
}

void ZebSketchPublic::deliverMeters()
{
    // With metering off nothing is delivered, so the widgets keep what they last received.
    if (meterHub == nullptr || !metering.peek())
        return;
    try
    {
        meterHub->deliverToListeners();
    }
    catch (...)
    {
        // Only this frame's meter data is lost.
    }
}

void ZebSketchPublic::takePendingState()
{
    bool pane = false;
    if (paneOpen.take(pane))
    {
        sketch->paneOpen.exchange(pane);
        sketch->advancedPaneChanged();
    }
    int value = 0;
    if (language.take(value))
        applyLanguage(value);
    if (theme.take(value))
        applyTheme(value);
    if (focusedControl.take(value))
        applyFocusedControl(value);
    bool on = false;
    if (metering.take(on))
        applyMetering(on);
    if (keyEntryMode.take(value))
        applyKeyEntryMode(value);
    if (hostData.changed)
    {
        // Lowered once taken, so the sketch gets a position and tempo once per change and not on
        // each frame.
        hostData.changed = false;
        sketch->setHostData(hostData.ppq, hostData.tempo);
    }
    if (controlStatesChanged.exchange(false))
        applyControlStates();
    // Called even when no parameter changed, because it also clears the last frame's flags and
    // carries the smoothing on.
    sketch->takeParameterValues(parametersChanged.exchange(false), parameterValues);
}

void ZebSketchPublic::renderSketch(juce::OpenGLContext& context, float zoom)
{
    if (sketch == nullptr)
        return;
    takePendingState();
    sketch->prepareFrame(context, zoom, surfacesNeedResize);
    surfacesNeedResize = false;
}

void ZebSketchPublic::compositeSketch(juce::OpenGLContext&)
{
    if (sketch == nullptr)
        return;
    sketch->composite();
    finishFrame();
}

bool ZebSketchPublic::softwareTick(std::shared_ptr<const ZevSketchAudioParams> fresh)
{
    takeAudioConfiguration(std::move(fresh));
    const bool pending = hasPendingWork();
    // Delivered before isSettled is asked, so that new meter data can make a layer due and bring
    // about this repaint.
    deliverMeters();
    // An unchanged sketch is not painted again.
    if (sketch == nullptr || (!pending && sketch->isSettled()))
        return false;
    frameRequested();
    for (const auto& widget : sketch->widgets)
    {
        const CanvasRect& bounds = widget->layout->bounds;
        // Rounded outwards to whole units, so fractional edges are covered: x 10.5 and width 20
        // give 10 to 31.
        repaint(juce::Rectangle<float>(bounds.x, bounds.y, bounds.width, bounds.height).getSmallestIntegerContainer());
    }
    return true;
}

void ZebSketchPublic::paintSketch(gfx::Canvas& window, float scale)
{
    if (sketch == nullptr)
        return;
    takePendingState();
    // A changed scale is noticed here by comparison and turned into a resize, without which
    // prepareWidgets would keep the old one.
    sketch->prepareSoftwareFrame(scale, surfacesNeedResize || scale != sketch->layerScale);
    surfacesNeedResize = false;
    sketch->compositeSoftware(window);
    finishFrame();
}

void ZebSketchPublic::finishFrame()
{
    // The ramp advances after the widgets were drawn, so the next frame sees the new step. The
    // redraw flag falls here too, once all widgets of this frame have read it.
    sketch->advanceTransition();
    sketch->fullRedraw = false;
    writeFocusRing();
}

void ZebSketchPublic::writeFocusRing()
{
    juce::ZebFocusRing::Data& ring = *focusRingData;
    const int index = hasKeyboardFocus.load() ? sketch->keyboardWidget.load() : -1;
    // No keyboard focus, no keyboard widget or an index past the list all give a ring of zero
    // size.
    if (index < 0 || static_cast<std::size_t>(index) >= sketch->widgets.size())
    {
        ring.width = ring.height = 0.0f;
        ring.colour = {};
        return;
    }
    const KRNSketch& widget = *sketch->widgets[static_cast<std::size_t>(index)];
    const KRNSketch::FocusRing focus = widget.getFocusRing();
    // The widget reports its ring relative to itself; adding the layout origin moves it into
    // canvas units.
    ring.x = focus.rect.left + widget.layout->bounds.x;
    ring.y = focus.rect.top + widget.layout->bounds.y - (isLineShape(ring.shape) ? 1.0f : 0.0f);
    ring.width = focus.rect.width();
    ring.height = focus.rect.height();
    ring.cornerRadius = focus.corner;
    const auto channel = [&](int shift) { return static_cast<float>((focus.colour >> shift) & 0xffu) / 255.0f; };
    // The colour is packed as ARGB, so red is at bit 16 and alpha at 24: 0xff804020 gives about
    // 0.50, 0.25, 0.13 and 1.
    ring.colour = {channel(16), channel(8), channel(0), channel(24)};
}

void ZebSketchPublic::releaseGLResources()
{
    if (sketch != nullptr)
        sketch->releaseGPUResources();
    if (meterHub != nullptr)
        meterHub->detachListeners();
    // The sketch kept without listeners would draw no meters again.
    forgetAudioConfiguration();
}
