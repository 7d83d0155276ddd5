#include "engine/tests/PublicDSPHarness.h"

namespace engine_test
{
std::unique_ptr<KRNPublicDSP> makeWrapper(bool highQuality)
{
    return std::make_unique<KRNPublicDSP>(hostConfig(kWrapperFs, int(kWrapperBlock)), highQuality);
}

Stereo render(KRNPublicDSP& wrapper, const Stereo& input, unsigned int blockSize, const WrapperHook& beforeBlock)
{
    return renderBlocks(input, blockSize,
                        [&](const KRNArrayM<float>& in, KRNArrayM<float>& out, unsigned int n, std::size_t offset) {
                            if (beforeBlock)
                                beforeBlock(wrapper, offset);
                            wrapper.process(in, out, n, false);
                        });
}

Stereo stereoNoise(std::size_t n, unsigned int seed)
{
    return {noise(n, 0.5, seed), noise(n, 0.5, seed + 1)};
}
} // namespace engine_test
