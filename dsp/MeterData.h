#pragma once

#include "dsp/KRNArrayM.h"

#include <memory>

// Base of every message that travels from a processing unit to the visualisations.
class MeterData
{
public:
    virtual ~MeterData() = default;
};

namespace SharedMeterTypes
{
// One block of audio: its samples are allocated once, when the stream's FIFO is built, and
// each push copies the block's frames into them.
template <typename T>
struct KRNAudioBufferMeter : MeterData
{
    std::unique_ptr<KRNArrayM<T>> samples;
    // Frames valid in samples; 0 until the first push into this message.
    unsigned int numFrames = 0;
};
} // namespace SharedMeterTypes
