#pragma once

#include "dsp/KRNArrayM.h"
#include "dsp/KRNEasingFloat.h"
#include "dsp/KRNSRC.h"
#include "engine/KRN0001DSP.h"
#include "engine/KRNDryWetCrossfader.h"
#include "engine/KRNSingleFunctionWorkThread.h"
#include "signals/ZebSignals.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The engine as the plug-in's processor sees it: one per prepared host configuration. It owns
// the processing unit, applies the input and output trims, fades the processing in and out
// with "Master On/Off" against the input delayed by the current latency, and switches the unit
// between normal and high quality when "HQ Mode" changes.
//
// A quality switch builds the new unit on the work thread while the output fades to silence;
// the audio thread swaps it in, emits latencyChanged and then processingChanged, and fades
// back in; the old unit is released on the work thread. Before the first processed block (after
// construction or reset) the switch happens at once on the calling thread. A request that
// arrives while a switch runs is taken up when it ends; a build that fails abandons the switch
// and the active unit fades back in. While the host renders offline, each block first waits
// for the work thread's jobs, so a rendered switch sounds as it does in real time however fast
// the blocks come.
//
// Threads: construction on the preparing thread; setParameter, setPlaying and process on the
// audio thread (or on the resetting thread, never at the same time as process); reset on the
// resetting thread. In real time process neither allocates, locks nor waits: it only tries to
// post a build or release job, and a job the work thread cannot take yet is posted again at the
// next block.
class KRNPublicDSP
{
public:
    // Builds both qualities, keeps the one asked for active and, in normal quality, the
    // high-quality unit as a ready spare. Throws std::runtime_error for a degenerate
    // configuration ("KRNPublicDSP: the block size must be at least 1", "KRNPublicDSP: the
    // sample rate must be a finite number above 0", "KRNPublicDSP: the main buses need at
    // least one channel each", "KRNPublicDSP: the auxiliary channel count must not be
    // negative"), the unit's own errors, std::bad_alloc when memory runs out.
    KRNPublicDSP(const KRNAbstractDSP::HostConfig& config, bool highQuality);
    // Stops the work thread first (a running job finishes), then releases everything.
    ~KRNPublicDSP();

    KRNPublicDSP(const KRNPublicDSP&) = delete;
    KRNPublicDSP& operator=(const KRNPublicDSP&) = delete;

    // Hands a plain value to the active unit; "HQ Mode" (index 19) also drives the switch, from
    // the value the unit stored. Only a value that differs from the stored one releases the
    // spare. Before the first block after construction or reset, a switch builds its unit right
    // here, on the calling thread. Throws std::out_of_range for an index beyond the parameters.
    void setParameter(unsigned int index, float value, bool applySnap);
    void setPlaying(bool playing);
    // The host's transport, handed to the active unit.
    void setTimeInSeconds(double seconds);
    void setPpqPositionAndTempo(double ppq, double bpm);
    void setFrameRate(int code);
    // Whether the start of playback leaves the unit's reset hook out.
    void setSuppressStartReset(bool suppress);
    // Whether the host renders faster than real time. While it does, process first waits for
    // the work thread's jobs, so a switch's unit is built before the block after its request
    // and only the fades separate the two units, as in real time.
    void setNonRealtime(bool nonRealtime) { mNonRealtime = nonRealtime; }

    // The audio thread announces each block before it hands over the block's parameters: from
    // here on the block counts as processed, so that a quality switch it asks for builds on the
    // work thread and fades, even in the first block after construction or reset, instead of
    // building on the audio thread.
    void announceBlock() { mStarted = true; }

    // Processes n ≤ the block size frames: input holds the host's input channels (any count,
    // mapped as KRNArrayM::copyFrom does), output at least the configuration's output
    // channels, written in place. auxiliaryActive: input carries the auxiliary channels
    // after the main ones. A block of n = 0 does nothing.
    void process(const KRNArrayM<float>& input, KRNArrayM<float>& output, unsigned int n, bool auxiliaryActive);

    // Waits for the work thread, completes a switch whose unit is ready (or abandons a failed
    // one) without a fade, silences the dry path's delay, and resets the unit; the next
    // changes of the trims and the master fade are taken at once.
    void reset();

    // The latency to report to the host, in samples: the coming unit's while a switch waits
    // for its fade with the unit ready, else the active unit's. Any thread.
    unsigned int latencySamples() const;
    // The quality of the active unit (true: high).
    bool isHighQuality() const { return mCurrentQuality; }
    // A switch runs, from its request until the replaced unit has been released.
    bool isSwitching() const { return mBusy; }
    // A finished unit waits to be swapped in (the spare after construction in normal quality).
    bool hasReadyUnit() const { return mReady; }
    // The unit that processes audio; for the audio thread, or while no switch runs.
    const KRN0001DSP& activeUnit() const { return *mActiveDSP; }
    const KRNAbstractDSP::HostConfig& hostConfig() const { return mConfig; }

    // Emitted on the thread that swaps units, in this order.
    ZebSignals::Signal<void()> latencyChanged;
    ZebSignals::Signal<void()> processingChanged;

private:
    // The converters between the host's rate and the unit's.
    struct Converters
    {
        KRNSRC<double> upConverter;
        KRNSRC<double> downConverter;
        KRNSRC<float> auxConverter;
    };

    unsigned int latencyOf(const KRN0001DSP& unit) const;
    std::shared_ptr<KRN0001DSP> buildUnit(bool highQuality) const;

    // Starts a switch when the stored "HQ Mode" differs from the quality asked for last; with
    // mayReleaseSpare a request for the spare's opposite releases the spare. A request that
    // finds a switch running waits for it.
    void followQualityParameter(bool mayReleaseSpare);
    void initUpcomingDSP();
    // Builds a unit of the requested quality; a failure is flagged instead of thrown.
    void buildUpcomingDSP() noexcept;
    void swapToUpcomingDSP(bool waitForFade, bool releaseOnWorkThread);
    void cleanupInactiveDSP(bool onWorkThread);
    // Drops the replaced units and ends the switch.
    void releaseInactiveDSP();
    // Completes a switch whose unit is ready and faded out, abandons one whose build failed,
    // then takes up a request that waited for the switch.
    void settleSwitch(bool waitForFade);
    void abandonFailedSwitch();
    // Ramps swapFade to target while blocks are processed; before the first one, jumps.
    void moveSwapFade(float target);

    // The jobs for the work thread; at most one waits to be posted, as a switch needs its
    // build to finish before its release.
    enum class WorkJob
    {
        none,
        build,
        release,
    };
    KRNSingleFunctionWorkThread::Job jobFor(WorkJob job);
    // Tries to post job without waiting; kept for the next try when the thread is busy.
    void postWorkJob(WorkJob job);
    void postPendingWorkJob();
    // Off the real-time path: posts the job not posted yet, waiting for the thread, and waits
    // until the thread is idle.
    void finishWorkJobs();

    void processInternal(unsigned int n, bool auxiliaryActive);
    void takeParameterChanges();
    void runUnit(unsigned int n, bool auxiliaryActive);
    // Runs the unit through the converters; returns the frames it produced.
    unsigned int runUnitConverted(unsigned int n, bool auxiliaryActive);

    KRNAbstractDSP::HostConfig mConfig;
    unsigned int mFactor = 1;
    bool mStarted = false;
    bool mNonRealtime = false;
    std::atomic<std::uint32_t> mUpcomingLatency{0};
    std::atomic<std::uint32_t> mCurrentLatency{0};
    double mConverterLatency = 0.0;
    std::shared_ptr<KRN0001DSP> mUpcomingDSP;
    std::shared_ptr<KRN0001DSP> mActiveDSP;
    std::shared_ptr<KRN0001DSP> mInactiveDSP;
    std::unique_ptr<KRNEasingFloat<float>> mSwapFade;
    std::unique_ptr<Converters> mConverters;
    std::unique_ptr<KRNArrayM<float>> mEngineInput;
    std::unique_ptr<KRNArrayM<float>> mEngineOutput;
    std::unique_ptr<KRNArrayM<float>> mHostInput;
    std::unique_ptr<KRNArrayM<float>> mHostMainInput;
    std::unique_ptr<KRNArrayM<float>> mHostAuxInput;
    std::unique_ptr<KRNArrayM<float>> mHostOutput;
    std::unique_ptr<KRNDryWetCrossfader> mDryWet;
    std::unique_ptr<KRNEasingFloat<float>> mInputTrim;
    std::unique_ptr<KRNEasingFloat<float>> mOutputTrim;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mReady{false};
    std::atomic<bool> mCurrentQuality{false};
    std::atomic<bool> mRequestedQuality{false};
    // The build of the running switch failed; the audio thread (or reset) abandons the switch.
    std::atomic<bool> mBuildFailed{false};
    // An "HQ Mode" change arrived while a switch ran; taken up when it ends.
    bool mRequestWaiting = false;
    // The job the work thread could not take yet; touched only where process runs.
    WorkJob mPendingJob = WorkJob::none;
    std::unique_ptr<KRNArrayM<float>> mEngineMainInput;
    std::unique_ptr<KRNArrayM<float>> mEngineAuxInput;
    KRNSingleFunctionWorkThread mWorkThread;

    // Tests hold the work thread busy through it.
    friend struct KRNPublicDSPTestAccess;
};
