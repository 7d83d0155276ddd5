#include "platform/gfx/detail/Blur.h"

#include "platform/Avx2Dispatch.h"
#include "platform/gfx/detail/VectorLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace gfx::detail
{
namespace
{
constexpr float kLargestGaussianSigma = 4.0f;
// Three boxes of the Gaussian's own variance give a step edge a profile whose shoulders are
// flatter than the Gaussian's (their sum has a negative excess kurtosis); giving them 4.5 % less
// variance balances that out, keeping a blurred step edge within 1.4/255 of the Gaussian's.
constexpr double kBoxVarianceShare = 0.955 / 3.0;

// n vectors of outputs out[x] = sum over k of weights[k] in[x + k step], their sums kept in
// registers across all taps.
template <class Vec, int n>
[[gnu::always_inline]] inline void filterBlock(const float* in, std::size_t step, const float* weights,
                                               std::size_t taps, float* out)
{
    constexpr int lanes = sizeof(Vec) / sizeof(float);
    Vec sum[n] = {};
    for (std::size_t k = 0; k < taps; ++k)
        for (int v = 0; v < n; ++v)
        {
            Vec tap;
            std::memcpy(&tap, in + k * step + v * lanes, sizeof tap);
            sum[v] += weights[k] * tap;
        }
    std::memcpy(out, sum, sizeof sum);
}

// out[x] = sum over k of weights[k] in[x + k step], for x < count. Mostly in blocks of four
// vectors, whose independent sums hide each addition's latency; vector additions and
// multiplications round as scalar ones do, so both builds give the same bits.
template <class Vec>
[[gnu::always_inline]] inline void filterBody(const float* in, std::size_t step, const float* weights, std::size_t taps,
                                              float* out, int count)
{
    constexpr int lanes = sizeof(Vec) / sizeof(float);
    int x = 0;
    for (; x + 4 * lanes <= count; x += 4 * lanes)
        filterBlock<Vec, 4>(in + x, step, weights, taps, out + x);
    for (; x + lanes <= count; x += lanes)
        filterBlock<Vec, 1>(in + x, step, weights, taps, out + x);
    for (; x < count; ++x)
    {
        float sum = 0;
        for (std::size_t k = 0; k < taps; ++k)
            sum += weights[k] * in[x + k * step];
        out[x] = sum;
    }
}

void filterPlain(const float* in, std::size_t step, const float* weights, std::size_t taps, float* out, int count)
{
    filterBody<Float4>(in, step, weights, taps, out, count);
}

[[gnu::target("avx2")]] void filterAvx2(const float* in, std::size_t step, const float* weights, std::size_t taps,
                                        float* out, int count)
{
    filterBody<Float8>(in, step, weights, taps, out, count);
}

// The blur along one axis: a sampled Gaussian, or three extended boxes, over lines that carry
// `margin` zeros before and after their values.
class AxisBlur
{
public:
    explicit AxisBlur(float sigma)
    {
        const double s = sigma;
        if (sigma < kLargestGaussianSigma)
        {
            // Each tap weighs the Gaussian over a whole pixel, so shapes whose coverage is even
            // across pixels come out as the continuous blur sampled at pixel centres.
            radius_ = static_cast<int>(std::ceil(3 * s));
            const double scale = 1 / (s * std::sqrt(2.0));
            double sum = 0;
            for (int k = -radius_; k <= radius_; ++k)
            {
                const double w = 0.5 * (std::erf((k + 0.5) * scale) - std::erf((k - 0.5) * scale));
                sum += weights_.emplace_back(static_cast<float>(w));
            }
            for (float& w : weights_)
                w = static_cast<float>(w / sum);
            margin_ = radius_;
            return;
        }
        // An extended box: 2r + 1 taps of weight 1 and one of weight endWeight beyond each end,
        // which lets its variance take any value. Three of them spread the values by 3 (r + 1);
        // r + 1 more zeros at each end are read but never written.
        const double v = kBoxVarianceShare * s * s;
        radius_ = static_cast<int>(std::floor(0.5 * std::sqrt(12 * v + 1) - 0.5));
        const double r = radius_, inner = 2 * r + 1;
        endWeight_ = inner * (r * (r + 1) - 3 * v) / (6 * (v - (r + 1) * (r + 1)));
        boxScale_ = 1 / (inner + 2 * endWeight_);
        margin_ = 4 * (radius_ + 1);
    }

    int margin() const { return margin_; }

    // Blurs `lanes` lines side by side: value i of line c at padded[(margin + i) step + c] for
    // i < count, zeros in the margins. Writes value i of line c to out[i step + c]; the
    // padded values may be overwritten.
    void apply(float* padded, int count, std::size_t step, std::size_t lanes, float* out)
    {
        if (weights_.empty())
        {
            boxes(padded, count, step, lanes, out);
            return;
        }
        if (lanes == 1)
        {
            dispatchedFilter(padded, 1, out, count);
            return;
        }
        // Lines side by side: each output row is a row of sums over rows, taken in strips
        // narrow enough for the rows of all taps to stay in the first-level cache.
        constexpr std::size_t kStrip = 128;
        for (std::size_t strip = 0; strip < lanes; strip += kStrip)
            for (int i = 0; i < count; ++i)
                dispatchedFilter(padded + i * step + strip, step, out + i * step + strip,
                                 static_cast<int>(std::min(kStrip, lanes - strip)));
    }

private:
    void dispatchedFilter(const float* in, std::size_t tapStep, float* out, int count) const
    {
        vplat::detail::dispatched<filterAvx2, filterPlain>(in, tapStep, static_cast<const float*>(weights_.data()),
                                                           weights_.size(), out, count);
    }

    void boxes(float* padded, int count, std::size_t step, std::size_t lanes, float* out)
    {
        const std::size_t total = static_cast<std::size_t>(count) + 2 * static_cast<std::size_t>(margin_);
        other_.assign(total * step, 0.0f);
        box(padded, other_.data(), total, step, lanes);
        box(other_.data(), padded, total, step, lanes);
        box(padded, other_.data(), total, step, lanes);
        for (int i = 0; i < count; ++i)
            std::copy_n(other_.data() + (i + margin_) * step, lanes, out + i * step);
    }

    // One extended box along the lines; the first and last r + 1 values stay as they are.
    void box(const float* in, float* out, std::size_t total, std::size_t step, std::size_t lanes)
    {
        const std::size_t r = static_cast<std::size_t>(radius_);
        sums_.assign(lanes, 0.0); // in[i - r] .. in[i + r]
        for (std::size_t j = 1; j <= 2 * r + 1; ++j)
            for (std::size_t c = 0; c < lanes; ++c)
                sums_[c] += in[j * step + c];
        const float e = static_cast<float>(endWeight_), scale = static_cast<float>(boxScale_);
        for (std::size_t i = r + 1; i + r + 1 < total; ++i)
        {
            const float* before = in + (i - r - 1) * step;
            const float* leaving = in + (i - r) * step;
            const float* after = in + (i + r + 1) * step;
            float* o = out + i * step;
            for (std::size_t c = 0; c < lanes; ++c)
            {
                o[c] = static_cast<float>(sums_[c] + e * (before[c] + after[c])) * scale;
                sums_[c] += after[c] - leaving[c];
            }
        }
    }

    int radius_ = 0, margin_ = 0;
    std::vector<float> weights_;
    double endWeight_ = 0, boxScale_ = 1;
    std::vector<float> other_;
    std::vector<double> sums_;
};

// Rounded and clamped in integers, which the compiler can do in vector registers.
std::uint8_t toByte(float v)
{
    // Truncating v + 0.5 rounds every value that is not clamped to 0 to the nearest.
    const int i = static_cast<int>(v + 0.5f); // NOLINT(bugprone-incorrect-roundings)
    return static_cast<std::uint8_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
}
} // namespace

void blurCoverage(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride, float sigmaX, float sigmaY)
{
    if (width <= 0 || height <= 0 || (sigmaX <= 0 && sigmaY <= 0))
        return;
    const std::size_t w = static_cast<std::size_t>(width);
    const auto rowOf = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * stride; };

    // The plane for the vertical pass, with zero rows above and below, is filled row by row by
    // the horizontal pass.
    std::optional<AxisBlur> vertical;
    if (sigmaY > 0)
        vertical.emplace(sigmaY);
    const int marginY = vertical ? vertical->margin() : 0;
    std::vector<float> plane((static_cast<std::size_t>(height) + 2 * static_cast<std::size_t>(marginY)) * w, 0.0f);
    float* values = plane.data() + static_cast<std::size_t>(marginY) * w;
    if (sigmaX > 0)
    {
        AxisBlur horizontal(sigmaX);
        const int marginX = horizontal.margin();
        std::vector<float> line(w + 2 * static_cast<std::size_t>(marginX));
        for (int y = 0; y < height; ++y)
        {
            std::fill(line.begin(), line.end(), 0.0f);
            std::copy(rowOf(y), rowOf(y) + width, line.begin() + marginX);
            horizontal.apply(line.data(), width, 1, 1, values + static_cast<std::size_t>(y) * w);
        }
    }
    else
    {
        for (int y = 0; y < height; ++y)
            std::copy(rowOf(y), rowOf(y) + width, values + static_cast<std::size_t>(y) * w);
    }

    std::vector<float> result(static_cast<std::size_t>(height) * w);
    if (vertical)
        vertical->apply(plane.data(), height, w, w, result.data());
    else
        std::copy(values, values + result.size(), result.begin());
    for (int y = 0; y < height; ++y)
        std::transform(result.begin() + static_cast<std::ptrdiff_t>(y * w),
                       result.begin() + static_cast<std::ptrdiff_t>((y + 1) * w), rowOf(y), toByte);
}
} // namespace gfx::detail
