#pragma once

// Reproducible test signals: uniform values in [-1, 1) rounded to the element type.

#include <random>
#include <vector>

namespace krn_test
{
template <typename T>
std::vector<T> randomValues(std::size_t n, unsigned int seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-1.0, 1.0);
    std::vector<T> values(n);
    for (T& v : values)
        v = static_cast<T>(distribution(generator));
    return values;
}
} // namespace krn_test
