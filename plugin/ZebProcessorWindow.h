#pragma once

#include "plugin/ZebTempoRecord.h"

// What the processor's jobs for its window do there. The window drains the processor's two window
// rings: ring A on the message thread (the tempo), ring B on its renderer's thread (playback
// start, host position, reset of the visualisations).
class ZebProcessorWindow
{
public:
    virtual ~ZebProcessorWindow() = default;

    // Message thread.
    virtual ZebTempoRecord& getTempoRecord() = 0;

    // Renderer thread.
    virtual void playbackStarted() = 0;
    virtual void hostPositionChanged(double ppqPosition, double tempo) = 0;
    virtual void resetVisualisations() = 0;
};
