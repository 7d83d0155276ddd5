#pragma once

// juce's log captured while a test looks at what the code under test reports there.

#include <juce_core/juce_core.h>

#include <mutex>
#include <string>
#include <vector>

class CapturedLog : public juce::Logger
{
public:
    CapturedLog() { juce::Logger::setCurrentLogger(this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    void logMessage(const juce::String& message) override
    {
        const std::scoped_lock lock(mutex);
        captured.push_back(message.toStdString());
    }

    // The lines logged so far.
    std::vector<std::string> lines() const
    {
        const std::scoped_lock lock(mutex);
        return captured;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> captured;
};
