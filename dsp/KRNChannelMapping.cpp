/*
 * Converts blocks between single and double precision with vDSP, one call per channel pair given
 * by forEachChannelPair; the two directions share that pairing and differ just in the conversion
 * routine.
 */
#include "dsp/KRNChannelMapping.h"

#include "platform/VectorPlatform.h"

void convertChannels(const KRNArrayM<float>& from, KRNArrayM<double>& to, unsigned int n)
{
    forEachChannelPair(from.numChannels(), to.numChannels(), [&](unsigned int source, unsigned int destination) {
        vplat::vDSP_vspdp(from[source], 1, to[destination], 1, n);
    });
}

void convertChannels(const KRNArrayM<double>& from, KRNArrayM<float>& to, unsigned int n)
{
    forEachChannelPair(from.numChannels(), to.numChannels(), [&](unsigned int source, unsigned int destination) {
        vplat::vDSP_vdpsp(from[source], 1, to[destination], 1, n);
    });
}
