#pragma once

#include "dsp/MeterMessaging.h"

#include <cstdint>
#include <memory>

// What the window shows of the processing: the engine's and the host's block sizes and sample
// rates, the channel counts, the latency reported to the host, the layouts and the meter hub.
// The initial values stand for "no processing unit".
struct ZebAudioParamsForUI
{
    // The active engine's (the host's scaled by its oversampling) and the host's.
    std::int32_t innerBlockSize = 0;
    std::int32_t outerBlockSize = 0;
    double innerSampleRate = 0.0;
    double outerSampleRate = 0.0;
    std::int32_t inputChannels = 0;
    std::int32_t outputChannels = 0;
    std::int32_t latency = 0;
    std::int32_t inputLayoutId = -1;
    std::int32_t outputLayoutId = -1;
    std::weak_ptr<MeterMessaging> meterHub;
};
