#pragma once

// What every libFuzzer harness shares: the input as a memory block, a scratch folder of the
// process for the entry points that read files, and the report of broken rules as a crash that
// libFuzzer records with its input.

#include "fuzz/ZebInputChecks.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zebfuzz
{
inline juce::MemoryBlock inputBlock(const std::uint8_t* data, std::size_t size)
{
    return juce::MemoryBlock(data, size);
}

// A folder of this process alone (the jobs of one run are processes of their own), in memory when
// the machine has /dev/shm: the preset store writes and syncs its file on every operation.
// Removed when the process ends normally.
inline const juce::File& scratchFolder()
{
    struct Folder
    {
        Folder()
        {
            const juce::File shm("/dev/shm");
            const juce::File base = shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory);
            std::string path = base.getChildFile("zeb-fuzz-XXXXXX").getFullPathName().toStdString();
            if (::mkdtemp(path.data()) == nullptr)
                std::abort();
            file = juce::File(path);
        }
        ~Folder() { file.deleteRecursively(); }
        juce::File file;
    };
    static const Folder folder;
    return folder.file;
}

// A broken rule is a finding like a crash.
inline int report(const std::string& brokenRules)
{
    if (!brokenRules.empty())
    {
        std::fprintf(stderr, "broken rules:\n%s", brokenRules.c_str());
        std::abort();
    }
    return 0;
}
} // namespace zebfuzz
