/*
 * Keeps the percentages whose width fits the limits, finds the one nearest to the current size,
 * and returns its neighbours with two flags that compare the current size itself against the
 * fitting extremes.
 */
#include "ui/controls/ZebZoomOptions.h"

#include <cstdlib>
#include <vector>

ZoomOptions zoomOptions(int current, int minimumWidth, int maximumWidth, int designWidth)
{
    std::vector<int> offered;
    for (const int percent : offeredWindowSizes)
    {
        const float width = static_cast<float>(percent) / 100.0f * static_cast<float>(designWidth);
        if (static_cast<float>(minimumWidth) <= width && width <= static_cast<float>(maximumWidth))
            offered.push_back(percent);
    }
    if (offered.empty())
        return {};

    std::size_t nearest = 0;
    for (std::size_t i = 1; i < offered.size(); ++i)
    {
        // With all five sizes fitting, 130 is 10 from both 120 and 140; 120 stays, giving 100 and
        // 140.
        if (std::abs(offered[i] - current) < std::abs(offered[nearest] - current))
            nearest = i;
    }
    const std::size_t below = nearest == 0 ? 0 : nearest - 1;
    const std::size_t above = nearest + 1 == offered.size() ? nearest : nearest + 1;
    return {current < offered.back(), offered.front() < current, static_cast<float>(offered[below]),
            static_cast<float>(offered[above])};
}
