#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

// A new, empty folder in the temporary directory, created atomically under a unique name: test
// programs run in parallel and must never share or delete each other's folders.
inline juce::File newTemporaryFolder(const std::string& prefix)
{
    const juce::File temporary = juce::File::getSpecialLocation(juce::File::tempDirectory);
    std::string path = temporary.getChildFile(prefix + "-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp(path.data()) == nullptr)
        throw std::runtime_error("can't create a temporary folder");
    return juce::File(path);
}
