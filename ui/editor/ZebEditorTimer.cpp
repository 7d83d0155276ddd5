#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/editor/ZebEditorRules.h"
#include "ui/editor/ZebXEventQueue.h"
#include "ui/foundation/ZebScaffoldNodes.h"

#include <chrono>
#include <utility>

namespace juce
{
namespace
{
// About a second of ticks: how long a shown window waits for its OpenGL context before it tries
// without multisampling, and then before it paints in software.
constexpr std::int32_t contextPatienceTicks = 60;

std::int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether the component and every parent up to the window are visible. Component::isShowing()
// would also ask the X server whether the window is minimised, on every tick of a window at rest.
bool visibleInWindow(const Component& component, const Component& window)
{
    for (const Component* shown = &component; shown != &window; shown = shown->getParentComponent())
        if (shown == nullptr || !shown->isVisible())
            return false;
    return true;
}
} // namespace

void ZebAudioProcessorEditor::displayFrame()
{
    frameArrived = true;
    if (getTimerInterval() != frameWatchPeriodMs)
    {
        startTimer(frameWatchPeriodMs);
        tickPacer.restart();
    }
    handleQueuedXEvents();
    if (tickPacer.frame(steadyNanoseconds()))
        tick();
}

void ZebAudioProcessorEditor::timerCallback()
{
    if (std::exchange(frameArrived, false))
        return;
    handleQueuedXEvents();
    if (getTimerInterval() != refreshPeriodMs)
        startTimer(refreshPeriodMs);
    tick();
}

void ZebAudioProcessorEditor::tick()
{
    ++ticks;
    processor.windowRingA.setConsumerActive(true);
    processor.windowRingA.drain(this);

    const bool statusArrived = applyProcessingStatus();

    bool linksChanged = false;
    const auto& parameters = processor.getParameterArray();
    for (unsigned i = 0; i < parameterCount; ++i)
    {
        float current = 0.0f;
        float previous = 0.0f;
        if (!parameters[i]->takeChangedValue(current, previous))
            continue;
        refreshControl(i, current, previous);
        linksChanged = linksChanged || !parameterSpecs.at(i).linkGroups.empty();
    }

    if (hostTempo.changed)
        for (const auto& control : controls)
            if (control->isTempoSyncable())
                control->hostTempo = hostTempo.tempo;

    if (linksChanged)
        applyEnabledStates();

    for (ZebMetaComponent* panel : {&mainPanel, &stripPanel, &advancedPanel, &bottomPanel})
        panel->updateFrame(false);

    // The focus moved inside the window since juce last told its listeners: the target follows now.
    if (Component* inWindow = ZebClickFocus::focusedIn(*this); inWindow != nullptr && inWindow != focusTarget)
        setFocusTarget(inWindow);
    // The ring marks the focus target, which a hidden control cannot be.
    Component* focused = focusTarget != nullptr && visibleInWindow(*focusTarget, *this) ? focusTarget.getComponent() : nullptr;
    focusRingOverlay->placeRing(focused);
    std::shared_ptr<ZebFocusRing::Data> focusRing = ZebFocusRingParent::recordOf(focused);

    rootPanel.updateFrame(false);

    std::vector<Node> nodes;
    collectDirtyRegions(nodes, *this, {});

    if (renderMode.load() == undecided && openGLContext.isAttached() && !contextCreated.load() && isShowing() &&
        ++ticksWithoutContext >= contextPatienceTicks)
    {
        ticksWithoutContext = 0;
        if (multisamplingDropped)
            fallBackToSoftware();
        else
        {
            // No multisampled visual: the context comes without multisampling rather than not at all.
            multisamplingDropped = true;
            openGLContext.detach();
            openGLContext.setMultisamplingEnabled(false);
            openGLContext.setPixelFormat(OpenGLPixelFormat(8, 8, 16, 0));
            openGLContext.attachTo(*this);
        }
    }

    if (renderMode.load() == software)
    {
        if (openGLContext.isAttached())
        {
            openGLContext.detach();
            repaint();
        }
        // No OpenGL thread runs: the renderer's jobs (meter reset, playback start, host data) run here.
        processor.windowRingB.setConsumerActive(true);
        processor.windowRingB.drain(this);
        const bool sketchPainted = sketchHost.softwareTick(processor.statusBuffer2.take());
        const bool panelsPainted = repaintDirtyRegions(nodes);
        atRest = !sketchPainted && !panelsPainted;
    }
    else
    {
        if (updateBackdrop(static_cast<float>(renderingScale.load()), layoutChanged.exchange(false)) || statusArrived)
            frameOwed = true;
        const bool wanted = frameWanted(nodes);
        atRest = !wanted;
        frameData.staging.paneOffset = 0;
        frameData.staging.nodes = std::move(nodes);
        frameData.staging.focusRing = std::move(focusRing);
        frameData.publish();
        if (wanted && ZebEditorRules::rendererNeedsWaking(steadyNanoseconds() - lastRenderTime.load()) &&
            openGLContext.isAttached() && getCachedComponentImage() != nullptr)
        {
            requestedNodes = frameData.staging.nodes;
            requestedBounds = getLocalBounds();
            requestedScale = renderingScale.load();
            rendererSettled = false;
            frameOwed = false;
            sketchHost.frameRequested();
            openGLContext.triggerRepaint();
        }
    }

    hostTempo.changed = false;
    hostTempo.wentUp = false;
    hostTempo.wentDown = false;
    hostTempo.previousTempo = hostTempo.tempo;
}

bool ZebAudioProcessorEditor::applyProcessingStatus()
{
    const std::shared_ptr<const ZebAudioParamsForUI> taken = processor.statusBuffer1.take();
    if (taken == nullptr)
        return false;
    if (processingStatus.has_value() && ZebEditorRules::sameProcessingStatus(*processingStatus, *taken))
        return true;
    processingStatus = *taken;
    processingStatus->meterHub.reset();

    std::set<int> hidden;
    for (const auto& control : controls)
    {
        control->refreshEnabledState();
        control->setVisible(control->getVisibilityRequest());
        if (processor.getParameterArray()[control->getParameterIndex()]->isHidden())
            hidden.insert(static_cast<int>(control->getParameterIndex()));
    }
    if (hidden == hiddenParameters)
        return true;
    hiddenParameters = hidden;
    basicLayout.setHiddenParameters(hiddenParameters);
    advancedLayout.setHiddenParameters(hiddenParameters);
    layoutChanged = true;
    return true;
}

bool ZebAudioProcessorEditor::frameWanted(const std::vector<Node>& nodes)
{
    // Until the first OpenGL frame the renderer still decides the road.
    return renderMode.load() != openGL || frameOwed || !rendererSettled.load() || !sameTrees(nodes, requestedNodes) ||
           getLocalBounds() != requestedBounds || renderingScale.load() != requestedScale || anyScaffoldDirty(nodes) ||
           processor.windowRingB.hasJobs() || sketchHost.hasPendingWork();
}
} // namespace juce
