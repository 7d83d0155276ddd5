#include "dsp/KRNChannelMapping.h"

#include "platform/VectorPlatform.h"

#include <algorithm>

namespace
{
template <typename Copy>
void forEachMappedChannel(unsigned int fromChannels, unsigned int toChannels, Copy copy)
{
    if (fromChannels == 1 && toChannels != 1)
    {
        for (unsigned int c = 0; c < toChannels; ++c)
            copy(0u, c);
        return;
    }
    for (unsigned int c = 0; c < std::min(fromChannels, toChannels); ++c)
        copy(c, c);
}
} // namespace

void convertChannels(const KRNArrayM<float>& from, KRNArrayM<double>& to, unsigned int n)
{
    forEachMappedChannel(from.numChannels(), to.numChannels(), [&](unsigned int source, unsigned int destination) {
        vplat::vDSP_vspdp(from[source], 1, to[destination], 1, n);
    });
}

void convertChannels(const KRNArrayM<double>& from, KRNArrayM<float>& to, unsigned int n)
{
    forEachMappedChannel(from.numChannels(), to.numChannels(), [&](unsigned int source, unsigned int destination) {
        vplat::vDSP_vdpsp(from[source], 1, to[destination], 1, n);
    });
}
