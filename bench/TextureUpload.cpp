// The window's texture upload on Mesa's software rasteriser, in a surfaceless EGL context (no
// display needed), each figure a pair in the same run:
//   Upload/SwizzledRGBA  ZebTexture::upload: the drawing layer's B, G, R, A bytes of a
//                        1472 x 764 surface sent unconverted as GL_RGBA, red and blue swapped
//                        back by the texture swizzle when sampled
//   Upload/BGRA          the same bytes into the same RGBA8 storage as GL_BGRA, which the driver
//                        converts pixel by pixel
// Each iteration uploads once and waits for GL to finish. Compare medians
// (--benchmark_repetitions=15 --benchmark_enable_random_interleaving=true).
#include "bench/SurfacelessGL.h"
#include "ui/foundation/ZebTexture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace juce::gl;

namespace
{
constexpr int kWidth = 1472, kHeight = 764;

// Makes the context current (once) and names the renderer in the benchmark's label.
void makeContextCurrent(benchmark::State& state)
{
    makeSurfacelessContextCurrent();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// A surface's worth of premultiplied pixels, not all alike.
std::vector<std::uint32_t> surfacePixels()
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    return pixels;
}

void UploadSwizzledRGBA(benchmark::State& state)
{
    makeContextCurrent(state);
    const auto pixels = surfacePixels();
    ZebTexture texture(kWidth, kHeight);
    for (auto _ : state)
    {
        texture.upload(pixels.data(), 0, 0);
        glFinish();
    }
    texture.release();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size() * 4));
}

void UploadBGRA(benchmark::State& state)
{
    makeContextCurrent(state);
    const auto pixels = surfacePixels();
    ZebTexture texture(kWidth, kHeight);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    for (auto _ : state)
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        glFinish();
    }
    texture.release();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size() * 4));
}
} // namespace

BENCHMARK(UploadSwizzledRGBA)->Name("Upload/SwizzledRGBA")->Unit(benchmark::kMicrosecond);
BENCHMARK(UploadBGRA)->Name("Upload/BGRA")->Unit(benchmark::kMicrosecond);
