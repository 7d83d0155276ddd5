#pragma once

#include "dsp/KRNAbstractDSP.h"
#include "dsp/KRNArrayM.h"

#include <memory>

class KRNPublicDSP;

// Everything a block needs that a preparation builds for one host configuration: the processing
// unit and the scratch arrays the host's samples pass through on their way in and out, each one
// maximum block long. Replaced as a whole.
struct ZebPreparedUnit
{
    // Throws what building the unit throws.
    ZebPreparedUnit(const KRNAbstractDSP::HostConfig& config, bool highQuality);

    std::shared_ptr<KRNPublicDSP> unit;
    KRNArrayM<float> input;
    KRNArrayM<float> output;
};
