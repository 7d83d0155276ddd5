#include "ui/editor/ZebSystemInfo.h"

#include <cpuid.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

namespace juce
{
namespace
{
// The whole text of a file; the kernel's files report no size, so they are read to the end.
String fileText(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return String::fromUTF8(text.str().c_str());
}

// The value after the first ':' of the first line whose key (before the ':') is the name.
String firstValue(const String& text, const String& name, const char* separator)
{
    for (const String& line : StringArray::fromLines(text))
    {
        const int split = line.indexOf(separator);
        if (split >= 0 && line.substring(0, split).trim() == name)
            return line.substring(split + 1).trim();
    }
    return {};
}

String cpuidBrand()
{
    unsigned int words[4] = {};
    if (__get_cpuid(0x80000000u, &words[0], &words[1], &words[2], &words[3]) == 0 || words[0] < 0x80000004u)
        return {};
    std::array<char, 49> brand{};
    for (unsigned int leaf = 0; leaf < 3; ++leaf)
    {
        __get_cpuid(0x80000002u + leaf, &words[0], &words[1], &words[2], &words[3]);
        std::memcpy(brand.data() + 16 * leaf, words, sizeof(words));
    }
    return String(brand.data()).trim();
}
} // namespace

String machineModel()
{
    return fileText("/sys/class/dmi/id/product_name").trim();
}

String operatingSystemName()
{
    String name = osReleasePrettyName(fileText("/etc/os-release"));
    if (name.isEmpty())
        name = osReleasePrettyName(fileText("/usr/lib/os-release"));
    return name.isNotEmpty() ? name : SystemStats::getOperatingSystemName();
}

String processorBrand()
{
    const String modelName = cpuInfoModelName(fileText("/proc/cpuinfo"));
    return modelName.isNotEmpty() ? modelName : cpuidBrand();
}

String osReleasePrettyName(const String& osRelease)
{
    return firstValue(osRelease, "PRETTY_NAME", "=").unquoted();
}

String cpuInfoModelName(const String& cpuInfo)
{
    return firstValue(cpuInfo, "model name", ":");
}
} // namespace juce
