#include "ui/controls/ZebAsyncFunction.h"

#include <utility>

namespace juce::ZebHelpers
{
AsyncFunction::AsyncFunction(std::function<void()> f) : function(std::move(f)) {}

AsyncFunction::~AsyncFunction()
{
    stopTimer();
}

void AsyncFunction::timerCallback()
{
    stopTimer();
    if (function)
        function();
}
} // namespace juce::ZebHelpers
