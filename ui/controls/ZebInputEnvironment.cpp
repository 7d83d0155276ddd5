#include "ui/controls/ZebInputEnvironment.h"

#include <chrono>

namespace juce
{
std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace juce
